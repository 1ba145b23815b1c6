#pragma once
// VerticalLayoutGroup: a LinearLayoutGroup that lays its children out top to bottom.

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
