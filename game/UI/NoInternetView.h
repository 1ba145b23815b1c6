#pragma once
// ConnectivityCheckerView: the component of the no-internet panel. Its Retry button plays the
// click sound and asks the connectivity checker to test the network again; the checker removes
// the panel once the network is back. The panel is loaded under the checker, so the checker is
// found among the panel's parents (or anywhere in the scene when it was put elsewhere).

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class ConnectivityCheckerView : public engine::Component {
public:
    static constexpr const char* kMessageText =
        "No internet connection.\nPlease check your network and retry.";

    engine::Ref<engine::UIButton> _btn_retry;
    engine::Ref<engine::UIText> _txt_message;

    void Retry();

    std::string_view TypeName() const override { return "ConnectivityCheckerView"; }

protected:
    void OnCreate() override;
};
