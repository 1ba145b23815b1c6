#pragma once
// AnimatedLoading: a ring of blocks fading from the template's opacity down, turning one block
// further each _animationDuration seconds while the loading indicator is shown.
//
// GenrateBlocks lays the ring out once; the step animation is a looping tween made on the first
// enable and paused while the object is hidden, so showing the indicator again resumes it.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"

class AnimatedLoading : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _rotationObject;
    engine::Ref<engine::Image> _img_block;  // the template block
    int _totalBlocks = 10;
    float _animationDuration = 1.0f;
    std::vector<engine::Ref<engine::Image>> _allBlocks;
    engine::TweenHandle _tweener;

    // Rebuilds the ring of blocks under _rotationObject.
    void GenrateBlocks();
    // Degrees the ring turns per step: 360 / _totalBlocks in whole degrees (0 without blocks).
    int StepDegrees() const;

    std::string_view TypeName() const override { return "AnimatedLoading"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TurnRing(float degrees);
};
