/*
 * Tests the tutorial component in a bare engine world: a step's name must read the boolean member
 * of that name, and Continue must drop the masked object only when passed true. It also follows
 * the static Instance from creation until the object is destroyed.
 */
#include <gtest/gtest.h>

#include "General/OnBoardingHandler.h"
#include "engine/scene/World.h"

namespace {

TEST(OnBoardingHandler, StepFlagsAreReadByTheirNames) {
    engine::World world;
    auto* tutorial = world.CreateObject("OnBoardingHandler")->AddComponent<OnBoardingHandler>();
    EXPECT_EQ(OnBoardingHandler::Instance(), tutorial);
    struct Case {
        const char* name;
        // A pointer to member lets one loop set the very flag the name should read, so a name
        // wired to another step fails.
        bool OnBoardingHandler::*flag;
    };
    const Case cases[] = {
        {"scheduleMeeting_InProgress", &OnBoardingHandler::scheduleMeeting_InProgress},
        {"buyFirstVehicle_InProgress", &OnBoardingHandler::buyFirstVehicle_InProgress},
        {"repairAndTakeVehicleToGarage_InProgress",
         &OnBoardingHandler::repairAndTakeVehicleToGarage_InProgress},
        {"markFirstVehicleForSale_InProgress", &OnBoardingHandler::markFirstVehicleForSale_InProgress},
        {"saleFirstVehicle_InProgress", &OnBoardingHandler::saleFirstVehicle_InProgress},
        {"buySecondVehicle_InProgress", &OnBoardingHandler::buySecondVehicle_InProgress},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(tutorial->IsStepInProgress(c.name)) << c.name;  // nothing runs at start
        tutorial->*c.flag = true;
        EXPECT_TRUE(tutorial->IsStepInProgress(c.name)) << c.name;
        // Cleared so that one flag at a time is set and a later name can't pass on an earlier
        // row's flag.
        tutorial->*c.flag = false;
    }
    EXPECT_FALSE(tutorial->IsStepInProgress("noSuchStep"));
}

TEST(OnBoardingHandler, ContinueReleasesTheMaskedObjectOnlyWhenAsked) {
    engine::World world;
    auto* tutorial = world.CreateObject("OnBoardingHandler")->AddComponent<OnBoardingHandler>();
    engine::SceneObject* target = world.CreateObject("Computer");
    tutorial->SetMaskedObject(target);
    tutorial->Continue(false);
    EXPECT_EQ(tutorial->MaskedObject(), target);
    tutorial->Continue(true);
    EXPECT_EQ(tutorial->MaskedObject(), nullptr);
    EXPECT_FALSE(tutorial->IsWaiting());
    world.Destroy(&tutorial->GetObject());
    // One 60 Hz step follows Destroy before Instance is checked.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(OnBoardingHandler::Instance(), nullptr);
}

}  // namespace
