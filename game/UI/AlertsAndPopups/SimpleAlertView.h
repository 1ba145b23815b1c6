#pragma once
// SimpleAlertView: the shared alert box. It shows one message at a time, either with a single
// acknowledge button or with yes/no buttons, and queues the messages that arrive while one is
// on screen, so each keeps its own texts and callbacks. Closing hides the box first and then
// runs the closed alert's callback; an alert shown by that callback is therefore not hidden
// by the close, and the next queued alert appears once nothing is on screen.
//
// Whenever the box is enabled it moves itself and its parent to the end of their siblings,
// so it draws over every other panel.

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class SimpleAlertView : public engine::Component {
public:
    using Callback = std::function<void()>;

    // One alert waiting or on screen.
    struct AlertRequest {
        bool confirmation = false;
        std::string description;
        std::string yesTitle;
        std::string noTitle;
        Callback onClose;
        Callback onYes;
        Callback onNo;
    };

    Callback OnAlertClose;
    Callback OnConfirmationYes;
    Callback OnConfirmationNo;

    engine::Ref<engine::UIText> _txt_description;
    engine::Ref<engine::UIText> _txt_yesButtonTitle;
    engine::Ref<engine::UIText> _txt_noButtonTitle;
    engine::Ref<engine::UIButton> _gotIt_Button;
    engine::Ref<engine::UIButton> _yes_Button;
    engine::Ref<engine::UIButton> _no_Button;

    // Button-click sound; empty: the game's sound handler plays it at volume scale 1.
    Callback playClickSound;

    // `localizedIndex` is accepted and not used.
    void ShowAlert(const std::string& description, int localizedIndex, Callback callback = {});
    void ShowConfirmationAlert(const std::string& description, const std::string& yes_button_title,
                               const std::string& no_button_title, Callback callback_yes = {},
                               Callback callback_no = {});

    void CloseAlert();
    void Confirmation_Yes();
    void Confirmation_No();

    bool IsShowing() const;
    // The alert on screen (meaningful while IsShowing).
    const AlertRequest& Current() const { return _current; }
    const std::deque<AlertRequest>& Pending() const { return _pending; }

    std::string_view TypeName() const override { return "SimpleAlertView"; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Enqueue(AlertRequest request);
    void Present(AlertRequest request);
    // Hides the box, runs `callback`, then shows the next queued alert if the box is free.
    void Finish(const Callback& callback);

    AlertRequest _current;
    std::deque<AlertRequest> _pending;
};
