/*
 * Plays a deal from the automation console by pressing the game's own buttons, and reports the
 * deal, the haggle panel, the closing banner and the last deal's data. Commands go through the
 * same click path as the interface, so a button that is hidden or not pressable refuses the
 * command. The deal handler held by the reference manager is the shared way in; the haggle panel
 * and the banner are searched for in the world at each request. An offer needs an open deal chat,
 * then passes through the haggle alert to the haggle panel. A separate command places a seller to
 * deal with.
 */
#include "TestTools/DealCommands.h"

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "AI_Bots/AI.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "Location/SpotMarkers/SellerSpotMarker.h"
#include "UI/AfterDealFinalize.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/Chat/ChatView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/HaggleHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Null when there is no reference manager or it holds no deal handler; callers take that as no
// deal panel being open.
SalePurchaseHandler* Deal() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
}

// Shown counts the parents too, so a button under a hidden group gives false. Shown and pressable
// are separate, as a visible button can be greyed out; a missing button gives null.
Json ButtonState(const engine::UIButton* button) {
    if (button == nullptr) return nullptr;
    return {{"shown", button->GetObject().IsActiveInHierarchy()}, {"pressable", button->IsInteractable()}};
}

Json PartnerState(const AI& ai) {
    return {{"path", ai.GetObject().Path()},
            {"initialPrice", ai.initialPrice},
            {"finalPriceForHaggle", ai.finalPriceForHaggle},
            {"updatedOffer", ai.updatedOffer},
            {"lastOffer", ai.lastOffer},
            {"haggleCount", ai.haggleCount},
            {"_haggleAllowed", ai._haggleAllowed},
            {"negotiationClosed", ai.negotiationClosed},
            {"conversation", ai._conversation}};
}

// The section grows with what is open. With neither panel nor partner it is null; with a partner
// alone it stops after "panel": false; without a chat it stops after chatShowing. Readers must
// expect the later keys to be absent.
Json DealSection() {
    const GamePlayManager* game = GamePlayManager::Instance();
    const AI* partner = SalePurchaseHandler::TalkPartner();
    const SalePurchaseHandler* deal = Deal();
    if (deal == nullptr && partner == nullptr) return nullptr;
    Json out;
    // Without a game manager the side falls back to "buying".
    out["side"] = game != nullptr && !game->playerIsBuyingVehicle ? "selling" : "buying";
    out["partner"] = partner != nullptr ? PartnerState(*partner) : Json();
    out["panel"] = deal != nullptr;
    if (deal == nullptr) return out;
    out["_revisedOffer"] = deal->RevisedOffer();
    out["_lastOfferByPlayer"] = deal->LastOfferByPlayer();
    out["chatShowing"] = deal->ChatShowing();
    const ChatView* chat = deal->chatView.Get();
    if (chat == nullptr) return out;
    out["waitingForContinue"] = chat->WaitingForInteraction();
    const engine::SceneObject* buttons = chat->_buttons.Get();
    out["buttonsShown"] = buttons != nullptr && buttons->IsActiveInHierarchy();
    out["buttons"] = {{"Buy", ButtonState(chat->BuyButton())},
                      {"Sell", ButtonState(chat->SellButton())},
                      {"Haggle", ButtonState(chat->HaggleButton())},
                      {"Leave", ButtonState(chat->LeaveButton())},
                      {"Refuse", ButtonState(chat->RefuseButton())}};
    // These two can differ: chat is the conversation stored on the partner, chatShown the lines
    // the chat view has on display.
    out["chat"] = partner != nullptr ? Json(partner->_conversation) : Json::array();
    out["chatShown"] = chat->ShownLines();
    return out;
}

// Looks the panel up anew each time, so no caller keeps a pointer to a panel that has since gone.
HaggleHandler* Haggle(engine::World& world) { return world.FindObjectOfType<HaggleHandler>(false); }

std::string TextOf(const engine::Ref<engine::UIText>& text) {
    const engine::UIText* t = text.Get();
    return t != nullptr ? t->Text() : std::string();
}

// A panel that exists but has not loaded counts as no panel, so its prices are not reported before
// they are set. Both the raw values and the texts on screen are given, which lets a test compare
// them.
Json HaggleSection(engine::World& world) {
    const HaggleHandler* panel = Haggle(world);
    if (panel == nullptr || !panel->Loaded()) return nullptr;
    return {{"side", panel->Buying() ? "buying" : "selling"},
            {"title", TextOf(panel->_txt_mainTitle)},
            {"_initialPrice", panel->InitialPrice()},
            {"_minValue", panel->MinValue()},
            {"_maxValue", panel->MaxValue()},
            {"_limitSlider", panel->LimitSlider()},
            {"_current_offer", panel->CurrentOffer()},
            {"_current_successChance", panel->CurrentSuccessChance()},
            {"chance", TextOf(panel->_txt_successChancePercentage)},
            {"myPrice", TextOf(panel->_txt_myPrice)},
            {"profit", TextOf(panel->_txt_profit)},
            {"min", TextOf(panel->_txt_minPrice)},
            {"max", TextOf(panel->_txt_maxPrice)}};
}

Json BannerSection(engine::World& world) {
    const AfterDealFinalize* banner = world.FindObjectOfType<AfterDealFinalize>(false);
    if (banner == nullptr) return nullptr;
    const engine::CanvasGroup* group = banner->_canvasGroup.Get();
    // A banner without a canvas group has nothing to fade it, so its alpha is given as 1.
    return {{"title", TextOf(banner->_txt_mainTitle)},
            {"detail", TextOf(banner->_txt_dealDetail)},
            {"alpha", group != nullptr ? group->GetAlpha() : 1.0f}};
}

// Shared by each press in these commands. Null is accepted and treated like a hidden button, so
// callers can pass on a failed lookup unchecked; the click itself reports whether the button took
// it.
CommandResult Press(engine::UIButton* button, const std::string& name) {
    if (button == nullptr || !button->GetObject().IsActiveInHierarchy())
        return CommandResult::Error(name + " is not on screen");
    if (!button->Click()) return CommandResult::Error(name + " is not pressable now");
    return CommandResult::Ok({{"pressed", name}});
}

CommandResult PressDealButton(const std::string& which) {
    SalePurchaseHandler* deal = Deal();
    if (deal == nullptr) return CommandResult::Error("no deal panel open");
    ChatView* chat = deal->chatView.Get();
    // Close belongs to the deal panel and not to the chat, so it is handled before the chat is
    // required and works without one.
    if (which == "close") return Press(deal->_closeButton.Get(), "Close");
    if (chat == nullptr) return CommandResult::Error("the deal panel has no chat");
    if (which == "buy") return Press(chat->BuyButton(), "Buy");
    if (which == "sell") return Press(chat->SellButton(), "Sell");
    if (which == "haggle") return Press(chat->HaggleButton(), "Haggle");
    if (which == "leave") return Press(chat->LeaveButton(), "Leave");
    if (which == "refuse") return Press(chat->RefuseButton(), "Refuse");
    if (which == "continue") {
        engine::SceneObject* button = chat->_continueButton.Get();
        // Continue is stored as a scene object, so its button component is fetched first. When
        // either is missing, Press answers that it is not on screen.
        return Press(button != nullptr ? button->GetComponent<engine::UIButton>() : nullptr, "continue");
    }
    return CommandResult::Error("usage: deal buy|sell|haggle|leave|refuse|continue|close");
}

// Goes through the whole haggle dialogue in one call: Haggle, the alert's Bargain button, the
// slider, then Place Offer. Each step relies on the click before it having taken effect at once. A
// failure part way returns the error without undoing the earlier presses, so the alert or panel
// may stay open.
CommandResult PlaceOffer(engine::World& world, int offer) {
    SalePurchaseHandler* deal = Deal();
    ChatView* chat = deal != nullptr ? deal->chatView.Get() : nullptr;
    if (chat == nullptr) return CommandResult::Error("no deal chat open");
    if (CommandResult r = Press(chat->HaggleButton(), "Haggle"); !r.ok) return r;
    InterfaceManager* hud = InterfaceManager::Instance();
    engine::SceneObject* alertObject = hud != nullptr ? hud->_alert_haggle.Get() : nullptr;
    HaggleAlertView* alert = alertObject != nullptr ? alertObject->GetComponent<HaggleAlertView>() : nullptr;
    if (alert == nullptr || !alertObject->IsActiveInHierarchy())
        return CommandResult::Error("no haggle alert shown");
    engine::SceneObject* bargain = alert->_bargainWithTicketButton.Get();
    // The ticket button is preferred; when it is missing or switched off, the ad button is used
    // instead.
    if (bargain == nullptr || !bargain->IsActiveSelf()) bargain = alert->_bargainWithAdButton.Get();
    if (CommandResult r =
            Press(bargain != nullptr ? bargain->GetComponent<engine::UIButton>() : nullptr, "Bargain");
        !r.ok)
        return r;
    HaggleHandler* panel = Haggle(world);
    if (panel == nullptr || !panel->Loaded())
        return CommandResult::Error("the haggle panel did not open (a rewarded grant may be pending)");
    // The slider works in floats, which hold whole numbers exactly up to 16777216; an offer of
    // 16777217 becomes 16777216. Without a slider the panel's present offer is the one placed.
    if (engine::UISlider* slider = panel->_priceRangeSlider.Get())
        slider->SetValue(static_cast<float>(offer));
    // Read back from the panel, so the reply tells the offer it really holds and not the number
    // typed. Both values are taken before the press, which may change the panel.
    const int placed = panel->CurrentOffer();
    // Turns the fraction into whole percent and cuts off the rest: 0.375 gives 37.5 and is
    // reported as 37.
    const int chance = panel->CurrentSuccessChance() * 100.0f;
    // Found by its path below the panel, so renaming or moving one of these objects makes the
    // command answer that Place Offer is not on screen.
    engine::SceneObject* place = panel->GetObject().Find("Container/Box/PlaceOffer");
    if (CommandResult r =
            Press(place != nullptr ? place->GetComponent<engine::UIButton>() : nullptr, "Place Offer");
        !r.ok)
        return r;
    return CommandResult::Ok({{"offer", placed}, {"chance", chance}});
}

// The first spot that can take a street seller, or null. Spots without a seller marker and those
// tied to a meeting point (index 0 or above) are passed over. The free flag is not enough: the
// vendor position must also have no child, so a seller already standing there rules the spot out.
EmptySpot* FreeDistrictSpot(engine::World& world) {
    for (EmptySpot* spot : world.FindObjectsOfType<EmptySpot>(true)) {
        const auto* marker = spot->GetObject().GetComponent<SellerSpotMarker>();
        if (marker == nullptr || marker->meetingPointIndex >= 0 || !spot->isFree) continue;
        const engine::SceneObject* vendor = spot->vendorPosition.Get();
        if (vendor != nullptr && vendor->ChildCount() == 0) return spot;
    }
    return nullptr;
}

// A street seller with catalogue car `registryIndex` on the first free district spot, placed
// by the content loader the way the district places its sellers.
CommandResult PlaceSeller(engine::World& world, int registryIndex) {
    ReferenceManager* refs = ReferenceManager::Instance();
    AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr;
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    if (loader == nullptr) return CommandResult::Error("no content loader in the scene");
    // The loader relies on these hooks to make a seller, so they are checked before a spot is
    // chosen.
    if (!loader->hooks.getVendor || !loader->hooks.initializeVendor)
        return CommandResult::Error("no street seller templates in the scene");
    // With 40 catalogue entries, 0 to 39 are accepted; -1 and 40 are refused.
    if (registryIndex < 0 || registryIndex >= catalogue.Count())
        return CommandResult::Error("no catalogue entry " + std::to_string(registryIndex));
    EmptySpot* spot = FreeDistrictSpot(world);
    if (spot == nullptr) return CommandResult::Error("no free district spot");
    loader->LoadAndInstantiateVendor(registryIndex, *spot, false, false, -1);
    // Marks the spot as taken so that the next search passes it over. The vendor position can be
    // read below without a test, because the search returns only spots that have one.
    spot->isFree = false;
    return CommandResult::Ok({{"spot", spot->GetObject().Path()}, {"seller", spot->vendorPosition->Path()}});
}

}  // namespace

// Sections and commands that search the scene capture a pointer to the world, which must outlive
// them; the others work through singletons.
void DealCommands::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    console.AddStateSection("deal", [] { return DealSection(); });
    console.AddStateSection("haggle", [w] { return HaggleSection(*w); });
    console.AddStateSection("lastDealData", [] {
        const GamePlayManager* game = GamePlayManager::Instance();
        // Both returns must be of the Json type, as the lambda's return type is deduced from them;
        // the empty one gives null.
        if (game == nullptr) return Json();
        return Json{{"greatDeal", game->lastDealData.greatDeal},
                    {"dealAmount", game->lastDealData.dealAmount}};
    });
    console.AddStateSection("banner", [w] { return BannerSection(*w); });
    console.AddCommand(
        "deal", "deal buy|sell|haggle|leave|refuse|continue|close", [](const engine::Console::Args& args) {
            if (args.size() != 1)
                return CommandResult::Error("usage: deal buy|sell|haggle|leave|refuse|continue|close");
            return PressDealButton(args[0]);
        });
    console.AddCommand("offer", "offer N", [w](const engine::Console::Args& args) {
        int offer = 0;
        // The bounds passed to the parser refuse 0 and negative numbers, so PlaceOffer gets 1 or
        // more.
        if (args.size() != 1 || !engine::Console::ParseInt(args[0], 1, INT_MAX, &offer))
            return CommandResult::Error("usage: offer N (a price above 0)");
        return PlaceOffer(*w, offer);
    });
    console.AddCommand("testseller", "testseller N", [w](const engine::Console::Args& args) {
        int index = 0;
        // Checks just that the argument is a number; PlaceSeller tests it against the catalogue.
        if (args.size() != 1 || !engine::Console::ParseInt(args[0], &index))
            return CommandResult::Error("usage: testseller N");
        return PlaceSeller(*w, index);
    });
}
