#pragma once
// FillTarget: what a component with a fill amount (a radial or bar image, a progress meter)
// implements so that tweens can fill it without knowing its type. 0 is empty, 1 full.

namespace engine {

class FillTarget {
public:
    virtual ~FillTarget();
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine
