/*
 * Runs a one-at-a-time queue of messages and yes/no questions. Both Show methods pack their
 * arguments into an AlertRequest and hand it to Enqueue, which presents it or appends it to
 * _pending. Present copies the request's callbacks into the public callback fields, and the three
 * button handlers pass the matching one to Finish, which closes the box and brings up the front of
 * the queue. The object's own active flag is what marks the box as busy.
 */
#include "UI/AlertsAndPopups/SimpleAlertView.h"

#include <utility>

#include "Audio/SFXHandler_Gameplay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

void SetButtonShown(const engine::Ref<engine::UIButton>& button, bool shown) {
    if (engine::UIButton* b = button.Get()) b->GetObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

}  // namespace

void SimpleAlertView::OnCreate() {
    if (engine::UIButton* b = _gotIt_Button.Get()) Listen(b->onClick, [this] { CloseAlert(); });
    if (engine::UIButton* b = _yes_Button.Get()) Listen(b->onClick, [this] { Confirmation_Yes(); });
    if (engine::UIButton* b = _no_Button.Get()) Listen(b->onClick, [this] { Confirmation_No(); });
}

void SimpleAlertView::OnEnable() {
    GetObject().SetAsLastSibling();
    if (engine::SceneObject* parent = GetObject().Parent()) parent->SetAsLastSibling();
}

bool SimpleAlertView::IsShowing() const { return GetObject().IsActiveSelf(); }

void SimpleAlertView::ShowAlert(const std::string& description, int /*localizedIndex*/, Callback callback) {
    AlertRequest request;
    request.description = description;
    request.onClose = std::move(callback);
    Enqueue(std::move(request));
}

void SimpleAlertView::ShowConfirmationAlert(const std::string& description,
                                            const std::string& yes_button_title,
                                            const std::string& no_button_title, Callback callback_yes,
                                            Callback callback_no) {
    AlertRequest request;
    request.confirmation = true;
    request.description = description;
    request.yesTitle = yes_button_title;
    request.noTitle = no_button_title;
    request.onYes = std::move(callback_yes);
    request.onNo = std::move(callback_no);
    Enqueue(std::move(request));
}

void SimpleAlertView::Enqueue(AlertRequest request) {
    // Earlier alerts keep their turn: a new one goes straight up only when none is waiting.
    if (IsShowing() || !_pending.empty()) {
        // The queue is tested as well as the box because Finish runs callbacks while the box is
        // hidden: with B waiting, an alert C shown by A's callback lines up behind B.
        _pending.push_back(std::move(request));
        return;
    }
    Present(std::move(request));
}

void SimpleAlertView::Present(AlertRequest request) {
    _current = std::move(request);
    // Callbacks and button titles are written for the request's own kind; those of the other kind
    // keep their old values while their buttons are hidden.
    if (_current.confirmation) {
        OnConfirmationYes = _current.onYes;
        OnConfirmationNo = _current.onNo;
        SetText(_txt_yesButtonTitle, _current.yesTitle);
        SetText(_txt_noButtonTitle, _current.noTitle);
    } else {
        OnAlertClose = _current.onClose;
    }
    SetText(_txt_description, _current.description);
    SetButtonShown(_gotIt_Button, !_current.confirmation);
    SetButtonShown(_yes_Button, _current.confirmation);
    SetButtonShown(_no_Button, _current.confirmation);
    // Activation comes last, so the box appears with its texts and buttons already set.
    GetObject().SetActive(true);
}

void SimpleAlertView::Finish(const Callback& callback) {
    if (playClickSound) {
        playClickSound();
    } else if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) {
        sfx->Play_Button_Click_Sound(1.0f);
    }
    // A copy: the callback may show an alert, which overwrites the stored callbacks.
    Callback run = callback;
    GetObject().SetActive(false);
    if (run) run();
    // The callback may have put up an alert itself. If it shows X and then Y on an empty queue, X
    // is on screen and Y stays queued until X is closed.
    if (!IsShowing() && !_pending.empty()) {
        AlertRequest next = std::move(_pending.front());
        _pending.pop_front();
        Present(std::move(next));
    }
}

void SimpleAlertView::CloseAlert() { Finish(OnAlertClose); }

void SimpleAlertView::Confirmation_Yes() { Finish(OnConfirmationYes); }

void SimpleAlertView::Confirmation_No() { Finish(OnConfirmationNo); }
