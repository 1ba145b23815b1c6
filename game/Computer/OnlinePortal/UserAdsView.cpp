/*
 * Runs the panel of the player's own ads: it fills a grid with cards, opens the ad editor and
 * deletes an ad once the player confirms. LoadVehicleAds gives each card the index of its saved
 * record and a callback to ShowDeleteAdAlert. That method remembers the card and shows the pop-up;
 * DeleteAdButtonClicked then deletes through the card, and CloseDeleteAdAlert forgets it and puts
 * the pop-up back. The panel and the editor swap places by being switched on and off, and the
 * chosen record travels between them in GamePlayManager's selectedVehicleForOnlineAd.
 */
#include "Computer/OnlinePortal/UserAdsView.h"

#include <algorithm>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Player_User/PlayerHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"

namespace {

constexpr const char* kLabel = "UserAdsView";

}  // namespace

engine::UIButton* UserAdsView::CreateNewAdButton() const { return _createNewAdButton.Get(); }

std::vector<VehicleAdView*> UserAdsView::Cards() const {
    std::vector<VehicleAdView*> cards;
    const engine::GridLayoutGroup* grid = _mainContnet.Get();
    if (grid == nullptr) return cards;
    const engine::SceneObject& content = grid->GetObject();
    // Starts at 1 because child 0 is the title.
    for (std::size_t i = 1; i < content.ChildCount(); ++i) {
        engine::SceneObject* child = content.Child(i);
        // A card queued for destruction can still be among the children, so right after a reload
        // the old cards have to be left out here.
        if (child == nullptr || child->IsDestroyQueued()) continue;
        if (auto* card = child->GetComponent<VehicleAdView>()) cards.push_back(card);
    }
    return cards;
}

void UserAdsView::OnEnable() {
    // Showing the panel again with the flag clear keeps the present cards. The flag starts out
    // true, so the first showing fills the grid.
    if (!refreshVehicleAds) return;
    refreshVehicleAds = false;
    LoadVehicleAds();
}

void UserAdsView::Start() {
    // Noted before ShowDeleteAdAlert moves the pop-up, so that CloseDeleteAdAlert knows where to
    // return it.
    if (engine::SceneObject* popup = _deletePostedAdPopup.Get()) popupHome_ = popup->Parent();
    // During this tutorial step the player is led to the create button, and the early return keeps
    // the editor from opening by itself below.
    if (OnBoardingHandler::StepRunning("markFirstVehicleForSale_InProgress")) {
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) {
            tutorial->Continue(true);
            engine::UIButton* create = _createNewAdButton.Get();
            tutorial->SetMaskedObject(create != nullptr ? &create->GetObject() : nullptr);
        }
        return;
    }
    if (!GeneralData::Instance().OnBoardingComplete()) return;
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    const GamePlayManager* game = GamePlayManager::Instance();
    // The editor opens at once only when the player has a vehicle and the direct-open flag is set;
    // a missing manager counts as no.
    if (player != nullptr && player->GetVehicle() != nullptr && game != nullptr &&
        game->openPutOnSalePanelDirectly)
        CreateNewOnlineAd(false);
}

void UserAdsView::LoadVehicleAds() {
    engine::GridLayoutGroup* grid = _mainContnet.Get();
    if (grid == nullptr) {
        engine::Log::Write(kLabel, "LoadVehicleAds > no grid for the cards; nothing shown");
        return;
    }
    engine::SceneObject& content = grid->GetObject();
    // Runs from the last child down to index 1 and spares the title: with three children it
    // destroys 2, then 1. Going backwards keeps the remaining indexes right even if a child leaves
    // the list at once.
    for (std::size_t i = content.ChildCount(); i-- > 1;) GetWorldRef().Destroy(content.Child(i));
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    if (saved != nullptr) {
        const std::vector<SavedVehicleData>& records = saved->SavedVehicles();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // A negative index means the car has no live ad. `i` still counts every saved record,
            // because the card needs its place in the full list, not among the ads.
            if (records[i].onlineAdIndex < 0) continue;
            engine::SceneObject* object = GetWorldRef().Instantiate(_vehicleAdView_sample, &content);
            VehicleAdView* card = object != nullptr ? object->GetComponent<VehicleAdView>() : nullptr;
            // The template is the same for every record, so the loop stops at the first failure
            // instead of logging it once per car.
            if (card == nullptr) {
                engine::Log::Write(kLabel,
                                   "no card template \"" + _vehicleAdView_sample + "\"; no card made");
                if (object != nullptr) GetWorldRef().Destroy(object);
                break;
            }
            object->SetActive(true);
            // VehicleAdView::Start chooses what to load by this index, so it must be set before
            // the card starts.
            card->savedVehicleDataIndex = static_cast<int>(i);
            card->browser = browser;
            // The callback holds a Ref and tests it, so a card that outlives the panel does
            // nothing here.
            engine::Ref<UserAdsView> self = this;
            card->showDeleteAdAlert = [self](VehicleAdView& c) {
                if (UserAdsView* view = self.Get()) view->ShowDeleteAdAlert(c);
            };
            object->GetTransform().SetLocalScale(glm::vec3(0.0f));
            engine::Tweens(GetWorldRef()).Scale(*object, glm::vec3(1.0f), kCardGrowSeconds).SetOwner(object);
        }
    }
    RefresGridLayouthHeight();
}

void UserAdsView::RefresGridLayouthHeight() {
    if (engine::GridLayoutGroup* grid = _mainContnet.Get()) OnlinePortalView::FitGridHeight(*grid);
}

// The editor is checked first, because hiding this panel without one would leave the player with
// neither. Calls made by code rather than by a button pass false to stay silent.
void UserAdsView::CreateNewOnlineAd(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    OnlinePortal_CreateNewAd* editor = _onlinePortal_CreateNewAd.Get();
    if (editor == nullptr) {
        engine::Log::Write(kLabel, "CreateNewOnlineAd > no ad editor; the list stays");
        return;
    }
    editor->GetObject().SetActive(true);
    GetObject().SetActive(false);
}

void UserAdsView::OpenOwnAd(VehicleAdView& card) {
    // Set before the editor is activated, so the choice is already there when the editor comes up.
    if (GamePlayManager* game = GamePlayManager::Instance())
        game->selectedVehicleForOnlineAd = card.savedVehicleDataIndex;
    CreateNewOnlineAd(false);
}

void UserAdsView::ShowDeleteAdAlert(VehicleAdView& vehicleAdViewToDelete) {
    // The confirm button's handler is given no card, so the card waits here until
    // CloseDeleteAdAlert clears it.
    _vehicleSdToDelete = &vehicleAdViewToDelete;
    engine::SceneObject* popup = _deletePostedAdPopup.Get();
    if (popup == nullptr) {
        engine::Log::Write(kLabel, "ShowDeleteAdAlert > no confirmation pop-up; nothing deleted");
        return;
    }
    // Covers a pop-up whose home was not noted in Start; it has to be read before SetParent
    // changes the parent.
    if (popupHome_.Get() == nullptr) popupHome_ = popup->Parent();
    const ReferenceManager* refs = ReferenceManager::Instance();
    // Under the computer view the pop-up can stretch over that whole view instead of this panel.
    // With no computer view it keeps its present parent.
    if (ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr)
        popup->SetParent(&computer->GetObject(), false);
    if (engine::UIRect* rect = popup->GetComponent<engine::UIRect>()) rect->Stretch();
    popup->SetActive(true);
}

void UserAdsView::DeleteAdButtonClicked() {
    SFXHandler_Gameplay::PlayClick();
    if (VehicleAdView* card = _vehicleSdToDelete.Get()) {
        if (!card->DeleteAd()) engine::Log::Write(kLabel, "DeleteAdButtonClicked > the ad was not deleted");
        // Done even when DeleteAd returns false, since the card destroys itself in both cases.
        RefresGridLayouthHeight();
        if (OnlinePortalView* view = browser.Get()) view->RefreshPostAdButtonTitle();
    }
    CloseDeleteAdAlert(false);
}

void UserAdsView::CloseDeleteAdAlert(bool playSoundEffect) {
    if (playSoundEffect) SFXHandler_Gameplay::PlayClick();
    _vehicleSdToDelete = nullptr;
    engine::SceneObject* popup = _deletePostedAdPopup.Get();
    if (popup == nullptr) return;
    // Falls back to this panel when the earlier parent is unknown or gone.
    popup->SetParent(popupHome_.Get() != nullptr ? popupHome_.Get() : &GetObject(), false);
    popup->SetActive(false);
}

void UserAdsView::BackButtonPressed(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    // Clears the record chosen by OpenOwnAd or a card's tap, so it does not carry over once the
    // player leaves the panel.
    if (GamePlayManager* game = GamePlayManager::Instance()) game->selectedVehicleForOnlineAd = -1;
    GetObject().SetActive(false);
    if (OnlinePortalView* view = browser.Get()) view->ShowAllVehicleAdsPanel();
}
