#pragma once
// HorizontalLayoutGroup: a LinearLayoutGroup that lays its children out left to right.

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
