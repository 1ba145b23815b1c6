/*
 * Builds the ring of blocks and turns it in steps. GenrateBlocks clones the template block around
 * the ring, while a looping tween started in OnEnable calls TurnRing at the end of each loop. Both
 * use StepDegrees, so one step moves a block to its neighbour's place.
 */
#include "Other/AnimatedLoading.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

// Integer division: 10 blocks give 36 degrees, 7 give 51.
int AnimatedLoading::StepDegrees() const { return _totalBlocks > 0 ? 360 / _totalBlocks : 0; }

void AnimatedLoading::TurnRing(float degrees) {
    if (engine::SceneObject* ring = _rotationObject.Get()) ring->GetTransform().Rotate({0.0f, 0.0f, degrees});
}

void AnimatedLoading::GenrateBlocks() {
    engine::SceneObject* ring = _rotationObject.Get();
    engine::Image* blockTemplate = _img_block.Get();
    if (ring == nullptr || blockTemplate == nullptr) {
        engine::Log::Write("AnimatedLoading", "GenrateBlocks > _rotationObject or _img_block missing");
        return;
    }
    engine::World& world = GetWorldRef();
    // Runs from the last child to the first, so removing one cannot shift those still to be
    // visited.
    for (std::size_t i = ring->ChildCount(); i > 0; --i) {
        engine::SceneObject* child = ring->Child(i - 1);
        if (child != &blockTemplate->GetObject()) world.Destroy(child);  // the template stays
    }
    _allBlocks.clear();

    const float step = static_cast<float>(StepDegrees());
    // With 10 blocks the step is 1 / 8 = 0.125. From a template alpha of 1 the first block gets
    // 0.875 and the eighth 0; the last two stay at 0, as the fade stops once alpha is 0.1 or less.
    const float fadeStep = _totalBlocks > 0 ? 1.0f / (static_cast<float>(_totalBlocks) * 0.8f) : 0.0f;
    float alpha = blockTemplate->GetAlpha();
    for (int i = 0; i < _totalBlocks; ++i) {
        engine::SceneObject* copy = world.Clone(blockTemplate->GetObject(), ring);
        copy->SetActive(true);
        // Each block keeps the angle the ring had when it was laid, so the ring fans out.
        copy->GetTransform().SetLocalRotation(ring->GetTransform().LocalRotation() *
                                              copy->GetTransform().LocalRotation());
        if (alpha > 0.1f) alpha -= fadeStep;
        engine::Image* image = copy->GetComponent<engine::Image>();
        if (image != nullptr) {
            image->SetAlpha(alpha);
            _allBlocks.emplace_back(image);
        }
        TurnRing(-step);
    }
    // Undoes the turns made while laying the blocks, leaving the ring at no rotation.
    ring->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void AnimatedLoading::OnEnable() {
    if (_tweener.IsActive()) {
        _tweener.Play();
        return;
    }
    engine::Ref<AnimatedLoading> self(this);
    // The tweened value goes nowhere; the tween serves as a clock whose loops last
    // _animationDuration. The callback holds a Ref and tests it, in case the component is gone by
    // then.
    _tweener = engine::Tweens(GetWorldRef())
                   .To([] { return 0.0f; }, [](float) {}, 1.0f, _animationDuration)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1)
                   .SetOwner(&GetObject())
                   .OnStepComplete([self] {
                       if (self) self->TurnRing(-static_cast<float>(self->StepDegrees()));
                   });
}

void AnimatedLoading::OnDisable() { _tweener.Pause(); }
