/*
 * Builds the screens of a deal: the conversation beside the vehicle card, the haggle popup, the
 * result banner and the haggle alert. The first three are registered as templates, and the world
 * passes a root object to the matching builder; the alert is built straight onto a canvas and
 * returned. Each builder makes its widgets first, then adds the view component, stores the widgets
 * in its fields and connects the buttons. Text and state that depend on the deal are left blank or
 * hidden here for those views to fill in.
 */
#include "Scene/DealPanels.h"

#include <string>

#include <glm/glm.hpp>

#include "General/SalePurchaseHandler.h"
#include "Scene/PanelParts.h"
#include "Scene/VehiclePanels.h"
#include "UI/AfterDealFinalize.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/Chat/ChatBubble.h"
#include "UI/Chat/ChatView.h"
#include "UI/UIBuilder.h"
#include "Vehicle/HaggleHandler.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using PanelParts::kAlertDim;
using PanelParts::kCard;
using PanelParts::Label;
using PanelParts::OnClick;

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec4 kSellerBubble{0.22f, 0.25f, 0.31f, 1.0f};
const glm::vec4 kPlayerBubble{0.13f, 0.36f, 0.62f, 1.0f};
const glm::vec4 kTrack{0.25f, 0.27f, 0.32f, 1.0f};
const glm::vec4 kFill{0.30f, 0.75f, 0.35f, 1.0f};
const glm::vec4 kKnob{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kMarker{1.0f, 0.75f, 0.2f, 1.0f};
const glm::vec4 kTitleGrey{0.62f, 0.70f, 0.78f, 1.0f};

// The chat is 60 wider than its content, which leaves a margin of 30 on both sides of the lines.
constexpr float kChatWidth = 900.0f;
constexpr float kContentWidth = 840.0f;

// Makes one reusable chat line, hidden at first. The row spans the content's width so that the
// column can stack it, while the visible box inside it hugs the left or right edge. The bubble
// component sits on the row and holds the box, its texts and the row's layout pieces.
ChatBubble* MakeBubble(engine::World& world, engine::SceneObject* content, const std::string& name,
                       bool left) {
    engine::SceneObject* row = world.CreateObject(name, content);
    row->AddComponent<engine::UIRect>()->Place({0.5f, 0.0f}, {0, 0}, {kContentWidth, 150});
    auto* bubble = row->AddComponent<ChatBubble>();
    bubble->_leftSideBubble = left;
    bubble->_canvasGroup = row->AddComponent<engine::CanvasGroup>();
    // The column lays out rows, not the boxes inside them, so a line's height has to reach the
    // layout through this element on the row.
    bubble->_layoutElement = row->AddComponent<engine::UILayoutElement>();
    // Colours by the side of the deal: the character's box stays grey, the player's blue.
    bubble->_color_while_buying = left ? kSellerBubble : kPlayerBubble;
    bubble->_color_while_selling = left ? kSellerBubble : kPlayerBubble;

    // The same point serves as anchor and pivot, so the box keeps its outer edge when its width
    // changes. A left box 300 wide covers 0 to 300 and at 500 covers 0 to 500; with a centred
    // pivot it would stick out of the row.
    const glm::vec2 side = left ? glm::vec2(0.0f, 0.5f) : glm::vec2(1.0f, 0.5f);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, row, "Box", side, {0, 0}, {300, 150}, &kSellerBubble);
    auto* boxRect = box->GetComponent<engine::UIRect>();
    boxRect->SetPivot(side);
    bubble->_box = boxRect;
    // Both sides start with the grey background; this Image is what the bubble needs to put on one
    // of its two colours.
    bubble->_img_main = box->GetComponent<engine::Image>();

    engine::SceneObject* title = world.CreateObject("Title", box);
    auto* titleRect = title->AddComponent<engine::UIRect>();
    titleRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    titleRect->SetPivot({0.5f, 0.0f});
    titleRect->SetAnchoredPosition({0.0f, 18.0f});
    // The width is relative to the box because the anchors span it: -48 leaves 24 free at both
    // ends, so a 300 wide box gets a 252 wide title. The title covers 18 to 54 from the top, 12
    // above the message, which starts at 66.
    titleRect->SetSizeDelta({-48.0f, 36.0f});
    auto* titleText = title->AddComponent<engine::UIText>();
    titleText->SetFontSize(27);
    titleText->SetColor(kTitleGrey);
    titleText->SetAlignment(left ? engine::UIAlignment::Left : engine::UIAlignment::Right);
    titleText->SetRaycastTarget(false);
    titleText->SetText(left ? "SELLER" : "YOU");
    bubble->_txt_title = titleText;

    engine::SceneObject* message = world.CreateObject("Message", box);
    // Stretched by insets instead of a fixed size, so the message area follows the box. At the
    // starting height of 150 it is 150 - 66 - 24 = 60 high.
    message->AddComponent<engine::UIRect>()->Stretch({24.0f, 66.0f}, {24.0f, 24.0f});
    auto* messageText = message->AddComponent<engine::UIText>();
    messageText->SetFontSize(36);
    messageText->SetWrapping(true);
    // Rich text together with the game's sprite atlas lets a message carry markup and inline
    // pictures.
    messageText->SetRichText(true);
    messageText->SetSpriteAsset(UIBuilder::GameSprites());
    messageText->SetAlignment(left ? engine::UIAlignment::TopLeft : engine::UIAlignment::TopRight);
    messageText->SetRaycastTarget(false);
    bubble->_txt_message = messageText;
    row->SetActive(false);
    return bubble;
}

// A handful of paper bits in front of the camera, hidden until the banner fires them.
engine::SceneObject* MakeConfetti(engine::World& world, engine::SceneObject& root, const char* name,
                                  float side) {
    engine::SceneObject* burst = world.CreateObject(name, &root);
    const engine::Color colours[] = {
        {0.95f, 0.3f, 0.3f}, {0.3f, 0.8f, 0.35f}, {0.3f, 0.55f, 0.95f}, {0.98f, 0.82f, 0.25f}};
    // One small box mesh serves the whole burst; the bits differ by material, place and rotation.
    auto bit = ModelParts::Cached("ConfettiBit", [](engine::MeshBuilder& mesh) {
        mesh.AddBox(glm::vec3(0.0f), {0.018f, 0.010f, 0.002f});
    });
    // Twelve bits form four columns of three. The column and the colour both come from i % 4, so a
    // column has one colour, and a shared material's name goes with the same colour in both
    // bursts.
    for (int i = 0; i < 12; ++i) {
        // Thrown up and in from the emitter's corner of the view.
        const float x = -side * (0.1f + 0.07f * static_cast<float>(i % 4));
        // The integer division i / 4 picks the row, and i % 3 staggers the bits within it. For i =
        // 7 and side 1, x is -(0.1 + 0.21) = -0.31 and y is 0.32 + 0.1 + 0.02 = 0.44.
        const float y = 0.32f + 0.1f * static_cast<float>(i / 4) + 0.02f * static_cast<float>(i % 3);
        ModelParts::Add(*burst, "Bit" + std::to_string(i), bit,
                        VisualPalette::Shared("Confetti" + std::to_string(i % 4), colours[i % 4]),
                        {x, y, 0.35f},
                        {15.0f * static_cast<float>(i), 30.0f * static_cast<float>(i % 5), 0.0f});
    }
    burst->SetActive(false);
    return burst;
}

}  // namespace

void DealPanels::RegisterTemplates(engine::World& world) {
    // The builders run later than this call, so they capture a pointer to the world, not the
    // reference parameter. The world must therefore stay at the same address while its templates
    // are in use.
    engine::World* w = &world;
    world.RegisterTemplate(kSalePurchaseTemplate,
                           [w](engine::SceneObject& root) { BuildSalePurchase(*w, root); });
    world.RegisterTemplate(kHaggleTemplate, [w](engine::SceneObject& root) { BuildHaggle(*w, root); });
    world.RegisterTemplate(kAfterDealFinalizeTemplate,
                           [w](engine::SceneObject& root) { BuildAfterDealFinalize(*w, root); });
}

// Builds the chat before the deal handler and the detail card, since both are given a pointer to
// it. The buttons are connected last, once the handler exists.
void DealPanels::BuildSalePurchase(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    root.AddComponent<engine::Image>()->SetColor(kDim);  // takes the touches off the world

    // The offset is to the panel's centre: half the width plus 45 keeps its right edge 45 from the
    // screen's edge.
    engine::SceneObject* chatObject = UIBuilder::MakePanel(
        world, &root, "Chat", {1.0f, 0.5f}, {-kChatWidth / 2 - 45, 60}, {kChatWidth, 900}, &kCard);
    auto* chat = chatObject->AddComponent<ChatView>();
    chat->_txt_mainTitle = Label(world, chatObject, "Title", {0.5f, 0.0f}, {0, 55}, {840, 75}, "", 48);

    // Centred 420 down and 630 high, the content covers 105 to 735 of the chat's 900. The title
    // ends above it at 92.5 and the button row starts below it at 750, so a change of height here
    // must respect both.
    engine::SceneObject* content =
        UIBuilder::MakePanel(world, chatObject, "Content", {0.5f, 0.0f}, {0, 420}, {kContentWidth, 630});
    // This Image exists for the mask, not to be seen, hence the clear colour and the hidden mask
    // graphic. The mask cuts off lines that leave the content area.
    content->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    content->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(ChatView::kLineSpacing);
    // A short conversation rests on the bottom edge, and a long one runs out at the top, where the
    // mask clips it.
    column->SetChildAlignment(engine::UIAlignment::Bottom);
    chat->_mainContnt = content->GetComponent<engine::UIRect>();
    // The two pools are filled in turn, so seller and player rows alternate among the content's
    // children. That is creation order and not the order of a conversation, which matters because
    // the column stacks its children in their sibling order.
    for (int i = 0; i < kBubblesPerPool; ++i) {
        chat->_chatBubbles_ai.emplace_back(
            MakeBubble(world, content, "SellerBubble" + std::to_string(i), true));
        chat->_chatBubbles_player.emplace_back(
            MakeBubble(world, content, "PlayerBubble" + std::to_string(i), false));
    }
    // The prompt is a child of the same column, so it takes a line there like a bubble and does
    // not float over the text.
    engine::SceneObject* prompt = world.CreateObject("ContinueMessage", content);
    prompt->AddComponent<engine::UIRect>()->Place({0.5f, 0.0f}, {0, 0}, {kContentWidth, 60});
    UIBuilder::MakeText(world, prompt, "Text", "Tap to continue", 33)->SetColor(kTitleGrey);
    prompt->SetActive(false);
    chat->_continueMessageObject = prompt;

    // The continue button covers the chat while the opening waits for it.
    engine::SceneObject* continueObject = UIBuilder::MakeFullPanel(world, chatObject, "Continue");
    continueObject->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    auto* continueButton = continueObject->AddComponent<engine::UIButton>();
    continueObject->SetActive(false);
    chat->_continueButton = continueObject;
    engine::Ref<ChatView> chatRef = chat;
    OnClick(continueButton, chatRef, &ChatView::ResumeConversation);

    engine::SceneObject* buttons =
        UIBuilder::MakePanel(world, chatObject, "Buttons", {0.5f, 1.0f}, {0, -90}, {840, 120});
    buttons->SetActive(false);
    chat->_buttons = buttons;
    // Buy and Sell share the left place, and Leave and Refuse the right one, so showing both of a
    // pair makes them overlap. In the 840 wide row the three places are centred at 135, 420 and
    // 705, with gaps of 30 between the 255 wide buttons.
    chat->_buyButton =
        UIBuilder::MakeButton(world, buttons, "Buy", "Buy", {0.0f, 0.5f}, {135, 0}, {255, 105});
    chat->_sellButton =
        UIBuilder::MakeButton(world, buttons, "Sell", "Sell", {0.0f, 0.5f}, {135, 0}, {255, 105});
    chat->_haggleButton =
        UIBuilder::MakeButton(world, buttons, "Haggle", "Haggle", {0.5f, 0.5f}, {0, 0}, {255, 105});
    chat->_leaveButton =
        UIBuilder::MakeButton(world, buttons, "Leave", "Leave", {1.0f, 0.5f}, {-135, 0}, {255, 105});
    chat->_refuseButton =
        UIBuilder::MakeButton(world, buttons, "Refuse", "Refuse", {1.0f, 0.5f}, {-135, 0}, {255, 105});

    // A locked button shows dimmed.
    for (engine::UIButton* button :
         {chat->_buyButton.Get(), chat->_sellButton.Get(), chat->_haggleButton.Get(),
          chat->_leaveButton.Get(), chat->_refuseButton.Get()}) {
        button->SetTargetGraphic(button->GetObject().GetComponent<engine::Image>());
    }

    auto* deal = root.AddComponent<SalePurchaseHandler>();
    deal->chatView = chat;
    // 330 is half the card's width, so its left edge lies 45 from the screen's edge, the same
    // margin as the chat has on the right.
    deal->vehicleDetailView =
        UIBuilder::MakePanel(world, &root, "VehicleDetailView", {0.0f, 0.5f}, {45 + 330, 0}, {660, 840});
    // The close button is parented to the detail view, so that field must be set first. Its centre
    // offset of 45 is half its size, which puts it flush in the top right corner.
    deal->_closeButton = UIBuilder::MakeButton(world, deal->vehicleDetailView.Get(), "Close", "X",
                                               {1.0f, 0.0f}, {-45, 45}, {90, 90});
    VehiclePanels::BuildDetailCard(world, *deal->vehicleDetailView, root, chat);
    engine::Ref<SalePurchaseHandler> dealRef = deal;
    OnClick(chat->_buyButton.Get(), dealRef, &SalePurchaseHandler::BuyVehicle);
    OnClick(chat->_sellButton.Get(), dealRef, &SalePurchaseHandler::SellVehicle);
    OnClick(chat->_haggleButton.Get(), dealRef, &SalePurchaseHandler::Haggle);
    OnClick(chat->_leaveButton.Get(), dealRef, &SalePurchaseHandler::StopTalkingToVendor);
    OnClick(chat->_refuseButton.Get(), dealRef, &SalePurchaseHandler::RefuseBuyer);
    // ClosePanel takes an argument, so this button needs a lambda where the others pass a method.
    // The Ref is looked up at the click, and a press that finds no handler does nothing.
    deal->_closeButton->onClick.Subscribe([dealRef] {
        if (SalePurchaseHandler* d = dealRef.Get()) d->ClosePanel(true);
    });
}

void DealPanels::BuildHaggle(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    engine::SceneObject* container = UIBuilder::MakeFullPanel(world, &root, "Container", &kAlertDim);
    engine::SceneObject* box =
        UIBuilder::MakePanel(world, container, "Box", {0.5f, 0.5f}, {0, 0}, {1080, 720}, &kCard);
    // The ad area is a sibling of the container, not its child, so moving or hiding the container
    // leaves it in place at the bottom of the screen.
    engine::SceneObject* ad =
        UIBuilder::MakePanel(world, &root, "AdPlacement", {0.5f, 1.0f}, {0, -60}, {960, 120});

    engine::UIText* title = Label(world, box, "Title", {0.5f, 0.0f}, {0, 60}, {1000, 75}, "", 51);
    engine::UIText* chance = Label(world, box, "Chance", {0.5f, 0.0f}, {0, 160}, {400, 75}, "", 60);
    engine::SceneObject* chanceBar =
        UIBuilder::MakePanel(world, box, "ChanceBar", {0.5f, 0.0f}, {0, 220}, {600, 21}, &kTrack);
    auto* chanceFill = UIBuilder::MakeFullPanel(world, chanceBar, "Fill")->AddComponent<engine::Image>();
    chanceFill->SetSprite(UIBuilder::GameSprites()->Find("White"));
    chanceFill->SetColor(kFill);
    chanceFill->SetType(engine::Image::Type::Filled);
    chanceFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    chanceFill->SetFillOrigin(engine::Image::FillOrigin::Left);
    engine::UIText* myPrice = Label(world, box, "MyPrice", {0.5f, 0.0f}, {0, 300}, {700, 90}, "", 66);

    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, box, "Slider", {0.5f, 0.0f}, {0, 400}, {900, 36}, &kTrack);
    engine::SceneObject* fillArea = UIBuilder::MakeFullPanel(world, bar, "Fill", &kFill);
    // The fill, the marker and the handle all ignore touches, so a press on any of them reaches
    // the bar, where the slider component sits. Otherwise a drag that starts on the handle could
    // be caught by the handle's own image.
    fillArea->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The marker is not one of the slider's rects, so dragging does not move it. It waits at the
    // left end until the handler places it through _recentHaggleOffer.
    engine::SceneObject* marker =
        UIBuilder::MakePanel(world, bar, "RecentOffer", {0.0f, 0.5f}, {0, 0}, {9, 60}, &kMarker);
    marker->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::SceneObject* handle =
        UIBuilder::MakePanel(world, bar, "Handle", {0.5f, 0.5f}, {0, 0}, {51, 66}, &kKnob);
    handle->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::UISlider>();
    slider->SetFillRect(fillArea->GetComponent<engine::UIRect>());
    slider->SetHandleRect(handle->GetComponent<engine::UIRect>());

    // Three columns of title and value sit under the slider: minimum on the left, profit in the
    // middle, maximum on the right. In the 1080 wide box they cover 20 to 320, 390 to 690 and 760
    // to 1060.
    engine::UIText* minTitle = Label(world, box, "MinTitle", {0.0f, 0.0f}, {170, 470}, {300, 45}, "", 30);
    engine::UIText* minPrice = Label(world, box, "MinPrice", {0.0f, 0.0f}, {170, 515}, {300, 50}, "", 36);
    engine::UIText* maxTitle = Label(world, box, "MaxTitle", {1.0f, 0.0f}, {-170, 470}, {300, 45}, "", 30);
    engine::UIText* maxPrice = Label(world, box, "MaxPrice", {1.0f, 0.0f}, {-170, 515}, {300, 50}, "", 36);
    engine::UIText* profitTitle = Label(world, box, "ProfitTitle", {0.5f, 0.0f}, {0, 470}, {300, 45}, "", 30);
    engine::UIText* profit = Label(world, box, "Profit", {0.5f, 0.0f}, {0, 515}, {300, 50}, "", 36);
    for (engine::UIText* t : {minTitle, maxTitle, profitTitle}) t->SetColor(kTitleGrey);

    engine::UIButton* place =
        UIBuilder::MakeButton(world, box, "PlaceOffer", "Place Offer", {0.5f, 1.0f}, {130, -75}, {390, 100});
    engine::UIButton* close =
        UIBuilder::MakeButton(world, box, "Close", "Close", {0.5f, 1.0f}, {-200, -75}, {240, 100});

    // The handler gets the widgets it updates through these fields. The two buttons are not among
    // them; they are tied to it by their click subscriptions alone.
    auto* view = root.AddComponent<HaggleHandler>();
    view->_UI_container = container->GetComponent<engine::UIRect>();
    view->_adPlacementObject = ad;
    view->_priceRangeSlider = slider;
    view->_recentHaggleOffer = marker->GetComponent<engine::UIRect>();
    view->_txt_mainTitle = title;
    view->_txt_successChancePercentage = chance;
    view->_txt_myPrice = myPrice;
    view->_txt_profit_title = profitTitle;
    view->_txt_profit = profit;
    view->_txt_minPrice_title = minTitle;
    view->_txt_minPrice = minPrice;
    view->_txt_maxPrice_title = maxTitle;
    view->_txt_maxPrice = maxPrice;
    view->_img_succesChanceFiller = chanceFill;
    engine::Ref<HaggleHandler> ref = view;
    OnClick(place, ref, &HaggleHandler::PlaceOffer);
    close->onClick.Subscribe([ref] {
        if (HaggleHandler* h = ref.Get()) h->ClosePanel(true);
    });
}

void DealPanels::BuildAfterDealFinalize(engine::World& world, engine::SceneObject& root) {
    root.AddComponent<engine::UIRect>()->Stretch();
    engine::SceneObject* banner =
        UIBuilder::MakePanel(world, &root, "Banner", {0.5f, 0.0f}, {0, 270}, {1140, 330});
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    // The banner lets touches through, so it does not block the controls beneath it while it
    // shows.
    group->SetBlocksRaycasts(false);
    // The bar covers 0 to 120 and the body 120 to 330, so they meet without a gap and fill the
    // banner's height; resizing one means moving the other.
    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, banner, "TitleBar", {0.5f, 0.0f}, {0, 60}, {1140, 120}, &kCard);
    engine::SceneObject* body =
        UIBuilder::MakePanel(world, banner, "Body", {0.5f, 0.0f}, {0, 225}, {960, 210}, &kCard);
    engine::UIText* title = Label(world, bar, "Title", {0.5f, 0.5f}, {0, 0}, {1100, 110}, "", 72);
    engine::UIText* detail = Label(world, body, "Detail", {0.5f, 0.5f}, {0, 0}, {920, 190}, "", 45);
    // The bursts hang on the root, outside the banner, so a fade of the banner's canvas group does
    // not reach them. Their x offsets mirror each other: side -1 gives 0.1 to 0.31, side 1 gives
    // -0.1 to -0.31.
    engine::SceneObject* confetti1 = MakeConfetti(world, root, "Confetti_1", -1.0f);
    engine::SceneObject* confetti2 = MakeConfetti(world, root, "Confetti_2", 1.0f);

    auto* view = root.AddComponent<AfterDealFinalize>();
    // The order is the title's background first, then the body's.
    view->_img_titleBars = {bar->GetComponent<engine::Image>(), body->GetComponent<engine::Image>()};
    view->_canvasGroup = group;
    view->_txt_mainTitle = title;
    view->_txt_dealDetail = detail;
    view->_confettiParticle_1 = confetti1;
    view->_confettiParticle_2 = confetti2;
}

// Adds the haggle view to a ready-made ticket alert and connects its three buttons. The alert
// struct is a local copy, but its pointers refer to widgets under the canvas, so they stay usable
// after the return.
engine::SceneObject* DealPanels::BuildHaggleAlert(engine::World& world, engine::SceneObject& canvas) {
    const PanelParts::TicketAlert alert = PanelParts::BuildTicketAlert(
        world, canvas, "HaggleAlert", "Bargain for a better price", "Haggle tickets:", "Bargain", "Bargain");
    auto* view = alert.panel->AddComponent<HaggleAlertView>();
    view->_txt_bargainTicketsAvailable = alert.tickets;
    view->_bargainWithTicketButton = &alert.withTicket->GetObject();
    // The ad button is stored twice: as an object here, matching the ticket button's field, and as
    // a button component in _btn_getMoreBargains.
    view->_bargainWithAdButton = &alert.withAd->GetObject();
    view->_btn_getMoreBargains = alert.withAd;
    engine::Ref<HaggleAlertView> ref = view;
    // Both buttons call the same method without an argument, so the call itself does not tell
    // whether the ticket or the ad was chosen.
    OnClick(alert.withTicket, ref, &HaggleAlertView::Haggle);
    OnClick(alert.withAd, ref, &HaggleAlertView::Haggle);
    alert.close->onClick.Subscribe([ref] {
        if (HaggleAlertView* v = ref.Get()) v->CloseAlert(true);
    });
    return alert.panel;
}
