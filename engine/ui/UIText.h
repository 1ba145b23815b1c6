#pragma once
// UIText: a text element of the interface.

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class UIText : public Cloneable<UIText> {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    std::string_view TypeName() const override { return "UIText"; }

private:
    std::string text_;
};

}  // namespace engine
