#pragma once
// AlphaTarget: what a component that has an opacity (image, text, canvas group, material)
// implements so that tweens can fade it without knowing its type.

namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget();
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
