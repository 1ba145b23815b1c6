/*
 * Reports the marketplace browser and its listing detail as JSON, and opens a listing by pressing
 * its card's button. Each request starts from Browser, which finds the open view through
 * ReferenceManager, and reads the live view objects, so nothing is stored here between calls.
 * Cards and DetailJson build the two halves of the snapshot, and the command answers with the same
 * pieces for the card it pressed. Hidden texts come out as null, so the output follows what is on
 * screen rather than what the labels last held.
 */
#include "TestTools/ListingCommands.h"

#include <string>
#include <vector>

#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/OnlinePortal_CarDetailView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/ReferenceManager.h"
#include "TestTools/ListingFields.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// Null when there is no ReferenceManager or when its view reference is empty. Callers treat both
// as a marketplace that is not open.
OnlinePortalView* Browser() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->onlinePortalView.Get() : nullptr;
}

// The browser refers to the detail's scene object, not to the component, so the component has to
// be looked up and either step can give null.
OnlinePortal_CarDetailView* DetailOf(const OnlinePortalView& browser) {
    const engine::SceneObject* object = browser._onlinePortal_CarDetailView.Get();
    return object != nullptr ? object->GetComponent<OnlinePortal_CarDetailView>() : nullptr;
}

// Null means the label is missing or hidden, itself or through a parent, while an empty string
// means it is shown with no text.
Json TextOf(const engine::Ref<engine::UIText>& text) {
    const engine::UIText* t = text.Get();
    if (t == nullptr || !t->GetObject().IsActiveInHierarchy()) return nullptr;
    return t->Text();
}

bool Shown(const engine::SceneObject* object) { return object != nullptr && object->IsActiveInHierarchy(); }

// The two flags are independent: usable reads only the interactable state, so a hidden button can
// still report true. Check both before expecting a tap to work.
Json Button(const engine::Ref<engine::UIButton>& button) {
    const engine::UIButton* b = button.Get();
    return {{"shown", b != nullptr && Shown(&b->GetObject())},
            {"usable", b != nullptr && b->IsInteractable()}};
}

// Which grid holds a card: "cheap", "featured", "all" or null.
Json GridOf(const OnlinePortalView& browser, const VehicleAdView& card) {
    // Only the direct parent counts. A card parented to anything but these three grids gives null.
    const engine::SceneObject* parent = card.GetObject().Parent();
    if (parent == nullptr) return nullptr;
    if (browser._cheapVehicles && parent == &browser._cheapVehicles->GetObject()) return "cheap";
    if (browser._featuredVehicles && parent == &browser._featuredVehicles->GetObject()) return "featured";
    if (browser._allAvailableVehicles && parent == &browser._allAvailableVehicles->GetObject()) return "all";
    return nullptr;
}

Json CardJson(const engine::World& world, const OnlinePortalView& browser, const VehicleAdView& card) {
    // A part counts as damaged below 100 hit points, so parts at 100, 99 and 40 give 2.
    int damaged = 0;
    for (const VehiclePartIntegrity& part : card.vehiclePartsIntegrity)
        damaged += part.hitPoints < 100 ? 1 : 0;
    const engine::Image* banner = card._img_infoTitle.Get();
    Json json = {{"grid", GridOf(browser, card)}};
    // The shared fields are merged into the object that already holds the grid, and the ordered
    // JSON type keeps the grid first.
    json.update(ListingFields::Of(world, card, damaged, "ListingCommands"));
    json["parts"] = card.vehiclePartsIntegrity.size();
    // The text is given only when the banner picture is shown as well as the label, so a label
    // left active without its picture reads as null.
    json["banner"] =
        banner != nullptr && Shown(&banner->GetObject()) ? TextOf(card._txt_infoTitle) : Json(nullptr);
    return json;
}

Json Cards(const engine::World& world, const OnlinePortalView& browser,
           const std::vector<engine::Ref<VehicleAdView>>& cards) {
    Json list = Json::array();
    for (const engine::Ref<VehicleAdView>& ref : cards) {
        // Dead references are skipped here, while the listing command's N counts positions in the
        // browser's own list.
        if (const VehicleAdView* card = ref.Get()) list.push_back(CardJson(world, browser, *card));
    }
    return list;
}

// Where the detail's card is among the browser's lists.
Json CardPlace(const OnlinePortalView& browser, const VehicleAdView* card) {
    // Cards are matched by address, so another card for the same car is not a match. The index is
    // the N that the listing command takes: a match on the second card of the other list gives
    // "other" and 1, which "listing open other 1" presses. A card in neither list gives null.
    if (card == nullptr) return nullptr;
    for (const auto& [name, list] : {std::pair{"meeting", &browser.ScheduledVehicleAds()},
                                     std::pair{"other", &browser.OtherVehicleAds()}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].Get() == card) return {{"list", name}, {"index", i}};
        }
    }
    return nullptr;
}

Json DetailJson(const OnlinePortalView& browser, const OnlinePortal_CarDetailView& d) {
    const VehicleAdView* card = d.Card();
    Json alertButtons = Json::array();
    for (const auto& [name, button] : {std::pair{"close", &d._meetingAlert_closeButton},
                                       std::pair{"noThanks", &d._meetingAlert_noThanksButton},
                                       std::pair{"exitComputer", &d._meetingAlert_exitComputerButton},
                                       std::pair{"cancelMeeting", &d._meetingAlert_cancelMeetingButton},
                                       std::pair{"buyCoins", &d._meetingAlert_buyCoinsButton}}) {
        // Tests each button's own active switch, not its parents. Whether the alert itself is up
        // is settled separately by alertShown, which decides if this list is reported at all.
        if (button->Get() != nullptr && button->Get()->GetObject().IsActiveSelf())
            alertButtons.push_back(name);
    }
    // Stays null until the detail has an outcome to give. Kinds other than the three tested by
    // name are reported as noFreePoint, so a new kind needs its own branch here.
    Json outcome = nullptr;
    if (const OnlinePortalManager::ScheduleOutcome* o = d.LastOutcome()) {
        using Kind = OnlinePortalManager::ScheduleOutcome::Kind;
        outcome = {{"outcome", o->kind == Kind::Scheduled        ? "scheduled"
                               : o->kind == Kind::NotEnoughCoins ? "notEnoughCoins"
                               : o->kind == Kind::TwoMeetings    ? "twoMeetings"
                                                                 : "noFreePoint"},
                   {"meetingIndex", o->meetingIndex},
                   {"meetingPoint", o->meetingPointName},
                   {"stored", o->stored}};
    }
    // Gates the alert's title, description and buttons together, so a closed alert reads as two
    // nulls and an empty array and not as leftovers of its last showing.
    const bool alertShown = d.MeetingAlertShowing();
    return {{"shown", Shown(&d.GetObject())},
            {"card", CardPlace(browser, card)},
            {"vehicleRegistryIndex", card != nullptr ? Json(card->vehicleRegistryIndex) : Json(nullptr)},
            {"inspected", card != nullptr && card->vehicleInspected},
            {"texts",
             {{"name", TextOf(d._txt_name)},
              {"modelYear", TextOf(d._txt_modelYear)},
              {"mileage", TextOf(d._txt_mileage)},
              {"vehicleType", TextOf(d._txt_vehicleType)},
              {"price", TextOf(d._txt_price)},
              {"coinAmount", TextOf(d._txt_coinAmount)},
              {"damage", TextOf(d._txt_damagePercentage)},
              {"dirt", TextOf(d._txt_dirtyPercentage)},
              {"idealPrice", TextOf(d._txt_idealPrice)},
              {"marketPrice", TextOf(d._txt_marketPrice)},
              {"remainingTime", TextOf(d._txt_remainingTime)}}},
            {"lockShown", Shown(d._partsDetailLocked.Get())},
            {"priceRowShown", Shown(d._bottomLayerObject.Get())},
            {"inspectButtonShown", Shown(d._inspectButton.Get())},
            {"scheduleButton", Button(d._scheduleMeetingButton)},
            {"cancelButton", Button(d._btn_cancelMeeting)},
            {"alert",
             {{"shown", alertShown},
              {"title", alertShown ? TextOf(d._txt_meetingAlert_title) : Json(nullptr)},
              {"description", alertShown ? TextOf(d._txt_meetingAlert_description) : Json(nullptr)},
              {"buttons", alertShown ? alertButtons : Json::array()}}},
            {"waitingShown", d.SchedulingShown()},
            {"inspectionPopupShown", d.InspectionPopupShown()},
            {"lastSchedule", outcome}};
}

Json State(const engine::World& world) {
    const OnlinePortalView* browser = Browser();
    // With no browser the other keys are absent, not null, so a reader must check "open" first.
    if (browser == nullptr) return {{"open", false}};
    const OnlinePortal_CarDetailView* detail = DetailOf(*browser);
    return {{"open", true},
            {"sectionsSorted", browser->SectionsSorted()},
            {"meetingCards", Cards(world, *browser, browser->ScheduledVehicleAds())},
            {"otherCards", Cards(world, *browser, browser->OtherVehicleAds())},
            {"detail", detail != nullptr ? DetailJson(*browser, *detail) : Json(nullptr)}};
}

CommandResult Listing(const engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: listing open other|meeting N";
    if (args.size() != 3 || args[0] != "open" || (args[1] != "other" && args[1] != "meeting"))
        return CommandResult::Error(usage);
    OnlinePortalView* browser = Browser();
    if (browser == nullptr) return CommandResult::Error("the marketplace is not open");
    const auto& list = args[1] == "meeting" ? browser->ScheduledVehicleAds() : browser->OtherVehicleAds();
    // Must come before the parsing, because the upper bound is the size less one: three cards
    // allow 0 to 2, while an empty list would give -1.
    if (list.empty()) return CommandResult::Error("no " + args[1] + " cards");
    int number = 0;
    if (!engine::Console::ParseInt(args[2], 0, static_cast<int>(list.size()) - 1, &number))
        return CommandResult::Error("N must be a whole number from 0 to " + std::to_string(list.size() - 1) +
                                    ", not '" + engine::Console::Echo(args[2]) + "'");
    VehicleAdView* card = list[static_cast<std::size_t>(number)].Get();
    // The button is expected on the card's own object. A dead card and a card without a button end
    // in the same error.
    engine::UIButton* tap = card != nullptr ? card->GetObject().GetComponent<engine::UIButton>() : nullptr;
    if (tap == nullptr) return CommandResult::Error("card " + std::to_string(number) + " cannot be pressed");
    // Going through the button lets its own state decide: a refused click returns false and
    // becomes an error, with no detail reported.
    if (!tap->Click())
        return CommandResult::Error("card " + std::to_string(number) + " is not shown or not usable");
    // Looked up after the click, so the reply describes the detail as the click left it.
    const OnlinePortal_CarDetailView* detail = DetailOf(*browser);
    return CommandResult::Ok({{"card", CardJson(world, *browser, *card)},
                              {"detail", detail != nullptr ? DetailJson(*browser, *detail) : Json(nullptr)}});
}

}  // namespace

void ListingCommands::Register(engine::World& world, engine::Console& console) {
    // The handlers keep this plain pointer, so the world must outlive their registration in the
    // console.
    const engine::World* w = &world;
    console.AddCommand("listing", "listing open other|meeting N",
                       [w](const engine::Console::Args& args) { return Listing(*w, args); });
    console.AddStateSection("marketplace", [w] { return State(*w); });
}
