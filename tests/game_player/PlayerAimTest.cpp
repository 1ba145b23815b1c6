// The aim: which button a marker shows, and what the player keeps or forgets as the aim moves.

#include "Player_User/InteractableObject.h"
#include "engine/physics/CharacterController.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Builds on the HUD fixture with objects that carry a marker and, where needed, a car or a
// character. Most tests hand such an object straight to AimAt and skip the ray, so they need no
// colliders or view.
class PlayerAimTest : public hud_test::HudTest {
protected:
    // A marked object; characters carry an AI, cars a Vehicle (owned unless `seller`).
    engine::SceneObject* Marked(const std::string& name, InteractableObjectType type, bool owned = true,
                                bool busy = false) {
        engine::SceneObject* object = world.CreateObject(name);
        if (type == InteractableObjectType::Vehicle) {
            auto* vehicle = object->AddComponent<Vehicle>();
            vehicle->owned = owned;
            vehicle->vehicleIsBusy = busy;
        } else if (type == InteractableObjectType::AI_Vendor || type == InteractableObjectType::AI_Buyer ||
                   type == InteractableObjectType::AI_RepairManager) {
            object->AddComponent<AI>()->initialPrice = 10000;  // a seller talks once he has a price
        }
        auto* marker = object->AddComponent<InteractableObject>();
        marker->_interactableObjectType = type;
        return object;
    }
    void SetUp() override {
        HudTest::SetUp();
        // Forgets any character the base set-up left with the player, so a test starts with none
        // held.
        player->_ai.Reset();
    }
};

// `owned` and `busy` count for cars alone, as Marked ignores them for other types. `interact` and
// `talk` are the buttons expected while the object is aimed at.
struct AimCase {
    const char* name;
    InteractableObjectType type;
    bool owned;
    bool busy;
    bool interact;
    bool talk;
};

TEST_F(PlayerAimTest, EachKindOfMarkerShowsItsButton) {
    const AimCase cases[] = {
        {"owned car", InteractableObjectType::Vehicle, true, false, true, false},
        {"seller's car", InteractableObjectType::Vehicle, false, false, false, false},
        {"busy car", InteractableObjectType::Vehicle, true, true, false, false},
        {"computer", InteractableObjectType::Computer, true, false, true, false},
        {"door", InteractableObjectType::Door, true, false, true, false},
        {"seller", InteractableObjectType::AI_Vendor, true, false, false, true},
        {"buyer", InteractableObjectType::AI_Buyer, true, false, false, true},
        {"repair manager", InteractableObjectType::AI_RepairManager, true, false, false, true},
        {"plain marker", InteractableObjectType::none, true, false, false, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        player->DropAllRef();
        engine::SceneObject* object = Marked(c.name, c.type, c.owned, c.busy);
        Frames(1);
        EXPECT_EQ(object->Layer(), InteractableObject::kInteractableLayer);
        // True for every kind of marker, even those that show no button: a seller's car, a busy
        // car and a plain marker are still aimed at.
        ASSERT_TRUE(player->AimAt(object));
        EXPECT_EQ(InteractShown(), c.interact);
        EXPECT_EQ(TalkShown(), c.talk);
        player->DropAllRef();
        EXPECT_FALSE(InteractShown());
        EXPECT_FALSE(TalkShown());
    }
    EXPECT_FALSE(player->AimAt(world.CreateObject("Unmarked")));
}

// `talking` is switched on between the two aims. `characterKept` means that some character is held
// afterwards, which may be the second object's own.
struct MoveCase {
    const char* name;
    InteractableObjectType from;
    InteractableObjectType to;
    bool talking;
    bool carKept;
    bool characterKept;
};

TEST_F(PlayerAimTest, MovingTheAimToAnotherObjectForgetsWhatWasHeldForTheFirst) {
    const MoveCase cases[] = {
        {"car to computer", InteractableObjectType::Vehicle, InteractableObjectType::Computer, false, false,
         false},
        {"car to door", InteractableObjectType::Vehicle, InteractableObjectType::Door, false, false, false},
        {"seller to computer", InteractableObjectType::AI_Vendor, InteractableObjectType::Computer, false,
         false, false},
        {"buyer to door while talking", InteractableObjectType::AI_Buyer, InteractableObjectType::Door, true,
         false, true},
        {"car to seller", InteractableObjectType::Vehicle, InteractableObjectType::AI_Vendor, false, false,
         true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before dropping, because a character isn't let go during a conversation and the
        // last case's could carry over.
        manager->talkingToAI = false;
        player->DropAllRef();
        engine::SceneObject* first = Marked(std::string(c.name) + "/first", c.from);
        engine::SceneObject* second = Marked(std::string(c.name) + "/second", c.to);
        ASSERT_TRUE(player->AimAt(first));
        const bool heldCar = player->GetVehicle() != nullptr;
        const bool heldCharacter = player->Ai() != nullptr;
        // Something must be held after the first aim, or the checks that it was forgotten would
        // pass without testing anything.
        EXPECT_TRUE(heldCar || heldCharacter);
        manager->talkingToAI = c.talking;
        ASSERT_TRUE(player->AimAt(second));
        EXPECT_EQ(player->GetInteractableObject(), second->GetComponent<InteractableObject>());
        const bool carNow = player->GetVehicle() != nullptr;
        EXPECT_EQ(carNow, c.carKept);
        // The character now held is the second one when the second is a character.
        const bool firstCharacterKept = player->Ai() != nullptr && &player->Ai()->GetObject() == first;
        const bool secondCharacter = player->Ai() != nullptr && &player->Ai()->GetObject() == second;
        EXPECT_EQ(firstCharacterKept || secondCharacter, c.characterKept);
        // When the second object is no character, the one still held has to be the first: the
        // buyer stays because the player is talking to him. For car to seller the seller is the
        // one held, so this check is left out.
        if (c.to != InteractableObjectType::AI_Vendor) {
            EXPECT_EQ(firstCharacterKept, c.characterKept);
        }
    }
    manager->talkingToAI = false;
}

TEST_F(PlayerAimTest, AnotherPartOfTheHeldCarKeepsTheCarAndTheButton) {
    engine::SceneObject* car = Marked("Car", InteractableObjectType::Vehicle);
    engine::SceneObject* door = world.CreateObject("DoorPart", car);
    auto* marker = door->AddComponent<InteractableObject>();
    marker->_interactableObjectType = InteractableObjectType::Vehicle;
    // Links the part's marker to the whole car, so aiming at the part leads back to the same
    // Vehicle.
    marker->_referencedObjects = {car};
    ASSERT_TRUE(player->AimAt(car));
    ASSERT_TRUE(InteractShown());
    ASSERT_TRUE(player->AimAt(door));
    EXPECT_EQ(player->GetVehicle(), car->GetComponent<Vehicle>());
    EXPECT_TRUE(InteractShown());
}

// The same call is made twice: ignored during the conversation, obeyed after it.
TEST_F(PlayerAimTest, DroppingACharacterByNameIsIgnoredWhileTalking) {
    engine::SceneObject* seller = Marked("Seller", InteractableObjectType::AI_Vendor);
    ASSERT_TRUE(player->AimAt(seller));
    manager->talkingToAI = true;
    player->DropAIRef(seller);
    EXPECT_NE(player->Ai(), nullptr);
    manager->talkingToAI = false;
    player->DropAIRef(seller);
    EXPECT_EQ(player->Ai(), nullptr);
}

// Uses the real ray, with the player and the computer both at height 1 and the computer straight
// ahead, first 2 units away and then 5.
TEST_F(PlayerAimTest, TheRayFindsTheMarkerInReachAndDetectionIsSkippedWhileTalking) {
    engine::SceneObject* computer = Marked("Computer", InteractableObjectType::Computer);
    computer->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
    computer->GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
    player->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // Without a view there is nothing to aim from.
    Frames(2);
    EXPECT_EQ(player->GetInteractableObject(), nullptr);
    player->mainCamera = world.CreateObject("View", &player->GetObject());
    Frames(2);
    EXPECT_EQ(player->GetInteractableObject(), computer->GetComponent<InteractableObject>());
    EXPECT_TRUE(InteractShown());
    // Out of reach: forgotten.
    computer->GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
    Frames(2);
    EXPECT_EQ(player->GetInteractableObject(), nullptr);
    EXPECT_FALSE(InteractShown());
    // While talking the aim is not looked at: nothing is picked up nor dropped.
    computer->GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
    manager->talkingToAI = true;
    Frames(2);
    // The computer is back in reach and would be found, so holding nothing shows that detection
    // was skipped. It is picked up once the conversation ends.
    EXPECT_EQ(player->GetInteractableObject(), nullptr);
    manager->talkingToAI = false;
    Frames(2);
    EXPECT_NE(player->GetInteractableObject(), nullptr);
}

// Each pause with a positive time leaves its own pending resumption, which later pauses neither
// cancel nor move. A time of zero or below pauses without adding one.
TEST_F(PlayerAimTest, DetectionPausesAndResumesStackInRealTime) {
    // An earlier resumption is not cancelled by a later open-ended pause.
    player->PauseInteractableDetection(1.0f);
    Seconds(0.5);
    player->PauseInteractableDetection(-1.0f);
    EXPECT_FALSE(player->CanDetectInteractables());
    // 1.1 seconds after the first pause, its resumption due at 1.0 has come and lifts the
    // open-ended pause too.
    Seconds(0.6);
    EXPECT_TRUE(player->CanDetectInteractables());
    // A later, shorter pause resumes at its own time; the longer one fires again later.
    player->PauseInteractableDetection(2.0f);
    player->PauseInteractableDetection(0.5f);
    Seconds(0.6);
    EXPECT_TRUE(player->CanDetectInteractables());
    player->PauseInteractableDetection(0.0f);
    // 2.1 seconds after the longer pause began, so its resumption at 2.0 has lifted the pause made
    // at 0.6.
    Seconds(1.5);
    EXPECT_TRUE(player->CanDetectInteractables());
    // With no resumption pending, a pause lasts.
    player->PauseInteractableDetection(0.0f);
    // Longer than any pause above, so a leftover resumption would have shown itself.
    Seconds(3.0);
    EXPECT_FALSE(player->CanDetectInteractables());
    // Real time: a frozen game still resumes.
    world.GetClock().SetTimeScale(0.0f);
    player->PauseInteractableDetection(0.5f);
    // At time scale zero the game clock stands still, so the half second has to be made up by the
    // real length of these 20 frames.
    for (int i = 0; i < 20; ++i) world.Step(vehicle_test::kFrame);
    EXPECT_TRUE(player->CanDetectInteractables());
    world.GetClock().SetTimeScale(1.0f);
}

}  // namespace

namespace {

// The HUD calls the player through hooks that ConnectInterface fills in, so they can be called
// only after it. The controller is set first, as it is what stopPlayerMotion switches off.
TEST_F(PlayerAimTest, TheHudHooksReachThePlayer) {
    auto* controller = player->GetObject().AddComponent<engine::CharacterController>();
    player->_controller = controller;
    player->ConnectInterface(*hud);
    hud->pauseInteractableDetection(0.5f);
    EXPECT_FALSE(player->CanDetectInteractables());
    Seconds(0.6);
    EXPECT_TRUE(player->CanDetectInteractables());
    hud->stopPlayerMotion();
    EXPECT_FALSE(controller->IsEnabled());
    engine::SceneObject* pc = Marked("Pc", InteractableObjectType::Computer);
    engine::SceneObject* outline = world.CreateObject("Outline", pc);
    // Starts hidden, so that seeing it active afterwards proves that aiming switched it on.
    outline->SetActive(false);
    pc->GetComponent<InteractableObject>()->_outline = outline;
    ASSERT_TRUE(player->AimAt(pc));
    EXPECT_TRUE(outline->IsActiveSelf());
    hud->disableOutline(*pc);
    EXPECT_FALSE(outline->IsActiveSelf());
}

}  // namespace
