#pragma once
// UILayoutElement: sizes set by hand for the layout groups (a fixed-height row, a spacer that
// takes the free space), or leaving an element out of its group. Unset values are -1; its
// priority (1 unless changed) beats the content sizes of texts and images.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class UILayoutElement : public Cloneable<UILayoutElement>, public LayoutElement {
public:
    float MinWidth() const override { return minSize_.x; }
    float MinHeight() const override { return minSize_.y; }
    float PreferredWidth() const override { return preferredSize_.x; }
    float PreferredHeight() const override { return preferredSize_.y; }
    float FlexibleWidth() const override { return flexible_.x; }
    float FlexibleHeight() const override { return flexible_.y; }
    int LayoutPriority() const override { return priority_; }
    bool IgnoresLayout() const override { return ignoreLayout_; }

    void SetMinSize(glm::vec2 size) { minSize_ = size; }
    void SetPreferredSize(glm::vec2 size) { preferredSize_ = size; }
    void SetFlexible(glm::vec2 flexible) { flexible_ = flexible; }
    void SetLayoutPriority(int priority) { priority_ = priority; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
    std::string_view TypeName() const override { return "UILayoutElement"; }

private:
    glm::vec2 minSize_{-1.0f};
    glm::vec2 preferredSize_{-1.0f};
    glm::vec2 flexible_{-1.0f};
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

}  // namespace engine
