/*
 * Builds the two panels with which the player sells cars in the browser: the list of posted ads
 * and the editor for a new or opened ad. Build creates both panels under the browser's root, hands
 * each view the widgets it drives, links the two views to each other and leaves both hidden.
 * Clicks reach the views through references that are resolved when the click happens, so the
 * widgets do not depend on a view still being there. The editor gets the photo studio through
 * callbacks as well. Car buttons come from a template that RegisterTemplates adds to the world
 * under a fixed name.
 */
#include "Scene/OwnAdsBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"
#include "Computer/OnlinePortal/UserAdsView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/Enums.h"
#include "General/ReferenceManager.h"
#include "Other/PhotoCaptureManager.h"
#include "Scene/ComputerPanels.h"
#include "Scene/PanelParts.h"
#include "Scene/SceneHooks.h"
#include "UI/UIBuilder.h"
#include "Vehicle/Vehicle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using PanelParts::kAlertDim;
using PanelParts::Label;

const glm::vec4 kBackground{0.09f, 0.10f, 0.12f, 1.0f};
const glm::vec4 kSection{0.14f, 0.15f, 0.19f, 1.0f};
const glm::vec4 kSlot{0.22f, 0.24f, 0.29f, 1.0f};
const glm::vec4 kAlertBox{0.12f, 0.13f, 0.16f, 0.98f};
const glm::vec4 kTrack{0.25f, 0.27f, 0.32f, 1.0f};
const glm::vec4 kFill{0.30f, 0.75f, 0.35f, 1.0f};
const glm::vec4 kKnob{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kDamage{0.85f, 0.25f, 0.20f, 1.0f};
const glm::vec4 kDirt{0.62f, 0.45f, 0.25f, 1.0f};
const glm::vec4 kPart{0.30f, 0.33f, 0.40f, 1.0f};
// The alpha of 0.9 lets a little of the part's base colour show through the red.
const glm::vec4 kPartDamaged{0.85f, 0.25f, 0.20f, 0.9f};
const glm::vec4 kCheck{0.20f, 0.70f, 0.30f, 1.0f};
const glm::vec4 kRingBack{0.25f, 0.27f, 0.32f, 1.0f};
const glm::vec4 kHand{1.0f, 0.85f, 0.3f, 1.0f};
const glm::vec4 kTitleGrey{0.70f, 0.74f, 0.80f, 1.0f};

// The grid gives this size to the cards it lays out, and the number of cards in a row follows from
// it; see the content's width in BuildUserAds.
constexpr glm::vec2 kCardSize{420.0f, 360.0f};

// The part overlays as a plan of the car seen from above.
struct PartPlace {
    // Also serves as the index into the editor's overlay list, so a type may have one row here.
    VehiclePartType type;
    const char* name;
    // Offset of the part's centre from the plan's centre; y grows downwards, which puts the front
    // bumper, at -185, at the top.
    glm::vec2 position;
    glm::vec2 size;
};
// The places must stay inside the 260 x 420 plan that BuildCondition makes. The front bumper
// reaches 185 + 15 = 200 of the 210 units above the centre, and a door 95 + 30 = 125 of the 130 to
// the side.
constexpr PartPlace kParts[] = {
    {VehiclePartType::FrontBumper, "FrontBumper", {0, -185}, {180, 30}},
    {VehiclePartType::RearBumper, "RearBumper", {0, 185}, {180, 30}},
    {VehiclePartType::Bonnet, "Bonnet", {0, -130}, {120, 70}},
    {VehiclePartType::Digi, "Digi", {0, 130}, {120, 70}},
    {VehiclePartType::FrontLeftFender, "FrontLeftFender", {-95, -130}, {60, 70}},
    {VehiclePartType::FrontRightFender, "FrontRightFender", {95, -130}, {60, 70}},
    {VehiclePartType::RearLeftFender, "RearLeftFender", {-95, 130}, {60, 70}},
    {VehiclePartType::RearRightFender, "RearRightFender", {95, 130}, {60, 70}},
    {VehiclePartType::FrontLeftDoor, "FrontLeftDoor", {-95, -40}, {60, 80}},
    {VehiclePartType::FrontRightDoor, "FrontRightDoor", {95, -40}, {60, 80}},
    {VehiclePartType::RearLeftDoor, "RearLeftDoor", {-95, 45}, {60, 80}},
    {VehiclePartType::RearRightDoor, "RearRightDoor", {95, 45}, {60, 80}},
};

// Adds a choice of alignment to PanelParts' Label; callers that pass none get centred text.
engine::UIText* Text(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                     engine::UIAlignment alignment = engine::UIAlignment::Center) {
    engine::UIText* label = Label(world, parent, name, anchor, position, size, text, fontSize);
    label->SetAlignment(alignment);
    return label;
}

// Connects a button to a view's method that takes a bool, with the bool fixed now. The view is
// held by reference and looked up at the click, so a click after it is gone does nothing. Methods
// without a parameter don't fit this signature and are subscribed with their own lambdas.
template <class T>
void Bind(engine::UIButton* button, engine::Ref<T> target, void (T::*action)(bool), bool argument) {
    button->onClick.Subscribe([target, action, argument] {
        if (T* t = target.Get()) (t->*action)(argument);
    });
}

// Makes a track with a fill that grows from the left, and returns the fill's image so that the
// editor can set the amount. An amount of 0.25 covers 90 of the track's 360 units; it starts at 0.
engine::Image* Bar(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 position,
                   const glm::vec4& color) {
    engine::SceneObject* track =
        UIBuilder::MakePanel(world, parent, name, {0.0f, 0.0f}, position, {360, 26}, &kTrack);
    engine::SceneObject* filled = UIBuilder::MakeFullPanel(world, track, "Filled", &color);
    auto* image = filled->GetComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(engine::Image::FillOrigin::Left);
    image->SetFillAmount(0.0f);
    return image;
}

// Makes a hidden alert whose dimmed backdrop covers the whole parent. The caller gets the inner
// box through `box` to put its buttons in, and the returned backdrop is what must be switched on
// or off.
engine::SceneObject* Popup(engine::World& world, engine::SceneObject* parent, const char* name,
                           const std::string& message, engine::SceneObject** box) {
    engine::SceneObject* popup = UIBuilder::MakeFullPanel(world, parent, name, &kAlertDim);
    *box = UIBuilder::MakePanel(world, popup, "Box", {0.5f, 0.5f}, {0, 0}, {840, 420}, &kAlertBox);
    // The message takes heights 30 to 230 of the 420 box, which leaves the lower part free for the
    // callers' buttons.
    Text(world, *box, "Message", {0.5f, 0.0f}, {0, 130}, {780, 200}, message, 42);
    popup->SetActive(false);
    return popup;
}

void BuildUserAds(engine::World& world, engine::SceneObject& panel, UserAdsView& ads) {
    engine::Ref<UserAdsView> ref = &ads;
    Text(world, &panel, "Title", {0.0f, 0.0f}, {380, 70}, {700, 90}, "My Ads", 58, engine::UIAlignment::Left);
    engine::UIButton* create = UIBuilder::MakeButton(world, &panel, "CreateNewAd", "Create New Ad",
                                                     {1.0f, 0.0f}, {-640, 70}, {360, 90});
    Bind(create, ref, &UserAdsView::CreateNewOnlineAd, true);
    ads._createNewAdButton = create;
    // The button's own object doubles as the panel, so hiding the panel hides the button.
    ads._createAdPanel = &create->GetObject();
    engine::UIButton* back =
        UIBuilder::MakeButton(world, &panel, "Back", "Back", {1.0f, 0.0f}, {-330, 70}, {200, 90});
    Bind(back, ref, &UserAdsView::BackButtonPressed, true);

    engine::SceneObject* scrollArea = world.CreateObject("Ads", &panel);
    // The 140 units left free at the top hold the title row, which ends at 70 + 45 = 115.
    scrollArea->AddComponent<engine::UIRect>()->Stretch({0.0f, 140.0f}, {0.0f, 0.0f});
    // The image is there to give the mask its shape; it is transparent and not shown, so the
    // panel's background stays visible.
    scrollArea->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    scrollArea->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto* scroll = scrollArea->AddComponent<engine::ScrollView>();
    engine::SceneObject* content = world.CreateObject("Content", scrollArea);
    auto* rect = content->AddComponent<engine::UIRect>();
    // Three cards fit this width: 3 x 420 + 2 x 30 between them + 60 at the sides = 1380. A fourth
    // would need 1830.
    rect->Place({0.0f, 0.0f}, {0, 0}, {1500, 400});
    // With the pivot in the top left corner, the content keeps its top edge when its size changes.
    rect->SetPivot({0.0f, 0.0f});
    scroll->SetContent(rect);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kCardSize);
    grid->SetSpacing({30.0f, 30.0f});
    // The 70 at the top keeps the first row of cards clear of the header, which ends at 8 + 56 =
    // 64.
    grid->SetPadding({30.0f, 30.0f, 70.0f, 20.0f});
    engine::SceneObject* header = world.CreateObject("Title", content);
    header->AddComponent<engine::UIRect>()->Place({0.0f, 0.0f}, {30, 8}, {900, 56});
    header->GetComponent<engine::UIRect>()->SetPivot({0.0f, 0.0f});
    // The header is a child of the grid's object, so without this it would take the first cell and
    // push the cards on by one.
    header->AddComponent<engine::UILayoutElement>()->SetIgnoreLayout(true);
    UIBuilder::MakeText(world, header, "Text", "Your cars on sale", 44)
        ->SetAlignment(engine::UIAlignment::Left);
    ads._mainContnet = grid;

    engine::SceneObject* box = nullptr;
    // The popup hangs on the panel, not on the scrolled content, so it stays in place and covers
    // the whole view.
    engine::SceneObject* popup = Popup(world, &panel, "DeleteAdPopup", OwnAdsBuilder::kDeleteAdText, &box);
    engine::UIButton* remove =
        UIBuilder::MakeButton(world, box, "Delete", "Delete", {0.5f, 1.0f}, {-170, -75}, {280, 96});
    remove->onClick.Subscribe([ref] {
        if (UserAdsView* v = ref.Get()) v->DeleteAdButtonClicked();
    });
    engine::UIButton* cancel =
        UIBuilder::MakeButton(world, box, "Cancel", "Cancel", {0.5f, 1.0f}, {170, -75}, {280, 96});
    Bind(cancel, ref, &UserAdsView::CloseDeleteAdAlert, true);
    ads._deletePostedAdPopup = popup;
}

// Builds the list of cars to choose from and the line that names the chosen one. Both start hidden
// and overlap on the panel (heights 170 to 1030 and 150 to 230), so they are meant to be read one
// at a time.
void BuildCarChoice(engine::World& world, engine::SceneObject& panel, OnlinePortal_CreateNewAd& editor) {
    engine::SceneObject* list =
        UIBuilder::MakePanel(world, &panel, "SelectCar", {0.0f, 0.0f}, {420, 600}, {720, 860}, &kSection);
    // The list's own background is the mask's graphic, so it has to stay visible here, unlike in
    // the ads list.
    list->AddComponent<engine::Mask>()->SetShowMaskGraphic(true);
    auto* scroll = list->AddComponent<engine::ScrollView>();
    engine::SceneObject* content = world.CreateObject("Content", list);
    auto* contentRect = content->AddComponent<engine::UIRect>();
    // Anchored to both sides of the top edge, the content takes the list's width, and its size
    // delta of 0 adds nothing to that. The 860 is just a starting height, as the layout fits the
    // height to the buttons.
    contentRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    contentRect->SetPivot({0.5f, 0.0f});
    contentRect->SetSizeDelta({0.0f, 860.0f});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(16.0f);
    layout->SetPadding({0.0f, 0.0f, 24.0f, 24.0f});
    layout->SetChildAlignment(engine::UIAlignment::Top);
    layout->SetFitContent(false, true);
    scroll->SetContent(contentRect);
    engine::UIButton* sample =
        UIBuilder::MakeButton(world, content, "CarButtonSample", "", {0.5f, 0.0f}, {0, 60}, {660, 100});
    // The sample sits among the real buttons, so it stays inactive to keep an empty one from
    // showing.
    sample->GetObject().SetActive(false);
    editor._selectCarObject = list;
    editor._selectCarScroll = scroll;
    editor._selectCarObject_rectForOnBoarding = list;
    editor._btn_selectCarField_sample = sample;
    // This is a name, not an object: RegisterTemplates must have registered it in the same world
    // before a button can be made from it.
    editor.carButtonTemplate = OwnAdsBuilder::kCarButtonTemplate;
    list->SetActive(false);

    engine::SceneObject* chosen =
        UIBuilder::MakePanel(world, &panel, "SelectedCar", {0.0f, 0.0f}, {420, 190}, {720, 80});
    editor._txt_selectedCarName =
        Text(world, chosen, "Name", {0.5f, 0.5f}, {0, 0}, {720, 80}, "", 48, engine::UIAlignment::Left);
    editor._selectedCarObject = chosen;
    chosen->SetActive(false);
}

// Builds the damage and dirt bars, the plan of the car's parts and the total cost. These lie in
// the same area as the car list, so the list has to be hidden while they show.
void BuildCondition(engine::World& world, engine::SceneObject& panel, OnlinePortal_CreateNewAd& editor) {
    engine::SceneObject* condition =
        UIBuilder::MakePanel(world, &panel, "Condition", {0.0f, 0.0f}, {420, 500}, {720, 500}, &kSection);
    Text(world, condition, "DamageTitle", {0.0f, 0.0f}, {120, 50}, {200, 44}, "Damage", 32,
         engine::UIAlignment::Left);
    editor._txt_damagePercentage = Text(world, condition, "DamagePercentage", {0.0f, 0.0f}, {340, 50},
                                        {140, 44}, "0%", 32, engine::UIAlignment::Right);
    editor._img_damageBarFilled = Bar(world, condition, "DamageBar", {220, 95}, kDamage);
    Text(world, condition, "DirtTitle", {0.0f, 0.0f}, {120, 160}, {200, 44}, "Dirt", 32,
         engine::UIAlignment::Left);
    editor._txt_dirtyPercentage = Text(world, condition, "DirtPercentage", {0.0f, 0.0f}, {340, 160},
                                       {140, 44}, "0%", 32, engine::UIAlignment::Right);
    editor._img_dirtyBarFilled = Bar(world, condition, "DirtBar", {220, 205}, kDirt);
    // No colour is passed, so the plan is a bare frame for the parts and the section's background
    // shows between them.
    engine::SceneObject* plan =
        UIBuilder::MakePanel(world, condition, "CarParts", {1.0f, 0.5f}, {-160, 0}, {260, 420});
    // Sized by the table and indexed by part type, so the types must run from 0 to 11 without
    // gaps. A new type needs a row in kParts, or its index would fall outside the list.
    editor._partOverlays.resize(std::size(kParts));
    for (const PartPlace& part : kParts) {
        engine::SceneObject* base =
            UIBuilder::MakePanel(world, plan, part.name, {0.5f, 0.5f}, part.position, part.size, &kPart);
        // The plain base stays visible and the red overlay lies on top of it, so marking a part as
        // damaged means switching one object on.
        engine::SceneObject* overlay = UIBuilder::MakeFullPanel(world, base, "Damaged", &kPartDamaged);
        overlay->SetActive(false);
        editor._partOverlays[static_cast<std::size_t>(part.type)] = overlay;
    }
    editor._carPhysicalCondition = condition;
    condition->SetActive(false);

    engine::SceneObject* cost =
        UIBuilder::MakePanel(world, &panel, "PriceLayer", {0.0f, 0.0f}, {420, 820}, {720, 100}, &kSection);
    Text(world, cost, "TotalCostTitle", {0.0f, 0.5f}, {170, 0}, {300, 60}, "Total cost", 36,
         engine::UIAlignment::Left);
    editor._txt_totalCost = Text(world, cost, "TotalCost", {1.0f, 0.5f}, {-170, 0}, {300, 60}, "", 40,
                                 engine::UIAlignment::Right);
    editor._priceLayer = cost;
    cost->SetActive(false);
}

// Builds the section with the ad's uploaded photos and the picker that opens over the editor.
// Pictures are handed over in slot order, so an index in the editor's lists is the slot's number.
void BuildPhotos(engine::World& world, engine::SceneObject& panel, OnlinePortal_CreateNewAd& editor) {
    engine::Ref<OnlinePortal_CreateNewAd> ref = &editor;
    engine::SceneObject* photos =
        UIBuilder::MakePanel(world, &panel, "Photos", {0.0f, 0.0f}, {1160, 370}, {700, 440}, &kSection);
    for (int i = 0; i < OwnAdsBuilder::kUploadedSlots; ++i) {
        // Two columns, filled row by row: slot 3 has column 1 and row 1, so it lands at x 165, y
        // 275. A third row would be centred at y 450, below the 440 panel.
        const glm::vec2 at{-165.0f + 330.0f * static_cast<float>(i % 2),
                           100.0f + 175.0f * static_cast<float>(i / 2)};
        engine::SceneObject* slot = UIBuilder::MakePanel(
            world, photos, ("Uploaded" + std::to_string(i)).c_str(), {0.5f, 0.0f}, at, {310, 160}, &kSlot);
        engine::SceneObject* picture =
            UIBuilder::MakePanel(world, slot, "Picture", {0.5f, 0.5f}, {0, 0}, {300, 150});
        // The picture's panel was made without a colour and has no image yet, so one is added.
        // Panels made with a colour already carry theirs, and the code fetches it with
        // GetComponent instead.
        auto* image = picture->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        editor._uploadedImages.emplace_back(image);
        // The slot is hidden, not the picture, so the picture's parent has to be switched on for a
        // photo to appear.
        slot->SetActive(false);
    }
    engine::UIButton* add =
        UIBuilder::MakeButton(world, photos, "AddImages", "Add Photos", {0.5f, 1.0f}, {0, -55}, {320, 80});
    Bind(add, ref, &OnlinePortal_CreateNewAd::SelectImages, true);
    editor._btn_addImages = add;
    editor._addImagesButton_rectForOnBoarding = &add->GetObject();
    editor._allImagesObject = photos;
    photos->SetActive(false);

    // The picker hangs on the editor's panel, not on the photo section, so it can cover the whole
    // editor and is shown and hidden apart from that section.
    engine::SceneObject* picker = UIBuilder::MakeFullPanel(world, &panel, "SelectImages", &kAlertDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, picker, "Box", {0.5f, 0.5f}, {0, 0}, {1280, 880}, &kAlertBox);
    editor._txt_selectImagesTitle =
        Text(world, box, "Title", {0.5f, 0.0f}, {0, 60}, {900, 70}, "Select 0/4 Photos", 46);
    for (int i = 0; i < OwnAdsBuilder::kPickerSlots; ++i) {
        // Three columns here: slot 5 has column 2 and row 1, so it lands at x 400, y 500. Two rows
        // fit; a third would span heights 635 to 865 and run into the buttons, which start at 762.
        const glm::vec2 at{-400.0f + 400.0f * static_cast<float>(i % 3),
                           250.0f + 250.0f * static_cast<float>(i / 3)};
        engine::SceneObject* slot = UIBuilder::MakePanel(world, box, ("Photo" + std::to_string(i)).c_str(),
                                                         {0.5f, 0.0f}, at, {370, 230}, &kSlot);
        // The toggle sits on the slot itself, so the whole slot can be clicked, not just the
        // checkmark.
        auto* toggle = slot->AddComponent<engine::UIToggle>();
        engine::SceneObject* picture =
            UIBuilder::MakePanel(world, slot, "Picture", {0.5f, 0.5f}, {0, 0}, {350, 210});
        auto* image = picture->AddComponent<engine::Image>();
        // The picture covers most of the slot; if it caught the pointer, clicks would not reach
        // the toggle beneath. The same goes for the checkmark below.
        image->SetRaycastTarget(false);
        engine::SceneObject* check =
            UIBuilder::MakePanel(world, slot, "Checkmark", {1.0f, 0.0f}, {-30, 30}, {44, 44}, &kCheck);
        check->GetComponent<engine::Image>()->SetRaycastTarget(false);
        toggle->SetCheckmark(check->GetComponent<engine::Image>());
        // The images and the toggles are parallel lists: both must get their entry in the same
        // pass, or a ticked toggle would stand for another slot's photo.
        editor._allImages.emplace_back(image);
        editor._allImageToggles.emplace_back(toggle);
        slot->SetActive(false);
    }
    // The notice lies across the slots, at heights 300 to 460, so it suits a picker whose slots
    // are hidden.
    engine::SceneObject* none =
        UIBuilder::MakePanel(world, box, "NoImages", {0.5f, 0.0f}, {0, 380}, {1000, 160});
    Text(world, none, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 160}, OwnAdsBuilder::kNoImagesText, 40);
    editor._noImagesTakenTextObject = none;
    engine::UIButton* upload =
        UIBuilder::MakeButton(world, box, "Upload", "Upload", {0.5f, 1.0f}, {380, -70}, {300, 96});
    upload->onClick.Subscribe([ref] {
        if (OnlinePortal_CreateNewAd* e = ref.Get()) e->UploadSelectedImages();
    });
    engine::UIButton* take =
        UIBuilder::MakeButton(world, box, "TakePhotos", "Take Photos", {0.5f, 1.0f}, {0, -70}, {340, 96});
    take->onClick.Subscribe([ref] {
        if (OnlinePortal_CreateNewAd* e = ref.Get()) e->TakePhotos();
    });
    engine::UIButton* close =
        UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {-380, -70}, {260, 96});
    Bind(close, ref, &OnlinePortal_CreateNewAd::ClosePhotosPanel, true);
    editor._btn_uploadImages = upload;
    editor._btn_takePhotos = take;
    editor._btn_close = close;
    editor._selectImagesObject = picker;
    picker->SetActive(false);
}

// Builds the price section with its slider, profit and sell chance, the post button, and the alert
// about coins. The section fills heights 620 to 1020, right below the photos, which end at 590.
void BuildPrice(engine::World& world, engine::SceneObject& panel, OnlinePortal_CreateNewAd& editor) {
    engine::Ref<OnlinePortal_CreateNewAd> ref = &editor;
    engine::SceneObject* price =
        UIBuilder::MakePanel(world, &panel, "SetSalePrice", {0.0f, 0.0f}, {1160, 820}, {700, 400}, &kSection);
    Text(world, price, "PriceTitle", {0.0f, 0.0f}, {150, 45}, {260, 50}, "Asking price", 32,
         engine::UIAlignment::Left);
    editor._txt_price =
        Text(world, price, "Price", {0.0f, 0.0f}, {470, 45}, {360, 60}, "", 44, engine::UIAlignment::Right);

    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, price, "PriceSlider", {0.5f, 0.0f}, {0, 120}, {620, 30}, &kTrack);
    engine::SceneObject* fillArea = UIBuilder::MakeFullPanel(world, bar, "FillArea");
    engine::SceneObject* fill = UIBuilder::MakeFullPanel(world, fillArea, "Fill", &kFill);
    // Neither the fill nor the handle catches the pointer, so a drag goes to the bar, which
    // carries the slider.
    fill->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::SceneObject* handle =
        UIBuilder::MakePanel(world, bar, "Handle", {0.5f, 0.5f}, {0, 0}, {44, 60}, &kKnob);
    handle->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::UISlider>();
    // The slider moves these two rects itself, so their own placement only matters until it first
    // updates them.
    slider->SetFillRect(fill->GetComponent<engine::UIRect>());
    slider->SetHandleRect(handle->GetComponent<engine::UIRect>());
    // Whole steps mean that OnPriceChange gets prices without fractions, though its parameter is a
    // float.
    slider->wholeNumbers = true;
    slider->onValueChanged.AddListener([ref](float value) {
        if (OnlinePortal_CreateNewAd* e = ref.Get()) e->OnPriceChange(value);
    });
    editor._slider_price = slider;
    engine::SceneObject* hand =
        UIBuilder::MakePanel(world, bar, "Hand", {0.0f, 0.5f}, {0, 45}, {40, 50}, &kHand);
    // The hand lies near the track, so it must not catch the pointer, or it would block the very
    // drag it points at.
    hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
    hand->SetActive(false);
    editor._onBoardingHandle = hand;

    Text(world, price, "ProfitTitle", {0.0f, 0.0f}, {150, 200}, {260, 44}, "Profit", 30,
         engine::UIAlignment::Left)
        ->SetColor(kTitleGrey);
    editor._txt_profit =
        Text(world, price, "Profit", {0.0f, 0.0f}, {150, 245}, {260, 50}, "", 38, engine::UIAlignment::Left);
    engine::SceneObject* ring =
        UIBuilder::MakePanel(world, price, "SellChance", {1.0f, 0.0f}, {-150, 230}, {150, 150}, &kRingBack);
    engine::SceneObject* green = UIBuilder::MakeFullPanel(world, ring, "GreenRing", &kFill);
    auto* greenImage = green->GetComponent<engine::Image>();
    // A radial fill turns the square image's amount into a share of the circle: 0.5 covers half of
    // it, with the grey ring behind showing the rest.
    greenImage->SetType(engine::Image::Type::Filled);
    greenImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    greenImage->SetRaycastTarget(false);
    editor._img_sellChanceOuterGreenRing = greenImage;
    editor._txt_sellChance = Text(world, ring, "Chance", {0.5f, 0.5f}, {0, 0}, {140, 60}, "", 40);
    Text(world, price, "ChanceTitle", {1.0f, 0.0f}, {-330, 230}, {200, 44}, "Sell chance", 28,
         engine::UIAlignment::Right)
        ->SetColor(kTitleGrey);

    engine::UIButton* post =
        UIBuilder::MakeButton(world, price, "PostAd", "Post Ad", {0.5f, 1.0f}, {0, -55}, {380, 86});
    // This relies on MakeButton naming its caption "Label"; the result is used unchecked, so a
    // rename there must be followed here.
    engine::UIText* caption = post->GetObject().Find("Label")->GetComponent<engine::UIText>();
    // Rich text and the sprite asset go together: they let the title that the editor writes
    // contain inline sprites.
    caption->SetRichText(true);
    caption->SetSpriteAsset(UIBuilder::GameSprites());
    post->onClick.Subscribe([ref] {
        if (OnlinePortal_CreateNewAd* e = ref.Get()) e->PostAd();
    });
    editor._btn_postAd = post;
    editor._txt_postAdButtonTitle = caption;
    editor._setSalePriceObject = price;
    price->SetActive(false);

    engine::SceneObject* box = nullptr;
    // The alert's parent is the editor's panel, not the price section, so it dims the whole editor
    // and does not vanish when the section is hidden.
    engine::SceneObject* coins = Popup(world, &panel, "CoinAlert", OwnAdsBuilder::kCoinAlertText, &box);
    engine::UIButton* more =
        UIBuilder::MakeButton(world, box, "GetCoins", "Get Coins", {0.5f, 1.0f}, {-170, -75}, {300, 96});
    more->onClick.Subscribe([ref] {
        if (OnlinePortal_CreateNewAd* e = ref.Get()) e->GetMoreCoins();
    });
    engine::UIButton* close =
        UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {170, -75}, {280, 96});
    Bind(close, ref, &OnlinePortal_CreateNewAd::CloseCoinAlert, true);
    editor._coinAlert = coins;
}

// Puts the title and the back button on the panel and adds the four groups of widgets, each of
// which fills its own fields of the editor. Title and back button are not handed a hidden state,
// so they show whenever the panel does.
void BuildEditor(engine::World& world, engine::SceneObject& panel, OnlinePortal_CreateNewAd& editor) {
    editor._txt_mainTitle = Text(world, &panel, "Title", {0.0f, 0.0f}, {420, 80}, {760, 90},
                                 OnlinePortal_CreateNewAd::kNewAdTitle, 58, engine::UIAlignment::Left);
    engine::UIButton* back =
        UIBuilder::MakeButton(world, &panel, "Back", "Back", {1.0f, 0.0f}, {-330, 70}, {200, 90});
    // The reference is spelled out because Bind deduces its type from a Ref; a plain pointer to
    // the editor would not compile.
    Bind(back, engine::Ref<OnlinePortal_CreateNewAd>(&editor), &OnlinePortal_CreateNewAd::ClosePanel, true);
    BuildCarChoice(world, panel, editor);
    BuildCondition(world, panel, editor);
    BuildPhotos(world, panel, editor);
    BuildPrice(world, panel, editor);
}

}  // namespace

// Registers the recipe for one car button; it runs on a fresh root object for each button made.
// The label starts empty, and whoever makes the button fills it in.
void OwnAdsBuilder::RegisterTemplates(engine::World& world) {
    // The recipe outlives this call, so it keeps a pointer to the world. That pointer stays good
    // because the recipe is kept by the same world.
    engine::World* w = &world;
    world.RegisterTemplate(kCarButtonTemplate, [w](engine::SceneObject& root) {
        // The same place and size as the sample button in BuildCarChoice, so the two should be
        // changed together.
        root.AddComponent<engine::UIRect>()->Place({0.5f, 0.0f}, {0, 60}, {660, 100});
        root.AddComponent<engine::Image>()->SetColor(glm::vec4(0.16f, 0.42f, 0.86f, 1.0f));
        root.AddComponent<engine::UIButton>();
        UIBuilder::MakeText(*w, &root, "Label", "", 40);
    });
}

// Needs a browser whose object already exists, as both panels become its children. Calling it
// twice would add a second pair of panels and point the browser at the newer one.
void OwnAdsBuilder::Build(engine::World& world, OnlinePortalView& browser) {
    engine::SceneObject& root = browser.GetObject();
    engine::SceneObject* adsPanel = UIBuilder::MakeFullPanel(world, &root, "UserAds", &kBackground);
    auto* ads = adsPanel->AddComponent<UserAdsView>();
    ads->_vehicleAdView_sample = ComputerPanels::kCardTemplate;
    ads->browser = &browser;
    // The editor does not exist yet at this point. That does no harm, since the list's buttons
    // call the list view, which gets its link to the editor a few lines below.
    BuildUserAds(world, *adsPanel, *ads);

    engine::SceneObject* editorPanel = UIBuilder::MakeFullPanel(world, &root, "CreateNewAd", &kBackground);
    auto* editor = editorPanel->AddComponent<OnlinePortal_CreateNewAd>();
    editor->userAdsView = ads;
    editor->showRewardedGrant = SceneHooks::RewardedGrant();
    BuildEditor(world, *editorPanel, *editor);
    // With this the link runs both ways: the list can open the editor, and the editor can reach
    // the list.
    ads->_onlinePortal_CreateNewAd = editor;
    ConnectPhotoStudio(*editor);

    // The panels are hidden once their contents are complete; until the browser or a view switches
    // one on, neither shows.
    adsPanel->SetActive(false);
    editorPanel->SetActive(false);
    // The browser keeps the panel's object here, not the view component on it, so this is what it
    // can switch on and off.
    browser._userAdsView = adsPanel;
    engine::Ref<UserAdsView> ref = ads;
    // Passes a card from the browser on to the list view, which opens the ad; if the view is gone,
    // the call does nothing.
    browser.openOwnAdEditor = [ref](VehicleAdView& card) {
        if (UserAdsView* v = ref.Get()) v->OpenOwnAd(card);
    };
}

// Gives the editor four callbacks into the photo studio, each with a plain answer for when there
// is no studio, so the editor needs no check of its own.
void OwnAdsBuilder::ConnectPhotoStudio(OnlinePortal_CreateNewAd& editor) {
    // The studio is looked up at each call: the editor is made and destroyed with the browser.
    auto studio = []() -> PhotoCaptureManager* {
        const ReferenceManager* refs = ReferenceManager::Instance();
        return refs ? refs->photoCaptureManager.Get() : nullptr;
    };
    editor.studio.setupCar = [studio](Vehicle& vehicle) {
        PhotoCaptureManager* s = studio();
        // A missing studio and a car that could not be set up both come back as false.
        return s && s->SetupCar(vehicle);
    };
    editor.studio.capturedPhotos = [studio]() {
        PhotoCaptureManager* s = studio();
        // Without a studio the list of photos is empty, the same as when none have been taken.
        return s ? s->CapturedPhotos() : std::vector<std::vector<std::uint8_t>>{};
    };
    editor.studio.selectedVehicle = [studio]() -> Vehicle* {
        PhotoCaptureManager* s = studio();
        // Hands out a raw pointer that may be null, so it should be used at once and not kept.
        return s ? s->SelectedVehicle().Get() : nullptr;
    };
    editor.studio.savePhotos = [studio](int savedVehicleDataIndex) {
        // A successful save returns this object untouched, so its default values must stand for
        // success; the two failures below overwrite them, each with its own reason.
        OnlinePortal_CreateNewAd::PhotoSaveResult result;
        PhotoCaptureManager* s = studio();
        if (!s) {
            result.written = false;
            result.problem = "the photo studio is not there";
        } else if (!s->SavePhotos(savedVehicleDataIndex)) {
            result.written = false;
            result.problem = "the ad's photo could not be written";
        }
        return result;
    };
}
