/*
 * Builds the full-screen page that shows one car listing, with its pictures, condition, prices,
 * meeting buttons and popups, and leaves it hidden inside the marketplace browser. Build creates
 * the OnlinePortal_CarDetailView first; the helpers then add widgets and store them in its fields,
 * mostly with empty texts for the view to fill. Clicks go from the buttons to the view's methods
 * through a checked reference. At the end the browser receives the page and a callback, which is
 * how a chosen ad card reaches ShowCarDetail.
 */
#include "Scene/ListingDetailBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/OnlinePortal_CarDetailView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/Enums.h"
#include "Scene/ConditionParts.h"
#include "Scene/PanelParts.h"
#include "Scene/SceneHooks.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/UIBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

using Detail = OnlinePortal_CarDetailView;
using ConditionParts::kDamage;
using ConditionParts::kDirt;
using PanelParts::Label;
using PanelParts::OnClick;

const glm::vec4 kBackground{0.09f, 0.10f, 0.12f, 1.0f};
const glm::vec4 kPictureBack{0.80f, 0.83f, 0.87f, 1.0f};
const glm::vec4 kTitleGrey{0.62f, 0.70f, 0.78f, 1.0f};
const glm::vec4 kPriceGreen{0.45f, 0.85f, 0.45f, 1.0f};
const glm::vec4 kPriceBox{0.16f, 0.17f, 0.21f, 1.0f};
const glm::vec4 kExpiry{0.96f, 0.78f, 0.01f, 1.0f};

// One picture slot: a box, the shadow offset behind, the picture; both see-through until filled.
void PictureSlot(engine::World& world, engine::SceneObject* parent, Detail& detail, int number,
                 glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* box = UIBuilder::MakePanel(world, parent, "Picture" + std::to_string(number),
                                                    {0.0f, 0.0f}, position, size, &kPictureBack);
    // The picture takes 94% of its box, so the pale back shows as a frame: a 780 x 440 box holds a
    // 733.2 x 413.6 picture.
    const glm::vec2 inner = size * 0.94f;
    // The shadow is created before the picture so that it lies beneath it, showing only where the
    // offset of 8 right and 10 down lets it out.
    engine::SceneObject* shadow = UIBuilder::MakePanel(world, box, "Shadow", {0.5f, 0.5f}, {8, 10}, inner);
    auto* shadowImage = shadow->AddComponent<engine::Image>();
    shadowImage->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    shadowImage->SetRaycastTarget(false);
    engine::SceneObject* picture = UIBuilder::MakePanel(world, box, "Vehicle", {0.5f, 0.5f}, {0, 0}, inner);
    auto* pictureImage = picture->AddComponent<engine::Image>();
    // White with zero opacity: raising the opacity alone brings the picture up in its own colours.
    pictureImage->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    pictureImage->SetRaycastTarget(false);
    // Both lists grow together, so picture and shadow of one slot share an index, which is its
    // number minus one. Calling this out of order would swap pictures.
    detail._allImages.emplace_back(pictureImage);
    detail._allShadows.emplace_back(shadowImage);
}

// Fills the middle of the page: the car diagram with an overlay for each body part, and the damage
// and dirt readings beside it.
void BuildCondition(engine::World& world, engine::SceneObject* root, Detail& detail) {
    const ConditionParts::CarParts parts = ConditionParts::BuildCarParts(world, root, {960, 470});
    detail._carParts = parts.panel;
    // Maps a part's index in the overlays to the view field for that part, so index 0 is the front
    // bumper and index 2 the bonnet. The order must match the one BuildCarParts uses, or damage
    // would show on the wrong part.
    engine::Ref<engine::SceneObject>* const slots[] = {
        &detail._img_frontBumper,    &detail._img_rearBumper,      &detail._img_bonnet,
        &detail._img_diggi,          &detail._img_frontLeftFender, &detail._img_frontRightFender,
        &detail._img_rearLeftFender, &detail._img_rearRightFender, &detail._img_frontLeftDoor,
        &detail._img_frontRightDoor, &detail._img_rearLeftDoor,    &detail._img_rearRightDoor};
    // The loop runs over the overlays and the table has twelve entries, so adding a part type
    // there needs a new entry here too.
    for (std::size_t type = 0; type < parts.overlays.size(); ++type) *slots[type] = parts.overlays[type];
    // The cover is kept apart from the overlays, so the view can hide or reveal the part details
    // as a whole.
    detail._partsDetailLocked = parts.cover;

    engine::SceneObject* condition =
        UIBuilder::MakePanel(world, root, "Condition", {0.0f, 0.0f}, {1290, 450}, {400, 240});
    Label(world, condition, "DamageTitle", {0.0f, 0.0f}, {90, 30}, {180, 45}, "Damage", 30)
        ->SetColor(kTitleGrey);
    detail._txt_damagePercentage =
        Label(world, condition, "DamagePercentage", {0.0f, 0.0f}, {320, 30}, {140, 45}, "", 33);
    // Bar returns the image that fills, and that is what the view keeps. The dirt group below
    // repeats this layout 110 units lower: titles at 30 and 140, bars at 75 and 185.
    detail._img_damageBarFilled = ConditionParts::Bar(world, condition, "DamageBar", {200, 75}, 300, kDamage);
    Label(world, condition, "DirtTitle", {0.0f, 0.0f}, {90, 140}, {180, 45}, "Dirt", 30)
        ->SetColor(kTitleGrey);
    detail._txt_dirtyPercentage =
        Label(world, condition, "DirtyPercentage", {0.0f, 0.0f}, {320, 140}, {140, 45}, "", 33);
    detail._img_dirtyBarFilled = ConditionParts::Bar(world, condition, "DirtyBar", {200, 185}, 300, kDirt);
}

// A price box: its title and value; the value's holder is the box that grows while it counts.
engine::UIText* PriceBox(engine::World& world, engine::SceneObject* row, const char* name, const char* title,
                         float x) {
    // The two boxes are placed at x 170 and 530, so with a width of 320 they stand 40 apart.
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, row, name, {0.0f, 0.5f}, {x, 0}, {320, 120}, &kPriceBox);
    Label(world, box, "Title", {0.5f, 0.0f}, {0, 30}, {300, 44}, title, 30)->SetColor(kTitleGrey);
    engine::UIText* value = Label(world, box, "Value", {0.5f, 0.0f}, {0, 82}, {300, 54}, "", 42);
    value->SetColor(kPriceGreen);
    // Only the value text is returned. The box can still be reached as the holder of that text, so
    // the box itself needs no field.
    return value;
}

// Builds one alert for every outcome of scheduling a meeting. All five buttons exist from the
// start, and the view picks the ones that suit the message.
void BuildMeetingAlert(engine::World& world, engine::SceneObject* root, Detail& detail) {
    engine::SceneObject* alert =
        UIBuilder::MakeFullPanel(world, root, "MeetingScheduleAlert", &PanelParts::kAlertDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, alert, "Box", {0.5f, 0.5f}, {0, 0}, {1040, 560}, &PanelParts::kCard);
    detail._txt_meetingAlert_title = Label(world, box, "Title", {0.5f, 0.0f}, {0, 90}, {980, 110}, "", 46);
    detail._txt_meetingAlert_description =
        Label(world, box, "Description", {0.5f, 0.0f}, {0, 250}, {960, 180}, "", 36);
    engine::Ref<Detail> ref = &detail;
    // One row for each button: object name, caption, horizontal place, and the view field that
    // will hold it. The field is a pointer to member, so the loop can fill a different field on
    // each pass.
    struct Entry {
        const char* name;
        const char* label;
        float x;
        engine::Ref<engine::UIButton> Detail::*slot;
    };
    // At most one button of each side shows at once.
    const Entry entries[] = {
        {"AlertClose", "Close", -240, &Detail::_meetingAlert_closeButton},
        {"AlertNoThanks", "No Thanks", -240, &Detail::_meetingAlert_noThanksButton},
        {"AlertExitComputer", "Exit Marketplace", 240, &Detail::_meetingAlert_exitComputerButton},
        {"AlertCancelMeeting", "Cancel Meeting", 240, &Detail::_meetingAlert_cancelMeetingButton},
        {"AlertBuyCoins", "Get Coins", 240, &Detail::_meetingAlert_buyCoinsButton},
    };
    for (const Entry& e : entries) {
        // The two sides are 480 apart and the buttons 420 wide, which leaves 60 between them.
        // Buttons on one side get the same spot, so two shown together would cover each other.
        engine::UIButton* button =
            UIBuilder::MakeButton(world, box, e.name, e.label, {0.5f, 1.0f}, {e.x, -85}, {420, 100});
        detail.*e.slot = button;
    }
    // The handlers can be attached only after the loop has filled the fields. Close and No Thanks
    // do the same thing; they use lambdas because the call needs an argument.
    detail._meetingAlert_closeButton->onClick.Subscribe([ref] {
        if (Detail* d = ref.Get()) d->CloseMeetingScheduleAlert(true);
    });
    detail._meetingAlert_noThanksButton->onClick.Subscribe([ref] {
        if (Detail* d = ref.Get()) d->CloseMeetingScheduleAlert(true);
    });
    OnClick(detail._meetingAlert_exitComputerButton.Get(), ref, &Detail::ExitComputer);
    OnClick(detail._meetingAlert_cancelMeetingButton.Get(), ref, &Detail::CancelMeeting);
    OnClick(detail._meetingAlert_buyCoinsButton.Get(), ref, &Detail::GetMoreCoins);
    // Hidden once complete; the view gets the whole alert as one object to switch on and off.
    alert->SetActive(false);
    detail._meetingScheduleAlert = alert;
}

// Creates the three overlays of the page: the meeting alert, the waiting notice and the inspection
// popup.
void BuildPopups(engine::World& world, engine::SceneObject* root, Detail& detail) {
    BuildMeetingAlert(world, root, detail);

    // The waiting notice has no buttons, so the player cannot dismiss it; the view has to hide it
    // again.
    engine::SceneObject* waiting =
        UIBuilder::MakeFullPanel(world, root, "SchedulingMeeting", &PanelParts::kAlertDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, waiting, "Box", {0.5f, 0.5f}, {0, 0}, {760, 200}, &PanelParts::kCard);
    Label(world, box, "Text", {0.5f, 0.5f}, {0, 0}, {700, 120}, ListingDetailBuilder::kWaitingText, 44);
    waiting->SetActive(false);
    detail._schedulingMeeting = waiting;

    engine::Ref<Detail> ref = &detail;
    const PanelParts::TicketAlert popup =
        PanelParts::BuildTicketAlert(world, *root, "InspectionPopup", "Inspect the car's condition",
                                     "Inspection tickets:", "Inspect", "Inspect");
    // The generic ticket popup becomes the inspection popup by adding this view to its panel and
    // passing on its parts.
    auto* view = popup.panel->AddComponent<InspectionAlertView>();
    view->_txt_inpectionTicketsAvailable = popup.tickets;
    view->_inspectWithTicketButton = &popup.withTicket->GetObject();
    view->_inspectWithAdButton = &popup.withAd->GetObject();
    // The ad button is stored twice, as an object just above and as a button here. Both refer to
    // the same widget, so replacing it means changing both.
    view->_btn_getMoreInpections = popup.withAd;
    // The popup and the page each have their own copy of this hook, and both need it set.
    view->showRewardedGrant = SceneHooks::RewardedGrant();
    // The popup's clicks go to the page's view and not to the popup's own, because the inspection
    // concerns the listing that the page is showing.
    OnClick(popup.withTicket, ref, &Detail::InspectCar);
    OnClick(popup.withAd, ref, &Detail::InspectWithAd);
    OnClick(popup.close, ref, &Detail::CloseInspectionPopup);
    detail._inspectionPopup = view;
}

}  // namespace

// Builds the page from top to bottom, fills every field of the view, and connects it to the
// browser last, when it is complete.
OnlinePortal_CarDetailView* ListingDetailBuilder::Build(engine::World& world,
                                                        engine::SceneObject& browserRoot,
                                                        OnlinePortalView& browser) {
    // A full-screen opaque panel, so the list of ads behind it is covered while the page is open.
    engine::SceneObject* root = UIBuilder::MakeFullPanel(world, &browserRoot, kDetailName, &kBackground);
    auto* detail = root->AddComponent<OnlinePortal_CarDetailView>();
    detail->showRewardedGrant = SceneHooks::RewardedGrant();
    // The handlers capture this reference and not the raw pointer, so a click that comes after the
    // view is gone can be ignored.
    engine::Ref<Detail> ref = detail;

    OnClick(UIBuilder::MakeButton(world, root, "Back", "Back", {0.0f, 0.0f}, {130, 70}, {200, 90}), ref,
            &Detail::BackButtonPressed);
    detail->_txt_name = Label(world, root, "Name", {0.0f, 0.0f}, {620, 70}, {760, 90}, "", 56);

    // The large picture must come first: the calls set the order of the view's picture lists, with
    // the two small ones at indexes 1 and 2.
    PictureSlot(world, root, *detail, 1, {430, 390}, {780, 440});
    PictureSlot(world, root, *detail, 2, {235, 780}, {380, 220});
    PictureSlot(world, root, *detail, 3, {625, 780}, {380, 220});

    detail->_txt_price = Label(world, root, "Price", {0.0f, 0.0f}, {1180, 180}, {640, 90}, "", 62);
    detail->_txt_price->SetColor(kPriceGreen);
    detail->_txt_modelYear = Label(world, root, "ModelYear", {0.0f, 0.0f}, {960, 270}, {200, 50}, "", 32);
    detail->_txt_mileage = Label(world, root, "Mileage", {0.0f, 0.0f}, {1180, 270}, {240, 50}, "", 32);
    detail->_txt_vehicleType =
        Label(world, root, "VehicleType", {0.0f, 0.0f}, {1400, 270}, {200, 50}, "", 32);
    for (engine::UIText* t :
         {detail->_txt_modelYear.Get(), detail->_txt_mileage.Get(), detail->_txt_vehicleType.Get()})
        t->SetColor(kTitleGrey);

    BuildCondition(world, root, *detail);
    engine::UIButton* inspect =
        UIBuilder::MakeButton(world, root, "Inspect", "Inspect", {0.0f, 0.0f}, {1290, 610}, {330, 80});
    // The view keeps the button's object, which lets it hide the button as a whole; the click is
    // attached separately below.
    detail->_inspectButton = &inspect->GetObject();
    OnClick(inspect, ref, &Detail::ShowInspectionPopup);

    engine::SceneObject* prices =
        UIBuilder::MakePanel(world, root, "Prices", {0.0f, 0.0f}, {1180, 720}, {700, 130});
    detail->_txt_idealPrice = PriceBox(world, prices, "IdealPrice", "Ideal price", 170);
    detail->_txt_marketPrice = PriceBox(world, prices, "MarketPrice", "Market price", 530);
    // The row is kept as a unit, so the two price boxes can be shown or hidden together.
    detail->_bottomLayerObject = prices;

    engine::UIButton* schedule = UIBuilder::MakeButton(world, root, "ScheduleMeeting", "Schedule Meeting",
                                                       {0.0f, 0.0f}, {1180, 880}, {640, 110});
    // The caption normally spans the button. Taking 130 units off its right side keeps the words
    // clear of the coin and the amount placed there.
    if (engine::SceneObject* label = schedule->GetObject().Find("Label"))
        label->GetComponent<engine::UIRect>()->Stretch({0.0f, 0.0f}, {130.0f, 0.0f});
    engine::SceneObject* coin =
        UIBuilder::MakePanel(world, &schedule->GetObject(), "Coin", {1.0f, 0.5f}, {-120, 0}, {48, 48});
    auto* coinImage = coin->AddComponent<engine::Image>();
    coinImage->SetSprite(UIBuilder::GameSprites()->Find("Coin"));
    // The coin lies on the button, so it must not catch the tap itself.
    coinImage->SetRaycastTarget(false);
    detail->_txt_coinAmount =
        Label(world, &schedule->GetObject(), "CoinAmount", {1.0f, 0.5f}, {-55, 0}, {80, 60}, "", 38);
    detail->_scheduleMeetingButton = schedule;
    OnClick(schedule, ref, &Detail::ScheduleMeeting);

    engine::UIButton* cancel = UIBuilder::MakeButton(world, root, "CancelMeeting", "Cancel Meeting",
                                                     {0.0f, 0.0f}, {1180, 880}, {560, 110});
    // Cancel shares the position of Schedule Meeting, so it starts hidden and should be shown only
    // in its place. The remaining time sits just below, at y 975 against 880.
    cancel->GetObject().SetActive(false);
    detail->_btn_cancelMeeting = cancel;
    OnClick(cancel, ref, &Detail::CancelMeeting);
    detail->_txt_remainingTime =
        Label(world, root, "RemainingTime", {0.0f, 0.0f}, {1180, 975}, {560, 56}, "", 36);
    detail->_txt_remainingTime->SetColor(kExpiry);

    // The computer's own exit button stays in sight above the detail; the detail adds none.

    BuildPopups(world, root, *detail);
    // The page stays hidden until a listing is opened.
    root->SetActive(false);

    // The browser gets the page as an object, enough to show or hide it, and the callback below
    // for opening a listing.
    browser._onlinePortal_CarDetailView = root;
    // The callback lets the browser open a listing without knowing the detail view's type. It does
    // nothing if the view no longer exists.
    browser.showListingDetail = [ref](VehicleAdView& card) {
        if (Detail* d = ref.Get()) d->ShowCarDetail(card);
    };
    return detail;
}
