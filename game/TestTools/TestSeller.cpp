/*
 * Builds a seller that can be placed from a template and fills in his prices from a car.
 * RegisterTemplate() sets up the person and his trigger but gives him no car; Initialize() has to
 * follow on the placed seller before a deal can use him.
 */
#include "TestTools/TestSeller.h"

#include "General/Enums.h"
#include "Player_User/InteractableObject.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistry.h"
#include "Visuals/PersonModel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

void TestSeller::Initialize(Vehicle& vehicle) {
    _vehicle = &vehicle;
    const VehicleRegistry* entry = vehicle.VehicleRegistry();
    initialPrice = entry != nullptr ? entry->retailValue : 0;
    // A car without a catalogue entry gets 0 for all three prices.
    finalPriceForHaggle = entry != nullptr ? entry->FinalPriceForHaggle(initialPrice) : initialPrice;
    updatedOffer = initialPrice;
}

Vehicle* TestSeller::DealVehicle() const { return _vehicle.Get(); }

void TestSeller::RegisterTemplate(engine::World& world) {
    // Makes repeated registration harmless: the first template stays.
    if (world.HasTemplate(kTemplate)) return;
    engine::World* w = &world;
    world.RegisterTemplate(kTemplate, [w](engine::SceneObject& root) {
        root.SetName("TestSeller");
        PersonModel::Build(root, 1);
        root.AddComponent<TestSeller>();
        engine::SceneObject* aim = w->CreateObject("Interaction", &root);
        auto* box = aim->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // With its centre at 0.9, the 1.8 high box reaches from the seller's origin up to 1.8.
        box->size = {0.8f, 1.8f, 0.8f};
        box->center = {0.0f, 0.9f, 0.0f};
        auto* marker = aim->AddComponent<InteractableObject>();
        marker->_interactableObjectType = InteractableObjectType::AI_Vendor;
        marker->_referencedObjects = {engine::Ref<engine::SceneObject>(&root)};
    });
}
