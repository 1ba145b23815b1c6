#pragma once
// ScaleShake: a squash-and-stretch "pop" that repeats on an interface element to draw the eye.
//
// Before the first frame the element's scale is remembered and the first pop is queued after
// delayAtStart seconds. A pop squashes and stretches twice, settles back to the remembered
// scale and then rests for a random pause between 5 s and maxDelayBetweenLoops (in either
// order), drawn once per PlayPop; the whole sequence repeats `loops` times (-1: forever).

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

class ScaleShake : public engine::Component {
public:
    static constexpr float kPauseBound = 5.0f;

    float squashScale = 1.5f;
    float stretchScale = 1.2f;
    float duration = 0.8f;
    float delayAtStart = 1.0f;
    float maxDelayBetweenLoops = 4.0f;
    int loops = -1;
    glm::vec3 originalScale{1.0f};

    // Stops a running pop and starts the sequence again.
    void PlayPop();
    // A pause between kPauseBound and maxDelayBetweenLoops, whichever is smaller first.
    float DrawPause();
    // The running pop (inactive before the first one).
    const engine::SequenceHandle& PopSequence() const { return _pop; }

    std::string_view TypeName() const override { return "ScaleShake"; }

protected:
    void Start() override;

private:
    engine::SequenceHandle _pop;
};
