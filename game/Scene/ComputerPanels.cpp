/*
 * Builds the garage computer's screens in code and connects them to the marketplace.
 * RegisterTemplates ties three template names to builders, each of which fills an empty root with
 * rects, images and buttons and stores the pieces in the fields of its view. The online portal
 * builder also gives the view a set of source functions, through which the view reads meetings and
 * listings from OnlinePortalManager. That manager has to exist before the portal is built, or the
 * functions stay unset. Layout here measures y downwards from the top, so an anchor of 1 with a
 * negative offset means up from the bottom edge.
 */
#include "Scene/ComputerPanels.h"

#include <algorithm>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "Computer/ComputerTab.h"
#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/MarketplaceListings.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/ReferenceManager.h"
#include "Other/CoinAnimation.h"
#include "Scene/ListingDetailBuilder.h"
#include "Scene/OwnAdsBuilder.h"
#include "UI/UIBuilder.h"
#include "UI/ValueViews.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

const glm::vec4 kBackground{0.09f, 0.10f, 0.12f, 1.0f};
const glm::vec4 kTabColumn{0.13f, 0.14f, 0.17f, 1.0f};
const glm::vec4 kTabOn{0.16f, 0.42f, 0.86f, 1.0f};
const glm::vec4 kCardColor{0.17f, 0.18f, 0.22f, 1.0f};
const glm::vec4 kPictureBack{0.80f, 0.83f, 0.87f, 1.0f};
const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec4 kSoldOut{0.75f, 0.15f, 0.15f, 0.92f};
const glm::vec4 kBanner{0.96f, 0.78f, 0.01f, 1.0f};
const glm::vec4 kLive{0.20f, 0.70f, 0.30f, 1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
const glm::vec4 kAlertBox{0.12f, 0.13f, 0.16f, 0.98f};
const glm::vec4 kTitleGrey{0.70f, 0.74f, 0.80f, 1.0f};
const glm::vec4 kPriceGreen{0.45f, 0.85f, 0.45f, 1.0f};
const glm::vec4 kNormalTab{0.75f, 0.78f, 0.84f, 1.0f};

// Sets both the column's width and the left inset of the content beside it. BuildCoinFlight uses
// half of it as a plain 180, so the two must change together.
constexpr float kTabColumnWidth = 360.0f;
constexpr glm::vec2 kCardSize{420.0f, 360.0f};
constexpr float kCardSpacing = 30.0f;
// Top padding of a grid. The section title, 56 high and starting at 8, ends at 64 and so stays
// clear of the first row of cards.
constexpr float kGridTitleHeight = 70.0f;

// The name is given to the scene object, while the title is what the player reads on the tab.
struct TabEntry {
    ComputerTabType type;
    const char* name;
    const char* title;
};
// A tab's place in this array is its row in the column, counted from the top.
constexpr TabEntry kTabs[] = {{ComputerTabType::OnlinePortal, "Tab_OnlinePortal", "Marketplace"},
                              {ComputerTabType::CoinStore, "Tab_CoinStore", "Coin Store"},
                              {ComputerTabType::ImportVehicles, "Tab_ImportVehicles", "Import"},
                              {ComputerTabType::ExportVehicles, "Tab_ExportVehicles", "Export"}};

// Position and size belong to the holder, while the returned label is a child of it named Text. To
// move or resize the text later, change the label's parent.
engine::UIText* TextAt(engine::World& world, engine::SceneObject* parent, const char* name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                       engine::UIAlignment alignment = engine::UIAlignment::Center) {
    engine::SceneObject* holder = UIBuilder::MakePanel(world, parent, name, anchor, position, size);
    engine::UIText* label = UIBuilder::MakeText(world, holder, "Text", text, fontSize);
    label->SetAlignment(alignment);
    return label;
}

void Tab(engine::World& world, engine::SceneObject* column, engine::ToggleGroup& group, const TabEntry& entry,
         int row) {
    // Rows are 130 apart and tabs 110 high, which leaves 20 between them: rows 0 to 3 lie at 260,
    // 390, 520 and 650.
    engine::SceneObject* object =
        UIBuilder::MakePanel(world, column, entry.name, {0.5f, 0.0f}, {0, 260.0f + 130.0f * row}, {300, 110});
    object->AddComponent<engine::Image>()->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.06f));
    engine::SceneObject* active = UIBuilder::MakeFullPanel(world, object, "Active", &kTabOn);
    auto* toggle = object->AddComponent<engine::UIToggle>();
    // The marketplace tab starts on. Its state is set without a notification and before the toggle
    // joins the group, so building the tabs does not act like a player choosing one.
    toggle->SetIsOnWithoutNotify(entry.type == ComputerTabType::OnlinePortal);
    toggle->SetGroup(&group);
    auto* tab = object->AddComponent<ComputerTab>();
    tab->_tabType = entry.type;
    tab->_toggleComponent = toggle;
    tab->_activeObject = active;
    // No notification ran, so the highlight here and the icon and title colours below are set by
    // hand to match the toggle's first state.
    active->SetActive(toggle->IsOn());
    engine::SceneObject* icon = UIBuilder::MakePanel(world, object, "Icon", {0.0f, 0.5f}, {50, 0}, {44, 44});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetSprite(
        UIBuilder::GameSprites()->Find(entry.type == ComputerTabType::CoinStore ? "Coin" : "White"));
    // The icon lets touches through to the tab under it.
    iconImage->SetRaycastTarget(false);
    tab->_img_mainIcon = iconImage;
    tab->_txt_tabTitle = TextAt(world, object, "Title", {0.0f, 0.5f}, {195, 0}, {210, 80}, entry.title, 34,
                                engine::UIAlignment::Left);
    tab->_normalColor = kNormalTab;
    tab->_activeColor = glm::vec4(1.0f);
    iconImage->SetColor(toggle->IsOn() ? tab->_activeColor : tab->_normalColor);
    tab->_txt_tabTitle->SetColor(toggle->IsOn() ? tab->_activeColor : tab->_normalColor);
}

engine::GridLayoutGroup* Grid(engine::World& world, engine::SceneObject* column, const char* name,
                              const char* title) {
    engine::SceneObject* object = world.CreateObject(name, column);
    // The width fits three cards exactly: 3 x 420 for the cards, 2 x 30 between them and 2 x 30 at
    // the sides make 1380. A change to the card size or spacing needs a new width to keep three in
    // a row.
    object->AddComponent<engine::UIRect>()->Place({0.0f, 0.0f}, {0, 0}, {1380, 400});
    object->GetComponent<engine::UIRect>()->SetPivot({0.0f, 0.0f});
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kCardSize);
    grid->SetSpacing({kCardSpacing, kCardSpacing});
    grid->SetPadding({30.0f, 30.0f, kGridTitleHeight, 20.0f});
    // The grid's one child that is not a card: the section's title, above the cells.
    engine::SceneObject* header = world.CreateObject("Title", object);
    header->AddComponent<engine::UIRect>()->Place({0.0f, 0.0f}, {30, 8}, {800, 56});
    header->GetComponent<engine::UIRect>()->SetPivot({0.0f, 0.0f});
    // Without this the layout would treat the title as a card and give it the first cell.
    header->AddComponent<engine::UILayoutElement>()->SetIgnoreLayout(true);
    engine::UIText* text = UIBuilder::MakeText(world, header, "Text", title, 44);
    text->SetAlignment(engine::UIAlignment::Left);
    return grid;
}

// Copies the marketplace's record of an ad into the form the card view takes. Part integrity is
// optional in the record; when it is absent the listing keeps its default.
VehicleAdView::Listing ToListing(const VehicleAdData& ad) {
    VehicleAdView::Listing listing;
    listing.vehicleRegistryIndex = ad.vehicleRegistryIndex;
    listing.initialPrice = ad.initialPrice;
    listing.bestPrice = ad.bestPrice;
    listing.retailPrice = ad.retailPrice;
    listing.coinAmount = ad.coinAmount;
    listing.dirtyValue = ad.dirtyValue;
    if (ad.vehiclePartsIntegrity) listing.vehiclePartsIntegrity = *ad.vehiclePartsIntegrity;
    listing.vehicleInspected = ad.vehicleInspected;
    listing.soldOut = ad.soldOut;
    listing.locked = ad.locked;
    return listing;
}

// The cards a section picked, as positions in `listings` (a listing is one catalogue car).
std::vector<int> PositionsOf(const std::vector<VehicleAdData>& picked,
                             const std::vector<VehicleAdView::Listing>& listings) {
    std::vector<int> positions;
    for (const VehicleAdData& card : picked) {
        // The result follows the order of the picks, not of the listings. With listings for cars
        // 7, 3 and 9, picks of 9 and 7 give positions 2 and 0. The search stops at the first
        // match, and a pick with no match is left out.
        for (std::size_t i = 0; i < listings.size(); ++i) {
            if (listings[i].vehicleRegistryIndex != card.vehicleRegistryIndex) continue;
            positions.push_back(static_cast<int>(i));
            break;
        }
    }
    return positions;
}

}  // namespace

void ComputerPanels::RegisterTemplates(engine::World& world) {
    // The builders run later, when a template is used, so they capture the world by pointer. It
    // has to outlive the templates registered in it.
    engine::World* w = &world;
    world.RegisterTemplate(kComputerTemplate, [w](engine::SceneObject& root) { BuildComputer(*w, root); });
    world.RegisterTemplate(kOnlinePortalTemplate,
                           [w](engine::SceneObject& root) { BuildOnlinePortal(*w, root); });
    world.RegisterTemplate(kCardTemplate, [w](engine::SceneObject& root) { BuildCard(*w, root); });
}

// The player's coins at the foot of the tab column, and the coins that fly from there when a
// meeting or an ad is paid for (drawn over the computer: the last child of its root).
void ComputerPanels::BuildCoinFlight(engine::World& world, engine::SceneObject& root,
                                     engine::SceneObject& column, ComputerView& view) {
    const glm::vec4 chip{0.08f, 0.09f, 0.11f, 1.0f};
    // The lookup may find no sprite, so the result stays optional. The counter's icon and the
    // flying coins share it.
    std::optional<engine::Sprite> coin = UIBuilder::GameSprites()->Find("Coin");
    engine::SceneObject* counter =
        UIBuilder::MakePanel(world, &column, "Coins", {0.5f, 1.0f}, {0, -80}, {280, 80}, &chip);
    auto* icon = UIBuilder::MakePanel(world, counter, "Icon", {0, 0.5f}, {45, 0}, {54, 54})
                     ->AddComponent<engine::Image>();
    icon->SetSprite(coin);
    engine::UIText* value = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, counter, "Value", {0, 0.5f}, {170, 0}, {160, 60}), "Text", "", 40);
    counter->AddComponent<CoinView>()->SetTextField(value);

    // A point without size, 180 from the left and 80 above the bottom. That is the centre of the
    // counter, which sits in the middle of the 360 wide column at the same height.
    engine::SceneObject* flight =
        UIBuilder::MakePanel(world, &root, "CoinFlight", {0, 1.0f}, {180, -80}, {0, 0});
    auto* animation = flight->AddComponent<CoinAnimation>();
    engine::SceneObject* row = UIBuilder::MakePanel(world, flight, "Row", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The coins are made once and handed to the animation as rects. They start hidden and let
    // touches through, so they do not block the screen under them.
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::SceneObject* image =
            UIBuilder::MakePanel(world, row, "Coin" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {48, 48});
        image->AddComponent<engine::Image>()->SetSprite(coin);
        image->GetComponent<engine::Image>()->SetRaycastTarget(false);
        animation->_coins.emplace_back(image->GetComponent<engine::UIRect>());
        image->SetActive(false);
    }
    animation->_destination = &icon->GetObject();
    view._coinAnimation = animation;
}

void ComputerPanels::BuildComputer(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    root.AddComponent<engine::Image>()->SetColor(kBackground);  // takes the touches off the world
    auto* view = root.AddComponent<ComputerView>();

    engine::SceneObject* column = world.CreateObject("Tabs", &root);
    // Anchored along the left edge from top to bottom, with a size delta that adds width only, so
    // the column keeps 360 at any screen height.
    column->AddComponent<engine::UIRect>()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    column->GetComponent<engine::UIRect>()->SetPivot({0.0f, 0.0f});
    column->GetComponent<engine::UIRect>()->SetSizeDelta({kTabColumnWidth, 0.0f});
    column->AddComponent<engine::Image>()->SetColor(kTabColumn);
    TextAt(world, column, "Header", {0.5f, 0.0f}, {0, 120}, {320, 100}, "Computer", 52);
    // The group has to exist before the tabs, because each toggle joins it while being built.
    auto* group = column->AddComponent<engine::ToggleGroup>();
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        Tab(world, column, *group, kTabs[i], static_cast<int>(i));

    engine::SceneObject* content = world.CreateObject("RightContainer", &root);
    // Starts where the tab column ends and fills the rest of the screen.
    content->AddComponent<engine::UIRect>()->Stretch({kTabColumnWidth, 0.0f}, {0.0f, 0.0f});
    view->_rightContainer = content;

    // Shares the container with the tab content, so it is built hidden and left to the view to
    // show.
    engine::SceneObject* placeholder = UIBuilder::MakeFullPanel(world, content, "ComingSoon");
    TextAt(world, placeholder, "Message", {0.5f, 0.5f}, {0, 0}, {1000, 200}, kComingSoonText, 56);
    placeholder->SetActive(false);
    view->_comingSoonObject = placeholder;

    engine::UIButton* exit =
        UIBuilder::MakeButton(world, &root, "Exit", "Exit", {1.0f, 0.0f}, {-110, 70}, {180, 90});
    view->_exitComputerButton = exit;
    // A handle, so the exit button does nothing once the view is gone.
    engine::Ref<ComputerView> ref = view;
    exit->onClick.Subscribe([ref] {
        if (ComputerView* v = ref.Get()) v->ExitComputer(true);
    });
    BuildCoinFlight(world, root, *column, *view);  // last, so the coins fly over the content
}

void ComputerPanels::BuildOnlinePortal(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    auto* view = root.AddComponent<OnlinePortalView>();
    // The view gets the name of the card template and not an object, so the portal can be built
    // before any card exists.
    view->_vehicleAdView_sample = kCardTemplate;
    // Placed by its centre: 380 less half of 700 puts the left edge at 30, in line with the
    // section titles in the grids.
    TextAt(world, &root, "Title", {0.0f, 0.0f}, {380, 70}, {700, 90}, "Marketplace", 58,
           engine::UIAlignment::Left);

    engine::UIButton* postAd =
        UIBuilder::MakeButton(world, &root, "PostAd", "Post Ad", {1.0f, 0.0f}, {-420, 70}, {320, 90});
    // MakeButton must give its button a child named Label with a UIText on it, because the result
    // of the lookup is used directly.
    view->_txt_postAdButtonTitle = postAd->GetObject().Find("Label")->GetComponent<engine::UIText>();
    view->_postAd_rectForOnBoarding = &postAd->GetObject();
    engine::Ref<OnlinePortalView> ref = view;
    postAd->onClick.Subscribe([ref] {
        if (OnlinePortalView* v = ref.Get()) v->ShowUserPostedAds(true);
    });

    engine::SceneObject* panel = world.CreateObject("AllVehicleAds", &root);
    // The top 140 are left to the title and the Post Ad button, which reach down to 115.
    panel->AddComponent<engine::UIRect>()->Stretch({0.0f, 140.0f}, {0.0f, 0.0f});
    // The image is fully clear, but it gives the mask an area to clip the cards to while they
    // scroll.
    panel->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    panel->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto* scroll = panel->AddComponent<engine::ScrollView>();
    view->_allVehicleAds = panel;
    view->_allVehicleAdsScroll = scroll;

    engine::SceneObject* column = world.CreateObject("Content", panel);
    auto* columnRect = column->AddComponent<engine::UIRect>();
    // Stretches across the panel and hangs from its top edge, so added cards extend the column
    // downwards.
    columnRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    columnRect->SetPivot({0.5f, 0.0f});
    columnRect->SetSizeDelta({0.0f, 1000.0f});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(10.0f);
    layout->SetChildAlignment(engine::UIAlignment::Top);
    // Fits the height to the sections and leaves the width to the anchors. The height of 1000
    // above is therefore a starting value, and the scroll range follows the number of cards.
    layout->SetFitContent(false, true);
    scroll->SetContent(columnRect);
    // The sections stack in the order they are created here, so moving a line moves the section on
    // the page.
    view->_cheapVehicles = Grid(world, column, "CheapVehicles", "Cheap deals");
    view->_featuredVehicles = Grid(world, column, "FeaturedVehicles", "Featured");
    view->_allAvailableVehicles = Grid(world, column, "AllAvailableVehicles", "All cars");

    // Created after the ad list, so the box and the alert below are drawn over the cards.
    engine::SceneObject* loading =
        UIBuilder::MakePanel(world, &root, "Loading", {0.5f, 0.5f}, {0, 0}, {420, 110}, &kAlertBox);
    UIBuilder::MakeText(world, loading, "Text", "Loading...", 44);
    view->_loading = loading;

    // The dim layer covers the whole portal and the box is its child, so switching this one object
    // shows or hides both.
    engine::SceneObject* alert = UIBuilder::MakeFullPanel(world, &root, "SimpleAlert", &kDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, alert, "Box", {0.5f, 0.5f}, {0, 0}, {840, 420}, &kAlertBox);
    view->_txt_simpleAlert_message =
        TextAt(world, box, "Message", {0.5f, 0.0f}, {0, 150}, {780, 220}, "", 42);
    engine::UIButton* ok =
        UIBuilder::MakeButton(world, box, "Close", "OK", {0.5f, 1.0f}, {0, -75}, {300, 96});
    ok->onClick.Subscribe([ref] {
        if (OnlinePortalView* v = ref.Get()) v->CloseSimpleAlertPanel();
    });
    alert->SetActive(false);
    view->_simpleAlert_object = alert;

    // These calls receive the view once the fields above are filled; a field they are to read must
    // be set before this point.
    ListingDetailBuilder::Build(world, root, *view);
    ConnectMarketplace(world, *view);
    OwnAdsBuilder::Build(world, *view);
}

// Builds an ad card whose texts are blank and whose badges are hidden; the view fills them in for
// the car it is given. The card is 360 high: the picture takes 10 to 240, the name 245 to 295, and
// the year and price share the row below.
void ComputerPanels::BuildCard(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Place({0.0f, 0.0f}, {0, 0}, kCardSize);
    root.AddComponent<engine::Image>()->SetColor(kCardColor);
    auto* card = root.AddComponent<VehicleAdView>();
    // The whole card is one button. For that reason the picture layers, the sold-out sign and the
    // banner below have their raycast target switched off, so a touch on them still opens the car.
    auto* tap = root.AddComponent<engine::UIButton>();
    engine::Ref<VehicleAdView> ref = card;
    tap->onClick.Subscribe([ref] {
        if (VehicleAdView* c = ref.Get()) c->ShowCarDetail();
    });

    engine::SceneObject* pictureBox =
        UIBuilder::MakePanel(world, &root, "Picture", {0.5f, 0.0f}, {0, 125}, {400, 230}, &kPictureBack);
    pictureBox->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The same size as the vehicle picture but shifted by 8 and 10. It is created first, so it is
    // drawn behind the picture.
    engine::SceneObject* shadow =
        UIBuilder::MakePanel(world, pictureBox, "Shadow", {0.5f, 0.5f}, {8, 10}, {384, 216});
    auto* shadowImage = shadow->AddComponent<engine::Image>();
    // Takes the shadow's colour but not its alpha of 0.35, so no shadow shows before there is a
    // car to cast it.
    shadowImage->SetColor(glm::vec4(kShadow.r, kShadow.g, kShadow.b, 0.0f));
    shadowImage->SetRaycastTarget(false);
    card->_img_vehicleShadow = shadowImage;
    engine::SceneObject* picture =
        UIBuilder::MakePanel(world, pictureBox, "Vehicle", {0.5f, 0.5f}, {0, 0}, {384, 216});
    auto* pictureImage = picture->AddComponent<engine::Image>();
    pictureImage->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));  // nothing until a picture comes
    pictureImage->SetRaycastTarget(false);
    card->_img_vehicle = pictureImage;

    card->_txt_vehicleName =
        TextAt(world, &root, "Name", {0.0f, 1.0f}, {215, -90}, {400, 50}, "", 34, engine::UIAlignment::Left);
    card->_txt_modelYear =
        TextAt(world, &root, "Year", {0.0f, 1.0f}, {215, -45}, {400, 40}, "", 28, engine::UIAlignment::Left);
    card->_txt_modelYear->SetColor(kTitleGrey);
    // The price shares its row with the year, whose field runs beneath it. Left alignment for one
    // and right alignment for the other keep the two short texts apart.
    card->_txt_price = TextAt(world, &root, "Price", {1.0f, 1.0f}, {-110, -45}, {200, 44}, "", 34,
                              engine::UIAlignment::Right);
    card->_txt_price->SetColor(kPriceGreen);

    // A child of the picture box and created after the vehicle, so it lies across the middle of
    // the picture.
    engine::SceneObject* soldOut =
        UIBuilder::MakePanel(world, pictureBox, "SoldOut", {0.5f, 0.5f}, {0, 0}, {300, 80}, &kSoldOut);
    UIBuilder::MakeText(world, soldOut, "Text", "SOLD OUT", 44);
    soldOut->GetComponent<engine::Image>()->SetRaycastTarget(false);
    soldOut->SetActive(false);
    card->_soldOutObject = soldOut;

    // Spans the card's full width over its top 56. The live badge and the delete button use the
    // two corners of the same strip and are created later, so they are drawn over it.
    engine::SceneObject* banner =
        UIBuilder::MakePanel(world, &root, "InfoTitle", {0.5f, 0.0f}, {0, 28}, {420, 56}, &kBanner);
    banner->GetComponent<engine::Image>()->SetRaycastTarget(false);
    card->_img_infoTitle = banner->GetComponent<engine::Image>();
    card->_txt_infoTitle = UIBuilder::MakeText(world, banner, "Text", "", 30);
    card->_txt_infoTitle->SetColor(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    banner->SetActive(false);

    engine::SceneObject* live =
        UIBuilder::MakePanel(world, &root, "Live", {0.0f, 0.0f}, {60, 30}, {100, 44}, &kLive);
    UIBuilder::MakeText(world, live, "Text", "LIVE", 28);
    live->SetActive(false);
    card->_liveObject = live;
    engine::UIButton* remove =
        UIBuilder::MakeButton(world, &root, "Delete", "Delete", {1.0f, 0.0f}, {-75, 30}, {130, 50});
    remove->onClick.Subscribe([ref] {
        if (VehicleAdView* c = ref.Get()) c->DeleteAdButtonClicked();
    });
    // Hidden as built, like the live badge, so a plain card has neither and the view decides which
    // cards get them.
    remove->GetObject().SetActive(false);
    card->_deleteButton = remove;
}

// Gives the view its data through functions, so the view needs no knowledge of the manager. They
// hold the manager by handle: once it is gone they answer with an empty list, 0, no record or -1,
// and the screens need no check of their own.
void ComputerPanels::ConnectMarketplace(engine::World& world, OnlinePortalView& view) {
    OnlinePortalManager* manager = OnlinePortalManager::Instance();
    if (manager == nullptr) {
        engine::Log::Write("ComputerPanels", "no marketplace in the scene; the browser shows no cars");
        return;
    }
    manager->onlinePortalView = &view.GetObject();
    engine::Ref<OnlinePortalManager> market = manager;
    // Captured as a bare pointer by meetingRecord, so the catalogue must live as long as the
    // view's source.
    const VehicleRegistryData* catalogue = &VehicleRegistryData::Of(world);
    OnlinePortalView::Source& source = view.source;
    // Returns positions in the manager's full list, the same index that meetingRecord and
    // remainingTime take. If the first and third of three meetings are real, the result is 0 and
    // 2.
    source.liveMeetings = [market] {
        std::vector<int> live;
        if (const OnlinePortalManager* m = market.Get()) {
            const std::vector<ScheduledMeeting>& meetings = m->ScheduledMeetings();
            for (std::size_t i = 0; i < meetings.size(); ++i) {
                if (meetings[i].IsReal()) live.push_back(static_cast<int>(i));
            }
        }
        return live;
    };
    // Counts the whole list, including entries that are not real: 3 in the example of three
    // meetings with two real ones.
    source.meetingCount = [market] {
        const OnlinePortalManager* m = market.Get();
        return m != nullptr ? static_cast<int>(m->ScheduledMeetings().size()) : 0;
    };
    source.meetingRecord = [market, catalogue](int index) -> std::optional<VehicleAdView::Listing> {
        const OnlinePortalManager* m = market.Get();
        const std::optional<ScheduledMeeting> meeting = m != nullptr ? m->Meeting(index) : std::nullopt;
        // An index may point at an entry that is not real, or at none. Both give no record, so no
        // card is made from it.
        if (!meeting || !meeting->IsReal()) return std::nullopt;
        return ToListing(MarketplaceListings::MeetingCard(*meeting, index, *catalogue));
    };
    source.remainingTime = [market](int index) {
        const OnlinePortalManager* m = market.Get();
        const std::optional<ScheduledMeeting> meeting = m != nullptr ? m->Meeting(index) : std::nullopt;
        // -1 stands for no meeting, which keeps it apart from a real meeting whose time has run
        // down to 0.
        return meeting && meeting->IsReal() ? meeting->remainingTime : -1;
    };
    source.drawListings = [market] {
        std::vector<VehicleAdView::Listing> listings;
        if (OnlinePortalManager* m = market.Get()) {
            // Takes just the otherListings part of the draw; the sections are picked from it
            // afterwards by chooseSections.
            for (const VehicleAdData& ad : m->DrawListings().otherListings) listings.push_back(ToListing(ad));
        }
        return listings;
    };
    source.chooseSections = [market](const std::vector<VehicleAdView::Listing>& listings) {
        OnlinePortalView::Sections sections;
        OnlinePortalManager* m = market.Get();
        if (m == nullptr) return sections;
        std::vector<VehicleAdData> others;
        others.reserve(listings.size());
        // The manager works on its own record type, so the listings are turned back into it, in
        // the same order, before it picks.
        for (const VehicleAdView::Listing& listing : listings)
            others.push_back(VehicleAdData::FromListing(listing));
        const MarketplaceListings::Sections picked = m->MakeSections(others);
        // The picks come back as records and are matched by registry index to the caller's
        // listings. The view thus gets positions in the list it passed in, and no second copy of
        // the cards.
        sections.cheap = PositionsOf(picked.cheap, listings);
        sections.featured = PositionsOf(picked.featured, listings);
        return sections;
    };
}

void ComputerPanels::BuildComputerCamera(engine::World& world, ReferenceManager& refs) {
    engine::SceneObject* desk = world.Find("Garage/ComputerDesk");
    // Without the desk the function stops before touching refs, so vc_computer keeps the value it
    // had.
    if (desk == nullptr) {
        engine::Log::Write("ComputerPanels",
                           "the world has no Garage/ComputerDesk; the computer has no view");
        return;
    }
    // Seated in front of the desk (its front faces the room), looking down at its screen.
    engine::SceneObject* view = world.CreateObject("ComputerCamera", desk);
    const glm::vec3 deskPosition = desk->GetTransform().Position();
    const glm::vec3 front = desk->GetTransform().Forward();
    // The eye is 0.9 in front of the desk and 1.25 above its origin, and looks at a point 0.95
    // above it. With the desk level that is a drop of 0.3 over 0.9, about 18 degrees downwards.
    view->GetTransform().SetPosition(deskPosition + front * 0.9f + glm::vec3(0.0f, 1.25f, 0.0f));
    // Aiming comes after placing, because the direction is worked out from where the camera
    // stands.
    view->GetTransform().LookAt(deskPosition + glm::vec3(0.0f, 0.95f, 0.0f));
    refs.vc_computer = view->AddComponent<engine::VirtualCamera>(0);
}
