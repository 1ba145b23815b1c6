// The player in the game's own scene: desktop look and its setting, sprint with the HUD's
// button and with Shift, footsteps, the aim outline, overlapping regions, the forecourt's
// figures, the console's enter and exit, and the game manager's movement lock.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "UI/VehicleControlsView.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game_player/StreetCar.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

// Runs the whole application headless in a temporary directory and plays the player through input
// events, console lines and direct calls, then reads the result from the player, HUD, renderer and
// stored preferences. The fixture starts the game, keeps pointers to the shared managers and moves
// time on by stepping console frames, so nothing happens between steps. A second start in one test
// uses the same directory, which is how stored settings are checked. The last fixture adds a car
// and begins with the player aiming at it.
constexpr const char* kCar = "Garage/SpawnedVehicles/Varrow_Pipkin";

std::string Joined(const enginetest::LogCatcher& log) {
    std::string all;
    for (const std::string& line : log.lines) all += line + "\n";
    return all;
}

float Yaw(const engine::SceneObject& object) { return object.GetTransform().EulerAngles().y; }

// The turn from `from` to `to` in degrees, -180..180.
float TurnBetween(float from, float to) {
    // Adding 540 before the remainder and taking 180 off after it gives the short way round. From
    // 350 to 10: 10 - 350 + 540 = 200, less 180 is 20. From 10 to 350: 880 leaves 160, less 180 is
    // -20. A turn of more than half a circle would read as one the other way.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

class PlayerInTheGame : public testing::Test {
protected:
    void SetUp() override { Start(); }

    // May be called again inside a test to restart the game. The directory stays, so preferences
    // carry over, but the world and the pointers below are replaced; any pointer a test took from
    // the old world is stale afterwards.
    void Start(bool withCar = false) {
        // The car's files have to be there before the application starts.
        if (withCar) playertest::WriteStreetCar(dir.Path());
        app::CommandLine cl = testsupport::HeadlessCommandLine(dir.Path(), 3);
        // Ends the running application first; otherwise the new one would be built while the old
        // one still existed.
        application.reset();
        application = std::make_unique<app::Application>(cl);
        ASSERT_TRUE(application->Start());
        world = &application->World();
        refs = ReferenceManager::Instance();
        ASSERT_NE(refs, nullptr);
        player = refs->playerHandler.Get();
        ASSERT_NE(player, nullptr);
        hud = InterfaceManager::Instance();
        ASSERT_NE(hud, nullptr);
        Frames(3);
    }
    engine::Console& Console() { return application->Console(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(Console().Execute(line)); }
    void Frames(int n) { Console().StepFrames(n); }
    // Rounds to the nearest whole frame: at 60 frames a second, 0.7 s becomes 42 frames. Plain
    // truncation could lose a frame to float error.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Console().FrameSeconds()))); }
    engine::Input& Input() { return world->GetInput(); }
    // Stands the player on the main street, looking west along it.
    void StandOnTheStreet(float x = 10.0f) {
        // A yaw of 270 degrees faces towards smaller x, so a larger starting x leaves more street
        // ahead for the long runs.
        player->GetTransform().SetPositionAndRotation({x, 1.0f, 22.0f},
                                                      glm::quat(glm::radians(glm::vec3(0, 270, 0))));
        Frames(10);
    }
    glm::vec3 Position() const { return player->GetTransform().Position(); }
    float Gauge() const { return hud->SprintButton_FillAmont(); }

    // Declared before the application, so it is destroyed after it and the directory outlasts the
    // game that writes there.
    testsupport::TempDir dir;
    std::unique_ptr<app::Application> application;
    engine::World* world = nullptr;
    ReferenceManager* refs = nullptr;
    PlayerHandler* player = nullptr;
    InterfaceManager* hud = nullptr;
};

// ---- Desktop look ----

TEST_F(PlayerInTheGame, ARightButtonDragTurnsAboutAFifthOfADegreeAPixel) {
    const float before = Yaw(player->GetObject());
    Input().PressMouseButton(engine::MouseButton::Right, {640, 360});
    Frames(1);
    EXPECT_TRUE(Input().IsPointerCaptured()) << "the right button takes the pointer";
    for (int i = 0; i < 20; ++i) {  // 600 px in a third of a second
        Input().MoveMouse({640, 360}, {30.0f, 0.0f});
        Frames(1);
    }
    Input().ReleaseMouseButton(engine::MouseButton::Right, {640, 360});
    // Waits before reading the yaw, so that any turn still easing out after the last mouse move is
    // counted.
    Seconds(2.0f);
    EXPECT_FALSE(Input().IsPointerCaptured()) << "and lets it go with the button";
    EXPECT_NEAR(TurnBetween(before, Yaw(player->GetObject())),
                600.0f * PlayerHandler::kDefaultMouseLookSensitivity, 3.0f);
}

TEST_F(PlayerInTheGame, TheSameDragTurnsAsFarWhileWalking) {
    StandOnTheStreet();
    // Five seconds of walking outlast the drag and the wait after it, about 3.5 s together, so the
    // whole turn happens on the move.
    player->SetScriptedMove({0.0f, 1.0f}, 5.0f);
    Frames(10);
    const float before = Yaw(player->GetObject());
    Input().PressMouseButton(engine::MouseButton::Right, {640, 360});
    for (int i = 0; i < 20; ++i) {
        Input().MoveMouse({640, 360}, {-30.0f, 0.0f});
        Frames(1);
    }
    Input().ReleaseMouseButton(engine::MouseButton::Right, {640, 360});
    Seconds(3.0f);
    // 600 px to the left at 0.15 degrees a pixel is -90. The sign shows the direction, as the turn
    // stays well inside half a circle.
    EXPECT_NEAR(TurnBetween(before, Yaw(player->GetObject())), -90.0f, 4.0f);
}

TEST_F(PlayerInTheGame, AFingerDragKeepsTheTouchFormula) {
    auto* canvas = world->Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    StandOnTheStreet();
    // 600 px of finger on the look area: 600 x the multiplier x the fixed step, standing or walking
    // (twice the multiplier, half of it applied).
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        // The walk covers this whole pass: 28 frames of drag and rest, then three seconds of
        // waiting.
        if (walking) player->SetScriptedMove({0.0f, 1.0f}, 6.0f);
        Frames(5);
        const float before = Yaw(player->GetObject());
        glm::vec2 finger{800.0f, 300.0f};
        // The finger goes to the canvas under pointer id 1 and never through the mouse input, so
        // the turn comes from the look area and the mouse sensitivity plays no part.
        ASSERT_TRUE(canvas->PointerDown(1, finger));
        Frames(1);
        for (int i = 0; i < 20; ++i) {
            finger.x += 30.0f;
            canvas->PointerMove(1, finger);
            Frames(1);
        }
        Frames(2);  // the finger rests, then lifts: no inertia left to add
        canvas->PointerUp(1, finger);
        Seconds(3.0f);
        EXPECT_NEAR(TurnBetween(before, Yaw(player->GetObject())), 600.0f * engine::Clock::FixedDeltaTime,
                    1.0f);
        EXPECT_FALSE(Input().IsPointerCaptured()) << "a finger never captures the pointer";
    }
}

TEST_F(PlayerInTheGame, AClickIntoTheViewCapturesThePointerUntilEscape) {
    auto* canvas = world->Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A button takes its own click: no capture.
    ASSERT_TRUE(Run("tap Pause")["ok"]);
    Frames(1);
    EXPECT_FALSE(Input().IsPointerCaptured());
    Run("tap Resume");
    Frames(1);
    // The open view (the look area, right of the stick's corner) takes it.
    const glm::vec2 view{900.0f, 250.0f};
    // The click is delivered twice: to the input, which holds the button's state, and to the
    // canvas, which finds what lies under the pointer. Capturing needs a click that lands in the
    // view, so both are told.
    Input().PressMouseButton(engine::MouseButton::Left, view);
    ASSERT_TRUE(canvas->PointerDown(engine::Input::kMousePointerId, view));
    Frames(1);
    Input().ReleaseMouseButton(engine::MouseButton::Left, view);
    canvas->PointerUp(engine::Input::kMousePointerId, view);
    Frames(2);
    EXPECT_TRUE(Input().IsPointerCaptured());
    // Captured, the mouse turns the view without any button.
    const float before = Yaw(player->GetObject());
    Input().MoveMouse(view, {100.0f, 0.0f});
    Seconds(2.0f);
    // 100 px at 0.15 degrees a pixel makes 15 degrees.
    EXPECT_NEAR(TurnBetween(before, Yaw(player->GetObject())), 15.0f, 1.0f);
    Input().TapKey("Escape");
    Frames(2);
    EXPECT_FALSE(Input().IsPointerCaptured());
}

TEST_F(PlayerInTheGame, ThePauseSliderSetsAndStoresTheLookSensitivity) {
    ASSERT_TRUE(Run("tap Pause")["ok"]);
    Frames(1);
    const auto slid = Run("slide Canvas/PauseView/Box/MouseLook/Slider 0.3");
    ASSERT_TRUE(slid["ok"]) << slid.dump();
    // The new value reaches the player at once, while the pause view is still open.
    EXPECT_FLOAT_EQ(player->mouseLookSensitivity, 0.3f);
    // The fallback passed here is 0, so a value that was never stored can't pass for 0.3.
    EXPECT_FLOAT_EQ(GeneralData::Preferences().GetFloat(PlayerHandler::kMouseLookSensitivityKey, 0.0f), 0.3f);
    Run("tap Resume");
    // A new start reads it back.
    Start();
    EXPECT_FLOAT_EQ(player->mouseLookSensitivity, 0.3f);
}

TEST_F(PlayerInTheGame, ADamagedStoredSensitivityFallsBackAndSaysSo) {
    struct Case {
        float stored;
        float read;
    };
    // NaN lies on neither side of the range, so it becomes the default; the two finite values are
    // brought to the nearest bound, 50 to the maximum and -1 to the minimum.
    const Case cases[] = {{NAN, PlayerHandler::kDefaultMouseLookSensitivity},
                          {50.0f, PlayerHandler::kMaxMouseLookSensitivity},
                          {-1.0f, PlayerHandler::kMinMouseLookSensitivity}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GeneralData::Preferences().SetFloat(PlayerHandler::kMouseLookSensitivityKey, c.stored);
        // A fresh catcher for each case, so a message from the one before can't satisfy the check.
        enginetest::LogCatcher log;
        EXPECT_FLOAT_EQ(PlayerHandler::StoredMouseLookSensitivity(), c.read);
        EXPECT_TRUE(log.Contains(PlayerHandler::kMouseLookSensitivityKey)) << Joined(log);
    }
    // A NaN is refused outright when set, and the sensitivity in use stays a finite number.
    EXPECT_FALSE(player->SetMouseLookSensitivity(NAN));
    EXPECT_TRUE(std::isfinite(player->mouseLookSensitivity));
}

TEST_F(PlayerInTheGame, ThePauseGraphicsButtonsSetAndStoreTheQuality) {
    auto* renderer = world->GetService<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->ChosenQuality().has_value()) << "nothing stored: the renderer chooses";
    ASSERT_TRUE(Run("tap Pause")["ok"]);
    Frames(1);
    // Looks the button up again on every call, so it reads the current colour. There is no null
    // check: a renamed button stops the test here.
    auto buttonColor = [&](const char* name) {
        return world->Find(std::string("Canvas/PauseView/Box/GraphicsQuality/") + name)
            ->GetComponent<engine::Image>()
            ->Color();
    };
    // Kept as the colour of a lit button; the checks after the tap compare both buttons with it.
    const glm::vec4 highLit = buttonColor("GraphicsHigh");
    EXPECT_NE(highLit, buttonColor("GraphicsLow")) << "headless draws at high, and the row shows it";
    const auto tapped = Run("tap Canvas/PauseView/Box/GraphicsQuality/GraphicsLow");
    ASSERT_TRUE(tapped["ok"]) << tapped.dump();
    EXPECT_EQ(renderer->Quality(), engine::GraphicsQuality::Low);
    EXPECT_EQ(GeneralData::Preferences().GetString(PauseView::kGraphicsQualityKey, ""), "low");
    EXPECT_EQ(buttonColor("GraphicsLow"), highLit) << "the chosen button is lit";
    EXPECT_NE(buttonColor("GraphicsHigh"), highLit);
    Run("tap Resume");
    // A new start hands the stored choice to the renderer.
    Start();
    renderer = world->GetService<engine::Renderer>();
    EXPECT_EQ(renderer->ChosenQuality(), engine::GraphicsQuality::Low);
}

TEST_F(PlayerInTheGame, ADamagedStoredQualityIsLoggedAndLeftToTheRenderer) {
    // Names are matched with their case: "LOW" is refused although "low" is what the button
    // stores.
    for (const char* stored : {"ultra", "", "LOW"}) {
        SCOPED_TRACE(stored);
        GeneralData::Preferences().SetString(PauseView::kGraphicsQualityKey, stored);
        enginetest::LogCatcher log;
        EXPECT_FALSE(PauseView::StoredGraphicsQuality().has_value());
        EXPECT_TRUE(log.Contains(PauseView::kGraphicsQualityKey)) << Joined(log);
    }
    // The last damaged value of the loop is still stored, so this start has to get past it and
    // leave the choice to the renderer.
    Start();
    EXPECT_FALSE(world->GetService<engine::Renderer>()->ChosenQuality().has_value());
    GeneralData::Preferences().SetString(PauseView::kGraphicsQualityKey, "medium");
    EXPECT_EQ(PauseView::StoredGraphicsQuality(), engine::GraphicsQuality::Medium);
}

// ---- Sprint ----

TEST_F(PlayerInTheGame, TheSprintButtonRunsEmptiesRefillsAndRunsAgain) {
    StandOnTheStreet(25.0f);
    ASSERT_NE(hud->_sprintFiller.Get(), nullptr) << "the HUD has a sprint gauge";
    EXPECT_FLOAT_EQ(Gauge(), 1.0f);
    GamePlayManager* manager = GamePlayManager::Instance();
    // A tap switches sprint on and the next one switches it off, so the taps in this test come in
    // pairs.
    ASSERT_TRUE(Run("tap Sprint")["ok"]);
    EXPECT_TRUE(manager->sprint);
    const glm::vec3 start = Position();
    Seconds(3.0f);
    EXPECT_TRUE(player->IsRunning());
    EXPECT_NEAR(glm::distance(Position(), start), 30.0f, 2.5f);  // about 10 units a second
    // A full gauge lasts 12 seconds: three seconds of running use 3 / 12 = 0.25.
    EXPECT_NEAR(Gauge(), 0.75f, 0.02f);
    ASSERT_TRUE(Run("tap Sprint")["ok"]);
    EXPECT_FALSE(manager->sprint);
    Frames(1);
    EXPECT_FALSE(player->IsRunning());

    // Nearly empty: the next sprint ends within a second and the player walks on.
    hud->SetSprintButton_FillAmont(0.05f);
    player->GetTransform().SetPositionAndRotation({25.0f, 1.0f, 22.0f},
                                                  glm::quat(glm::radians(glm::vec3(0, 270, 0))));
    Run("tap Sprint");
    // 0.05 of the gauge lasts 0.05 x 12 = 0.6 s, so the run ends just before this point. The 0.1 s
    // left over refills about 0.02, which keeps the gauge below 0.05.
    Seconds(0.7f);
    EXPECT_FALSE(player->IsRunning()) << "exhausted";
    EXPECT_LT(Gauge(), 0.05f);
    Seconds(1.0f);
    // Sprint is still switched on and the gauge is filling, yet the run doesn't start again by
    // itself: once exhausted, the player walks until sprint is released.
    EXPECT_NEAR(player->CurrentSpeed(), player->_walkingSpeed, 0.2f) << "walks forward while held";
    // About 1.1 s have passed since the gauge ran dry, which gives 0.22 at 0.2 a second.
    EXPECT_NEAR(Gauge(), 0.2f, 0.05f) << "refilling at a fifth a second from empty";
    Run("tap Sprint");  // released
    Seconds(2.0f);
    // Two more seconds add 0.4 to the 0.22, so about 0.62.
    EXPECT_NEAR(Gauge(), 0.6f, 0.05f);
    Seconds(2.5f);
    // Another 2.5 s would bring it to about 1.1; the gauge stops at exactly 1.
    EXPECT_FLOAT_EQ(Gauge(), 1.0f);
    Run("tap Sprint");
    Seconds(0.5f);
    EXPECT_TRUE(player->IsRunning()) << "sprinting works again";
    EXPECT_LT(Gauge(), 1.0f);
    Run("tap Sprint");
}

TEST_F(PlayerInTheGame, LeftShiftSprintsAndDrainsTheSameGauge) {
    StandOnTheStreet(25.0f);
    // No movement key is pressed: Shift alone carries the player forward, as the HUD's button
    // does. The key counts as held until it is released below.
    Input().PressKey("LeftShift");
    const glm::vec3 start = Position();
    Seconds(2.0f);
    EXPECT_TRUE(player->IsRunning());
    EXPECT_NEAR(glm::distance(Position(), start), 20.0f, 2.5f);
    EXPECT_NEAR(Gauge(), 1.0f - 2.0f / 12.0f, 0.02f);
    Input().ReleaseKey("LeftShift");
    Seconds(1.0f);
    EXPECT_FALSE(player->IsRunning());
    EXPECT_FLOAT_EQ(Gauge(), 1.0f) << "refilled from 0.83 at a fifth a second";
}

// ---- Footsteps ----

TEST_F(PlayerInTheGame, WalkingSoundsAboutTwoFootstepsASecond) {
    // At least two clips are needed for the count further down: with one clip, slot 0 would never
    // change.
    ASSERT_GE(player->_footstepClips.size(), 2u) << "the player has footstep sounds";
    for (const auto& clip : player->_footstepClips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->DurationSeconds(), 0.05);
    }
    StandOnTheStreet(25.0f);
    // Lasts longer than the one second of speeding up and the four that are counted.
    player->SetScriptedMove({0.0f, 1.0f}, 10.0f);
    Seconds(1.0f);  // up to speed
    int steps = 0;
    for (int i = 0; i < 240; ++i) {  // four seconds
        // The clip just played moves to slot 0 and is never the one played before it, so a changed
        // pointer in that slot means one footstep. Comparing after every single frame keeps two
        // steps from being counted as one.
        const engine::AudioClip* before = player->_footstepClips[0].get();
        Frames(1);
        if (player->_footstepClips[0].get() != before) ++steps;
    }
    // Two a second over four seconds is about 8; the bounds leave room for where in the stride the
    // count begins and ends.
    EXPECT_GE(steps, 6);
    EXPECT_LE(steps, 11);
}

// ---- Aim ----

TEST_F(PlayerInTheGame, TheAimedObjectWearsTheOutlineUntilTheAimLeaves) {
    auto* renderer = world->GetService<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutlinedObject().Get(), nullptr);
    Run("goto Garage/Building/Door");
    Frames(3);
    engine::SceneObject* door = world->Find("Garage/Building/Door");
    // Compares the aimed component's object with the door; aiming at nothing gives null and fails
    // the check instead of crashing.
    ASSERT_EQ(
        player->GetInteractableObject() != nullptr ? &player->GetInteractableObject()->GetObject() : nullptr,
        door);
    EXPECT_EQ(renderer->OutlinedObject().Get(), door);
    // Turns the view off the door without moving the player, so the outline has to go because of
    // the aim and not the distance.
    Run("look 180 0");
    Frames(3);
    EXPECT_EQ(player->GetInteractableObject(), nullptr);
    EXPECT_EQ(renderer->OutlinedObject().Get(), nullptr);
}

TEST_F(PlayerInTheGame, TheForecourtFiguresAreNotAimedAtAndTheNeighbourStandsInTheWay) {
    for (const char* path : {"Garage/Props/Neighbour", "Garage/Props/DisplayCar"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* figure = world->Find(path);
        ASSERT_NE(figure, nullptr);
        // Created anew for each figure, before the player is sent there, so it hears the whole
        // approach.
        enginetest::LogCatcher log;
        ASSERT_TRUE(Run(std::string("goto ") + path)["ok"]);
        Run("look 0 15");
        Frames(5);
        const auto state = Run("state")["player"];
        // A null "aimed" and an empty button list together mean that the figure offers nothing to
        // interact with.
        EXPECT_TRUE(state["aimed"].is_null()) << state.dump();
        EXPECT_EQ(state["buttons"], nlohmann::json::array());
        EXPECT_FALSE(log.Contains("PlayerHandler")) << Joined(log);
    }
    // Walking into the neighbour stops at the neighbour.
    Run("goto Garage/Props/Neighbour");
    Frames(3);
    const glm::vec3 n = world->Find("Garage/Props/Neighbour")->GetTransform().Position();
    const glm::vec2 start(Position().x, Position().z);
    const glm::vec2 toNeighbour = glm::vec2(n.x, n.z) - start;
    Run("move 0 1 3");
    Seconds(3.0f);
    // Measures the way walked along the line to the neighbour, on the ground plane. Sliding off
    // sideways therefore doesn't count as progress. From 2 units away, the result has to lie
    // between 0.2 and 1.7.
    const float progress =
        glm::dot(glm::vec2(Position().x, Position().z) - start, glm::normalize(toNeighbour));
    EXPECT_GT(progress, 0.2f) << "walked up to the neighbour";
    EXPECT_LT(progress, glm::length(toNeighbour) - 0.3f) << "and not through";
}

// ---- Regions ----

TEST_F(PlayerInTheGame, LeavingARegionThatIsNotTheCurrentOneKeepsTheCurrentOne) {
    // Gives null when the object or its collider is absent, which the asserts below turn into a
    // clear failure.
    auto trigger = [this](const char* path) {
        engine::SceneObject* object = world->Find(path);
        return object != nullptr ? object->GetComponent<engine::Collider>() : nullptr;
    };
    engine::Collider* garage = trigger("Regions/Garage");
    engine::Collider* district = trigger("Regions/District");
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(district, nullptr);
    // A reference to the shared value, so every check below reads what the player has just
    // written.
    Regions& current = GeneralData::Instance().currentRegion;
    player->OnTriggerExit(*garage);  // the start: wherever the player stands, out of both
    player->OnTriggerExit(*district);
    ASSERT_EQ(current, Regions::none);

    // The enter and exit calls are made by hand with no frame stepped in between, so the physics
    // can't add events of its own and the order is exact.
    player->OnTriggerEnter(*garage);
    player->OnTriggerEnter(*district);
    // Of two overlapping regions, the one entered last is current.
    EXPECT_EQ(current, Regions::District);
    player->OnTriggerExit(*garage);
    EXPECT_EQ(current, Regions::District) << "still inside the district";
    // And the other way round: leaving the newest falls back to the one still around the player.
    player->OnTriggerEnter(*garage);
    EXPECT_EQ(current, Regions::Garage);
    player->OnTriggerExit(*garage);
    EXPECT_EQ(current, Regions::District);
    player->OnTriggerExit(*district);
    EXPECT_EQ(current, Regions::none);

    // Frozen (in a car, say) the collider hears no exits: what it stood in is not fallen back on.
    player->OnTriggerEnter(*garage);
    player->ToggleMotion(false);
    player->ToggleMotion(true);
    player->OnTriggerEnter(*district);
    player->OnTriggerExit(*district);
    EXPECT_EQ(current, Regions::none);
}

TEST_F(PlayerInTheGame, AfterBeingFrozenThePlayerIsBackInTheRegionsItStandsIn) {
    Frames(5);
    Regions& current = GeneralData::Instance().currentRegion;
    ASSERT_EQ(current, Regions::Garage) << "the game starts on the garage forecourt";
    player->ToggleMotion(false);
    Frames(5);
    // Cleared by hand, so Garage at the end can't be left over: the player must have entered the
    // region anew after being released.
    current = Regions::none;
    player->ToggleMotion(true);
    Frames(5);
    EXPECT_EQ(current, Regions::Garage);
}

// ---- Game manager ----

TEST_F(PlayerInTheGame, LockingStopsTheWalkerAndResumingLetsItGo) {
    StandOnTheStreet(25.0f);
    GamePlayManager* manager = GamePlayManager::Instance();
    manager->LockPlayerMovement();
    EXPECT_FALSE(refs->controls->IsActiveSelf());
    const glm::vec3 at = Position();
    // The player is told to walk while locked, so standing still proves the lock and not just a
    // lack of input.
    player->SetScriptedMove({0.0f, 1.0f}, 2.0f);
    Seconds(1.0f);
    EXPECT_LT(glm::distance(Position(), at), 0.05f);
    manager->ResumePlayerMotion();
    EXPECT_TRUE(refs->controls->IsActiveSelf());
    // A new order to walk is given after the release, so the test doesn't depend on what became of
    // the earlier one.
    player->SetScriptedMove({0.0f, 1.0f}, 1.0f);
    Seconds(1.0f);
    EXPECT_GT(glm::distance(Position(), at), 2.0f);
}

class PlayerWithACarInTheGame : public PlayerInTheGame {
protected:
    void SetUp() override {
        // Takes the place of the plain start, since the car has to be written before the game
        // starts.
        Start(true);
        // Gives the saved car time to appear; until then there is nothing for goto to find.
        Seconds(3.0f);
        ASSERT_TRUE(Run(std::string("goto ") + kCar)["ok"]);
        Run("look 0 20");
        Frames(12);
        ASSERT_EQ(Run("state")["player"]["aimedType"], "Vehicle");
    }
    bool Driving() const { return GamePlayManager::Instance()->DrivingVehicle(); }
    // Null until the held car has its drivable part, so tests ask for it after driving has begun.
    engine::VehicleController* Controller() const {
        Vehicle* car = player->GetVehicle();
        return car != nullptr && car->Controllable() != nullptr ? car->Controllable()->physicsController.Get()
                                                                : nullptr;
    }
};

TEST_F(PlayerWithACarInTheGame, TheConsolesEnterAndExitShowAndHideWhatTheButtonsDo) {
    // The command gets straight into the car, without the Interact button and the panel that the
    // next test goes through.
    ASSERT_TRUE(Run("enter")["ok"]);
    Seconds(2.0f);
    ASSERT_TRUE(Driving());
    EXPECT_FALSE(refs->controls->IsActiveSelf()) << "no joystick while driving";
    VehicleControlsView* controls = refs->vehicleControlsView.Get();
    ASSERT_NE(controls, nullptr);
    // A checked reference, because the panel is destroyed on leaving and a plain pointer couldn't
    // be asked whether its object still exists.
    engine::Ref<engine::SceneObject> panel(&controls->GetObject());
    ASSERT_TRUE(Run("exit")["ok"]);
    Frames(2);
    EXPECT_FALSE(Driving());
    EXPECT_FALSE(panel.IsValid()) << "the driving controls are gone";
    EXPECT_EQ(refs->vehicleControlsView.Get(), nullptr);
    EXPECT_TRUE(refs->controls->IsActiveSelf()) << "the joystick is back";
}

TEST_F(PlayerWithACarInTheGame, LockingTheDriverHidesTheControlsAndStopsTheCar) {
    ASSERT_TRUE(Run("tap Interact")["ok"]);
    ASSERT_TRUE(Run("tap Drive")["ok"]);  // the owned-car panel
    Seconds(2.0f);
    ASSERT_TRUE(Driving());
    // The command plays out its 1.5 s itself: the speed is checked below without stepping a frame.
    ASSERT_TRUE(Run("drive 1 0 1.5")["ok"]);
    engine::VehicleController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The throttle is left fully pressed, so the car coming to rest shows that the lock cuts it
    // off.
    controller->throttle = 1.0f;
    ASSERT_GT(controller->SpeedKmh(), 10.0f);
    VehicleControlsView* view = refs->vehicleControlsView.Get();
    ASSERT_NE(view, nullptr);
    GamePlayManager* manager = GamePlayManager::Instance();
    manager->LockPlayerMovement();
    // Locking hides the driving controls and doesn't destroy them, which is why the same view can
    // be checked again after resuming.
    EXPECT_FALSE(view->GetObject().IsActiveSelf());
    EXPECT_FALSE(controller->canControl);
    Seconds(4.0f);
    EXPECT_LT(std::abs(controller->SpeedKmh()), 1.0f) << "the throttle is not heard while locked";
    manager->ResumePlayerMotion();
    EXPECT_TRUE(view->GetObject().IsActiveSelf());
    EXPECT_TRUE(controller->canControl);
    // Resuming brings back the controls that fit the state: on foot the joystick, in a car the
    // driving controls.
    EXPECT_FALSE(refs->controls->IsActiveSelf()) << "the joystick stays away while driving";
    controller->throttle = 0.0f;
}

}  // namespace
