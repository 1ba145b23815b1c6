#pragma once
// Mask: clips everything below its object to its rectangle, quads and touches alike (a
// touch outside the mask cannot land on its children). Its own graphic is drawn unless
// showMaskGraphic is off.

#include "engine/scene/Component.h"

namespace engine {

class Mask : public Cloneable<Mask> {
public:
    bool ShowsMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }
    std::string_view TypeName() const override { return "Mask"; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
