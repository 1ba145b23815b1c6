/*
 * Runs the pause panel: showing it pauses the game and stops the clock, and resuming or restarting
 * sets the time scale back to 1 and hides it. Its two settings work alike: a Build method creates
 * the controls and connects them to a change method, which passes the value on and redraws the
 * display. OnEnable redraws both from their current values at each opening. The panel keeps no
 * copy of either value: the sensitivity is read from the player or its stored setting, the quality
 * from the renderer.
 */
#include "General/PauseView.h"

#include <glm/glm.hpp>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"
#include "UI/UIBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace {

void Click() {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

// Null when either the registry or its player is missing, so callers have one test to make.
PlayerHandler* Player() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

// The position in this array ties a quality to its button: the labels and _img_graphicsQuality use
// the same index, so all three must keep the same order and length.
constexpr std::array<engine::GraphicsQuality, 3> kQualities = {
    engine::GraphicsQuality::Low, engine::GraphicsQuality::Medium, engine::GraphicsQuality::High};

}  // namespace

void PauseView::OnEnable() {
    Click();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(true);
    const PlayerHandler* player = Player();
    // Without a player in the scene the stored sensitivity is shown, so the slider still has a
    // meaningful position.
    const float current =
        player != nullptr ? player->mouseLookSensitivity : PlayerHandler::StoredMouseLookSensitivity();
    // Set without notice, since the listener would otherwise treat filling the slider as a change
    // by the user and send the value back to the player.
    if (engine::UISlider* slider = _slider_mouseLookSensitivity.Get()) slider->SetValueWithoutNotify(current);
    ShowMouseLookSensitivity(current);
    ShowGraphicsQuality();
}

void PauseView::Update() { GetWorld()->GetClock().SetTimeScale(0.0f); }

void PauseView::ResumeGame() {
    Click();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(false);
    GetWorld()->GetClock().SetTimeScale(1.0f);
    // Hiding the panel is what makes the resume last: while it stays active, the next Update would
    // set the time scale back to 0.
    GetObject().SetActive(false);
}

void PauseView::RestartGame() {
    Click();
    GetObject().SetActive(false);
    // Restored ahead of the reload and outside the branch, so time runs again even when no restart
    // is connected and the scene stays.
    GetWorld()->GetClock().SetTimeScale(1.0f);
    // An empty std::function tests false here; calling it would throw.
    if (reloadScene) {
        reloadScene(*GetWorld());
    } else {
        engine::Log::Write("PauseView", "RestartGame > no restart connected; the scene stays");
    }
}

void PauseView::MouseLookSensitivityChanged(float degreesPerPixel) {
    PlayerHandler* player = Player();
    if (player == nullptr) {
        engine::Log::Write("PauseView",
                           "MouseLookSensitivityChanged > no player, the setting is not applied");
        return;
    }
    // When the player reports false the label keeps its text.
    if (!player->SetMouseLookSensitivity(degreesPerPixel)) return;
    // Reads the value back from the player instead of using the argument, so the label shows what
    // the player really holds.
    ShowMouseLookSensitivity(player->mouseLookSensitivity);
}

void PauseView::ShowMouseLookSensitivity(float degreesPerPixel) {
    // Two decimals are shown, so 0.3 reads as 0.30.
    if (engine::UIText* text = _txt_mouseLookSensitivity.Get())
        text->SetText(engine::Format("{0:F2}° / px", degreesPerPixel));
}

// The bar is both the track and the object that carries the slider; fill and handle are its
// children and are only moved by it. The row is created at position zero, its place in the column
// being left to the parent.
void PauseView::BuildMouseLookSetting(engine::World& world, engine::SceneObject& parent) {
    const glm::vec4 track{0.25f, 0.27f, 0.32f, 1.0f};
    const glm::vec4 fill{0.95f, 0.35f, 0.2f, 1.0f};
    const glm::vec4 knob{1.0f, 1.0f, 1.0f, 1.0f};
    engine::SceneObject* row =
        UIBuilder::MakePanel(world, &parent, "MouseLook", {0.5f, 0.0f}, {0, 0}, {540, 105});
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, row, "Label", {0.0f, 0.0f}, {165, 22}, {330, 45}),
                        "Text", "Mouse look", 33);
    // Starts empty; ShowMouseLookSensitivity writes the text through this reference.
    _txt_mouseLookSensitivity = UIBuilder::MakeText(
        world, UIBuilder::MakePanel(world, row, "Value", {1.0f, 0.0f}, {-120, 22}, {240, 45}), "Text", "",
        33);
    engine::SceneObject* bar =
        UIBuilder::MakePanel(world, row, "Slider", {0.5f, 1.0f}, {0, -22}, {540, 27}, &track);
    engine::SceneObject* fillArea = UIBuilder::MakeFullPanel(world, bar, "Fill", &fill);
    // Fill and handle lie over the bar, so they are taken out of hit testing to let touches reach
    // the slider beneath.
    fillArea->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::SceneObject* handle =
        UIBuilder::MakePanel(world, bar, "Handle", {0.5f, 0.5f}, {0, 0}, {39, 51}, &knob);
    handle->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::UISlider>();
    slider->SetRange(PlayerHandler::kMinMouseLookSensitivity, PlayerHandler::kMaxMouseLookSensitivity);
    slider->SetFillRect(fillArea->GetComponent<engine::UIRect>());
    slider->SetHandleRect(handle->GetComponent<engine::UIRect>());
    // Only a starting position, set before the listener is connected; OnEnable replaces it with
    // the value in use.
    slider->SetValueWithoutNotify(PlayerHandler::kDefaultMouseLookSensitivity);
    _slider_mouseLookSensitivity = slider;
    // The listener holds a Ref, not a bare this, and checks it at each call, so a change arriving
    // after the view is gone does nothing.
    engine::Ref<PauseView> self(this);
    slider->onValueChanged.AddListener([self](float value) {
        if (PauseView* view = self.Get()) view->MouseLookSensitivityChanged(value);
    });
}

std::optional<engine::GraphicsQuality> PauseView::StoredGraphicsQuality() {
    engine::PreferencesStore& store = GeneralData::Preferences();
    if (!store.HasKey(kGraphicsQualityKey)) return std::nullopt;
    const std::string text = store.GetString(kGraphicsQualityKey, "");
    std::optional<engine::GraphicsQuality> quality = engine::ParseQuality(text);
    // Text that does not parse leaves quality empty, so the caller treats it like a missing
    // choice; the stored text itself is left as it is.
    if (!quality.has_value()) {
        engine::Log::Write("PauseView", std::string("stored ") + kGraphicsQualityKey + " '" + text +
                                            "' is not low, medium or high; the renderer chooses");
    }
    return quality;
}

void PauseView::GraphicsQualityChanged(engine::GraphicsQuality quality) {
    Click();
    if (engine::Renderer* renderer = GetWorld()->GetService<engine::Renderer>())
        renderer->SetQuality(quality);
    // Stored as the quality's name, the form StoredGraphicsQuality parses back, and stored even
    // without a renderer, so the choice is there for the next build of the panel.
    GeneralData::StoreString(kGraphicsQualityKey, std::string(engine::QualityName(quality)));
    ShowGraphicsQuality();
}

void PauseView::ShowGraphicsQuality() {
    const engine::Renderer* renderer =
        GetWorld() != nullptr ? GetWorld()->GetService<engine::Renderer>() : nullptr;
    // Stays empty without a renderer. An empty optional equals none of the qualities, so all three
    // buttons then get the unlit colour.
    std::optional<engine::GraphicsQuality> current;
    if (renderer != nullptr) current = renderer->Quality();
    const glm::vec4 chosen{0.95f, 0.35f, 0.2f, 1.0f};
    const glm::vec4 other{0.16f, 0.42f, 0.86f, 1.0f};
    for (std::size_t i = 0; i < kQualities.size(); ++i) {
        // A button that was not built, or is gone, is skipped, so this may run before the row
        // exists.
        if (engine::Image* image = _img_graphicsQuality[i].Get())
            image->SetColor(current == kQualities[i] ? chosen : other);
    }
}

// Building the row also applies the stored choice, so it takes effect when the panel is built, not
// when the player first opens it. With nothing usable stored, SetQuality is not called and the
// renderer keeps its own choice.
void PauseView::BuildGraphicsQualitySetting(engine::World& world, engine::SceneObject& parent) {
    if (engine::Renderer* renderer = world.GetService<engine::Renderer>()) {
        if (std::optional<engine::GraphicsQuality> stored = StoredGraphicsQuality())
            renderer->SetQuality(stored);
    }
    engine::SceneObject* row =
        UIBuilder::MakePanel(world, &parent, "GraphicsQuality", {0.5f, 0.0f}, {0, 0}, {540, 123});
    UIBuilder::MakeText(world, UIBuilder::MakePanel(world, row, "Label", {0.0f, 0.0f}, {165, 22}, {330, 45}),
                        "Text", "Graphics", 33);
    const char* labels[] = {"Low", "Medium", "High"};
    engine::Ref<PauseView> self(this);
    for (std::size_t i = 0; i < kQualities.size(); ++i) {
        // Gives -180, 0 and 180 for the three buttons. At 168 wide they leave gaps of 12 and reach
        // 264 to each side, inside the row's half width of 270.
        const float x = -180.0f + 180.0f * static_cast<float>(i);
        engine::UIButton* button = UIBuilder::MakeButton(world, row, std::string("Graphics") + labels[i],
                                                         labels[i], {0.5f, 1.0f}, {x, -33}, {168, 66});
        _img_graphicsQuality[i] = button->GetObject().GetComponent<engine::Image>();
        // Copied for each button, so every click handler carries its own quality and not the
        // loop's index.
        const engine::GraphicsQuality quality = kQualities[i];
        button->onClick.Subscribe([self, quality] {
            if (PauseView* view = self.Get()) view->GraphicsQualityChanged(quality);
        });
    }
}
