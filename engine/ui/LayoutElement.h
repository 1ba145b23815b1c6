#pragma once
// LayoutElement: what an element tells the layout groups about its size. Each value is in
// pixels, -1 meaning "not set". When several components of one object answer, the highest
// LayoutPriority that sets a value wins (ties take the larger value); content-sized elements
// (texts, images, nested groups) answer with priority 0 so a plain UILayoutElement overrides
// them.

namespace engine {

class LayoutElement {
public:
    virtual ~LayoutElement();
    virtual float MinWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 1; }
    // Left out of its parent's layout group entirely.
    virtual bool IgnoresLayout() const { return false; }
};

}  // namespace engine
