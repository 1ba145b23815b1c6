/*
 * Drives the deal panel from the moment it opens to the settlement. The character is never stored:
 * TalkPartner finds it again through the game manager and the player at each step, because the
 * talk can end while a delayed answer is pending. A haggle goes from PlayerHaggled through
 * DelayedResponse to AcceptOffer or RejectOffer, and these leave the price in _revisedOffer, which
 * BuyVehicle and SellVehicle settle at. Both check what could refuse the deal before they change
 * money or records, and work out the verdict before the saved garage changes. A settled deal then
 * ends the talk, drops the player's references and unloads the panel.
 */
#include "General/SalePurchaseHandler.h"

#include <string>

#include "AI_Bots/AI.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/CashHandler.h"
#include "General/ExperienceHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Player_User/PlayerHandler.h"
#include "UI/Chat/ChatView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBuyer.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIButton.h"

namespace {

constexpr const char* kLabel = "SalePurchaseHandler";

// Null both when there is no reference manager and when the player it points to is gone, so
// callers need a single check.
PlayerHandler* Player() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

void SetPressable(engine::UIButton* button, bool pressable) {
    if (button != nullptr) button->SetInteractable(pressable);
}

}  // namespace

// Needs the talking flag as well as the player's character, so after EndTalk clears the flag this
// gives null even if the player still holds the character. Code that needs the partner after
// EndTalk must fetch it before.
AI* SalePurchaseHandler::TalkPartner() {
    const GamePlayManager* game = GamePlayManager::Instance();
    const PlayerHandler* player = Player();
    if (game == nullptr || !game->talkingToAI || player == nullptr) return nullptr;
    return player->Ai();
}

bool SalePurchaseHandler::TutorialStep(std::string_view step) {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && !GeneralData::Instance().OnBoardingComplete() &&
           tutorial->IsStepInProgress(step);
}

void SalePurchaseHandler::ContinueTutorial(bool releaseObjects) {
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) tutorial->Continue(releaseObjects);
}

void SalePurchaseHandler::PlayClick() const {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

bool SalePurchaseHandler::ChatShowing() const {
    const ChatView* chat = chatView.Get();
    return chat != nullptr && chat->GetObject().IsActiveSelf();
}

// The chat and the close button are opposites: with a partner the chat shows and the talk ends
// through its buttons, without one only the close button is left to leave by.
void SalePurchaseHandler::OnEnable() {
    if (ReferenceManager* refs = ReferenceManager::Instance()) refs->salePurchaseHandler = this;
    const bool talking = TalkPartner() != nullptr;
    if (ChatView* chat = chatView.Get()) chat->GetObject().SetActive(talking);
    if (engine::UIButton* close = _closeButton.Get()) close->GetObject().SetActive(!talking);
    // The callback captures nothing and looks the sound handler up when it fires, so it may run
    // after the panel has been unloaded.
    engine::Tweens(GetWorldRef()).DelayedCall(kWhooshDelay, [] {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Woosh_Sound(1.0f);
    });
    if (TutorialStep("buyFirstVehicle_InProgress") || TutorialStep("saleFirstVehicle_InProgress"))
        ContinueTutorial(true);
}

void SalePurchaseHandler::OnDestroy() {
    ReferenceManager* refs = ReferenceManager::Instance();
    // Clears the registration only if it still points here. When a newer panel has registered
    // itself in OnEnable before this one is destroyed, the newer one must stay registered.
    if (refs != nullptr && refs->salePurchaseHandler.Get() == this) refs->salePurchaseHandler = nullptr;
}

void SalePurchaseHandler::SetDealButtonsPressable(bool pressable) {
    ChatView* chat = chatView.Get();
    if (chat == nullptr) return;
    SetPressable(chat->BuyButton(), pressable);
    SetPressable(chat->SellButton(), pressable);
    SetPressable(chat->LeaveButton(), pressable);
    SetPressable(chat->RefuseButton(), pressable);
}

// Kept apart from the other deal buttons because the two differ after an answer: the player can
// buy, sell or leave again, while haggling may be over.
void SalePurchaseHandler::SetHaggleButtonPressable(bool pressable) {
    if (ChatView* chat = chatView.Get()) SetPressable(chat->HaggleButton(), pressable);
}

void SalePurchaseHandler::EndTalk() {
    GamePlayManager* game = GamePlayManager::Instance();
    if (game == nullptr) return;
    game->Toggle_Talk_With_AI(false, false);
    game->talkingToAI = false;  // also when the character is already gone
}

void SalePurchaseHandler::PauseDetection(float seconds) {
    if (PlayerHandler* player = Player()) player->PauseInteractableDetection(seconds);
}

void SalePurchaseHandler::DropAllRef() {
    if (PlayerHandler* player = Player()) player->DropAllRef();
}

// Static and tied to the world instead of the panel, because ClosePanel unloads the panel right
// after the grant is scheduled. The handler is looked up when the call fires, as it may have gone
// in the seconds between.
void SalePurchaseHandler::GrantExperienceLater(float seconds) {
    engine::World* world =
        ReferenceManager::Instance() != nullptr ? ReferenceManager::Instance()->GetWorld() : nullptr;
    if (world == nullptr) return;
    engine::Tweens(*world).DelayedCall(seconds, [] {
        ReferenceManager* refs = ReferenceManager::Instance();
        ExperienceHandler* experience = refs != nullptr ? refs->experienceHandler.Get() : nullptr;
        if (experience != nullptr) {
            experience->GainExperience(nullptr, GeneralData::ExperiencePointsForSaleAndPurchase);
        } else {
            engine::Log::Write(kLabel, "no experience handler; the deal's experience is not granted");
        }
    });
}

void SalePurchaseHandler::ShowBanner(const DealVerdict& verdict) {
    // Stored before the banner is loaded, so the verdict is already in place for whatever reads it
    // while the banner opens.
    if (GamePlayManager* game = GamePlayManager::Instance())
        game->lastDealData = {verdict.greatDeal, verdict.dealAmount};
    ResourceHandler* resources = ResourceHandler::Instance();
    InterfaceManager* hud = InterfaceManager::Instance();
    engine::SceneObject* parent = hud != nullptr ? &hud->GetObject() : nullptr;
    if (resources == nullptr || resources->Load_AfterDealFinalize(parent) == nullptr)
        engine::Log::Write(kLabel, "the deal banner did not open");
}

// Opens the haggle alert only. No price changes until the chosen offer comes back through
// PlayerHaggled.
void SalePurchaseHandler::Haggle() {
    PlayClick();
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Show_HaggleAlert();
}

// Places an offer and schedules the rest: the buttons lock at once, the player's line appears
// after 0.5 s and the answer comes after 2 s. The lock keeps a second offer or a purchase from
// coming in between; AcceptOffer or RejectOffer lifts it.
void SalePurchaseHandler::PlayerHaggled(int revisedOffer, int sliderValue) {
    AI* partner = TalkPartner();
    if (partner == nullptr) {
        engine::Log::Write(kLabel, "PlayerHaggled > no talk in progress; the offer is ignored");
        return;
    }
    SetDealButtonsPressable(false);
    SetHaggleButtonPressable(false);
    // The two fields start equal and may part later: a rejection overwrites _revisedOffer with the
    // partner's price, while _lastOfferByPlayer keeps what the player offered and tells BuyVehicle
    // that there was a haggle.
    _revisedOffer = _lastOfferByPlayer = revisedOffer;
    // The lottery is drawn now and its result carried to the answer, so the outcome of the draw is
    // fixed before the partner hears of the offer.
    const int r = GetWorldRef().GetRandom().Range(0, DealRules::kLotteryRange);
    const bool acceptedOutright = DealRules::WinsLottery(r, sliderValue);
    // The callbacks hold a Ref and not a bare pointer, because the panel can be unloaded before
    // they fire; they then find null and do nothing.
    engine::Ref<SalePurchaseHandler> self = this;
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    tweens.DelayedCall(kHaggleLineDelay, [self, revisedOffer] {
        SalePurchaseHandler* panel = self.Get();
        ChatView* chat = panel != nullptr ? panel->chatView.Get() : nullptr;
        if (chat != nullptr) chat->HaggleDialogue(revisedOffer);
    });
    // The partner reacts to a haggle only when the lottery was lost. It does so now, so the prices
    // DelayedResponse reads two seconds later already include that reaction.
    if (!acceptedOutright) partner->UserHaggled();
    tweens.DelayedCall(kHaggleAnswerDelay, [self, acceptedOutright] {
        if (SalePurchaseHandler* panel = self.Get()) panel->DelayedResponse(acceptedOutright);
    });
}

// Decides by the lottery result, the direction of the deal, the offer and the partner's final
// price as it stands now. If the talk ended meanwhile there is nobody to answer, and the offer is
// dropped.
void SalePurchaseHandler::DelayedResponse(bool offerAlreadyAccepted) {
    AI* partner = TalkPartner();
    if (partner == nullptr) {
        engine::Log::Write(kLabel, "DelayedResponse > the talk ended before the answer");
        return;
    }
    const GamePlayManager* game = GamePlayManager::Instance();
    const bool buying = game == nullptr || game->playerIsBuyingVehicle;
    if (DealRules::OfferAccepted(offerAlreadyAccepted, buying, _revisedOffer, partner->FinalPrice())) {
        AcceptOffer(_revisedOffer);
    } else {
        RejectOffer();
    }
}

// Fixes the agreed price for BuyVehicle or SellVehicle. Haggling stays locked, since another offer
// would reopen a price already agreed; the partner itself is told only when the player is the
// buyer.
void SalePurchaseHandler::AcceptOffer(int acceptedOffer) {
    _revisedOffer = acceptedOffer;
    AI* partner = TalkPartner();
    const GamePlayManager* game = GamePlayManager::Instance();
    if (partner != nullptr && (game == nullptr || game->playerIsBuyingVehicle))
        partner->ProposalAccepted(acceptedOffer);
    if (ChatView* chat = chatView.Get()) chat->HaggleAcceptDialogue(acceptedOffer);
    SetDealButtonsPressable(true);
    SetHaggleButtonPressable(false);
}

// The partner's price replaces the player's offer. If the player offered 900 and the partner now
// asks 1000, _revisedOffer becomes 1000 and that is what Buy charges. Haggling reopens only if the
// partner still allows it.
void SalePurchaseHandler::RejectOffer() {
    AI* partner = TalkPartner();
    if (partner == nullptr) return;
    _revisedOffer = partner->UpdatedOffer();
    if (ChatView* chat = chatView.Get()) chat->HaggleRejectDialogue(_revisedOffer, partner->HaggleAllowed());
    SetDealButtonsPressable(true);
    SetHaggleButtonPressable(partner->HaggleAllowed());
}

// Settles a purchase. Each check that can refuse it comes before the first change, so a refused
// purchase leaves cash, garage and talk as they were and the panel open.
void SalePurchaseHandler::BuyVehicle() {
    PlayClick();
    AI* seller = TalkPartner();
    Vehicle* car = seller != nullptr ? seller->DealVehicle() : nullptr;
    if (seller == nullptr || car == nullptr) {
        engine::Log::Write(kLabel, "BuyVehicle > no seller with a car in this talk; nothing bought");
        return;
    }
    // Without this check a repeated press on a car already bought would pay for it and record it a
    // second time.
    if (car->owned) {
        engine::Log::Write(kLabel, "BuyVehicle > the seller's car is already the player's; nothing bought");
        return;
    }
    // Zero means no price has been set by a haggle in this panel, so the seller's current offer
    // applies.
    if (_revisedOffer == 0) _revisedOffer = seller->UpdatedOffer();
    const int price = _revisedOffer;
    if (price <= 0) {
        engine::Log::Write(kLabel, "BuyVehicle > the price is " + std::to_string(price) + "; nothing bought");
        return;
    }
    // Only a check. The money is taken inside VehiclePurchased through its onSpendCash hook, so
    // spending it here too would charge the price twice.
    if (GeneralData::Instance().Cash() < price) {
        if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Show_InsufficientCashAlert();
        return;
    }
    SavedDataHandler* saved = SavedDataHandler::Instance;
    if (saved == nullptr) {
        engine::Log::Write(kLabel, "BuyVehicle > no saved garage file; nothing bought");
        return;
    }
    PauseDetection(kDetectionPause);
    // A car without a condition counts as undamaged; a single broken piece is enough to count as
    // damaged.
    const VehiclePhysicalStatus* status = car->PhysicalStatus();
    const bool damaged = status != nullptr && status->BrokenPiecesCount() >= 1;
    // Worked out while the talk is still on and the seller's prices can be read. The last argument
    // says whether the player made an offer in this panel.
    const DealVerdict verdict = DealRules::PurchaseVerdict(
        price, seller->InitialPrice(), seller->FinalPrice(), damaged, _lastOfferByPlayer > 0);
    saved->VehiclePurchased(*car, price);
    ShowBanner(verdict);
    GrantExperienceLater(kPurchaseExperienceDelay);
    EndTalk();
    DropAllRef();
    if (TutorialStep("buyFirstVehicle_InProgress") || TutorialStep("buySecondVehicle_InProgress"))
        ContinueTutorial(true);
    ClosePanel(false);
}

// Settles a sale. The player is paid only after VehicleSold has removed the record, so a sale that
// fails there pays nothing.
void SalePurchaseHandler::SellVehicle() {
    PlayClick();
    AI* buyer = TalkPartner();
    Vehicle* car = buyer != nullptr ? buyer->DealVehicle() : nullptr;
    // A car without a saved record is not in the player's garage, so there is nothing to sell.
    const SavedVehicleData* record = car != nullptr ? car->SavedVehicleData() : nullptr;
    if (buyer == nullptr || record == nullptr) {
        engine::Log::Write(kLabel, "SellVehicle > no buyer of an owned car in this talk; nothing sold");
        return;
    }
    if (_revisedOffer == 0) _revisedOffer = buyer->UpdatedOffer();
    const int price = _revisedOffer;
    if (price <= 0) {
        engine::Log::Write(kLabel, "SellVehicle > the price is " + std::to_string(price) + "; nothing sold");
        return;
    }
    SavedDataHandler* saved = SavedDataHandler::Instance;
    if (saved == nullptr) {
        engine::Log::Write(kLabel, "SellVehicle > no saved garage file; nothing sold");
        return;
    }
    // The verdict and the index are taken before the sale: VehicleSold erases the entry that
    // record points to and moves the later ones, so neither may be read from the car or its record
    // afterwards.
    const DealVerdict verdict = DealRules::SaleVerdict(price, record->totalCost, record->currentMarketValue);
    const int savedIndex = car->savedVehicleDataIndex;
    PauseDetection(kDetectionPause);
    // The talk ends first: removing the car sends its buyers away, the player's one too.
    EndTalk();
    // On failure the talk has already been ended above, so the panel closes as after a deal, but
    // without banner, money or experience.
    if (!saved->VehicleSold(savedIndex, price)) {
        engine::Log::Write(kLabel, "SellVehicle > record " + std::to_string(savedIndex) + " was not sold");
        DropAllRef();
        ClosePanel(false);
        return;
    }
    ShowBanner(verdict);
    ReferenceManager* refs = ReferenceManager::Instance();
    // The wallet is the usual way to pay. Without one the price goes straight into the cash total,
    // so that a sold car is still paid for.
    if (CashHandler* wallet = refs != nullptr ? refs->cashHandler.Get() : nullptr) {
        wallet->EarnCurrency(glm::vec2(0.0f), nullptr, price);
    } else {
        GeneralData& data = GeneralData::Instance();
        data.SetCash(SaturatingAdd(data.Cash(), price));
    }
    GrantExperienceLater(kSaleExperienceDelay);
    DropAllRef();
    if (TutorialStep("saleFirstVehicle_InProgress")) ContinueTutorial(true);
    ClosePanel(false);
}

void SalePurchaseHandler::StopTalkingToVendor() {
    PlayClick();
    const GamePlayManager* game = GamePlayManager::Instance();
    if (game == nullptr || !game->talkingToAI) return;
    EndTalk();
    PauseDetection(kDetectionPause);
    DropAllRef();
    ClosePanel(false);
}

// Sends a buyer away for good, unlike StopTalkingToVendor, which just ends the talk.
void SalePurchaseHandler::RefuseBuyer() {
    PlayClick();
    const GamePlayManager* game = GamePlayManager::Instance();
    if (game == nullptr || !game->talkingToAI) return;
    // Fetched before EndTalk, since TalkPartner gives null once the talking flag is cleared. The
    // cast below gives null for a partner that is no VehicleBuyer, and such a partner is left
    // alone.
    AI* partner = TalkPartner();
    EndTalk();
    if (auto* buyer = dynamic_cast<VehicleBuyer*>(partner)) buyer->Refused();
    PauseDetection(kDetectionPause);
    DropAllRef();
    ClosePanel(false);
}

void SalePurchaseHandler::ClosePanel(bool playClickSound) { ClosePanelWithOptions(playClickSound, true); }

// What comes back depends on how the panel was opened: after a chat the first-person controls
// return, after a detail-only opening the vehicle interaction panel does, if the caller asks for
// it.
void SalePurchaseHandler::ClosePanelWithOptions(bool playClickSound, bool vehicleInteractionPanel) {
    if (playClickSound) PlayClick();
    if (InterfaceManager* hud = InterfaceManager::Instance()) {
        if (ChatShowing()) {
            hud->Change_FPS_Controls_ActiveState(true);
        } else if (vehicleInteractionPanel) {
            hud->Change_VehicleInteractionPanel_ActiveState(true);
        }
    }
    // Unloading comes last because ChatShowing above still reads the panel's own chat view.
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_SalePurchaseHandler();
}
