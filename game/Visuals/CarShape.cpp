#include "Visuals/CarShape.h"

namespace {

CarShape Sedan() {
    CarShape s;
    s.paint = engine::Color::FromBytes(0xC0, 0xC0, 0xC0);
    return s;
}

CarShape Hatchback() {
    CarShape s;
    s.length = 3.9f;
    s.width = 1.72f;
    s.beltY = 0.92f;
    s.roofY = 1.50f;
    s.cabinRearZ = -1.80f;
    s.cabinFrontZ = 0.50f;
    s.rearRake = 0.20f;
    s.frontRake = 0.62f;
    s.wheelRadius = 0.31f;
    s.wheelWidth = 0.22f;
    s.axleFrontZ = 1.22f;
    s.axleRearZ = -1.25f;
    s.paint = engine::Color::FromHex(0xF2B134);
    s.twoDoors = true;
    s.tailgate = true;
    return s;
}

CarShape Suv() {
    CarShape s;
    s.length = 4.7f;
    s.width = 1.95f;
    s.floorY = 0.45f;
    s.beltY = 1.18f;
    s.roofY = 1.88f;
    s.cabinRearZ = -2.20f;
    s.cabinFrontZ = 0.55f;
    s.rearRake = 0.12f;
    s.frontRake = 0.50f;
    s.noseDrop = 0.08f;
    s.wheelRadius = 0.40f;
    s.wheelWidth = 0.30f;
    s.axleFrontZ = 1.48f;
    s.axleRearZ = -1.45f;
    s.paint = engine::Color::FromHex(0x2F5D7C);
    s.tailgate = true;
    s.roofRack = true;
    s.spareWheel = true;
    return s;
}

CarShape PickUp() {
    CarShape s;
    s.length = 5.2f;
    s.width = 1.95f;
    s.floorY = 0.45f;
    s.beltY = 1.12f;
    s.roofY = 1.86f;
    s.cabinRearZ = -0.55f;
    s.cabinFrontZ = 0.95f;
    s.rearRake = 0.08f;
    s.frontRake = 0.48f;
    s.noseDrop = 0.06f;
    s.wheelRadius = 0.40f;
    s.wheelWidth = 0.30f;
    s.axleFrontZ = 1.75f;
    s.axleRearZ = -1.65f;
    s.paint = engine::Color::FromHex(0x6F8A52);
    s.gloss = 0.4f;
    s.pickupBed = true;
    s.tailgate = true;
    return s;
}

CarShape Luxury() {
    CarShape s;
    s.length = 5.0f;
    s.width = 1.9f;
    s.floorY = 0.28f;
    s.roofY = 1.46f;
    s.cabinRearZ = -1.40f;
    s.cabinFrontZ = 0.85f;
    s.rearRake = 0.55f;
    s.frontRake = 0.70f;
    s.wheelRadius = 0.35f;
    s.wheelWidth = 0.26f;
    s.axleFrontZ = 1.58f;
    s.axleRearZ = -1.52f;
    s.paint = engine::Color::FromHex(0x22262B);
    s.gloss = 0.9f;
    s.chromeTrim = true;
    return s;
}

CarShape Muscle() {
    CarShape s;
    s.length = 4.8f;
    s.width = 1.9f;
    s.floorY = 0.28f;
    s.beltY = 0.92f;
    s.roofY = 1.34f;
    s.cabinRearZ = -1.25f;
    s.cabinFrontZ = 0.30f;
    s.rearRake = 0.55f;
    s.frontRake = 0.55f;
    s.noseDrop = 0.06f;
    s.wheelRadius = 0.35f;
    s.wheelWidth = 0.30f;
    s.axleFrontZ = 1.52f;
    s.axleRearZ = -1.45f;
    s.paint = engine::Color::FromHex(0xC8362D);
    s.gloss = 0.7f;
    s.twoDoors = true;
    s.bonnetScoop = true;
    s.stripes = true;
    return s;
}

CarShape Vintage() {
    CarShape s;
    s.length = 4.3f;
    s.width = 1.75f;
    s.floorY = 0.38f;
    s.beltY = 1.02f;
    s.roofY = 1.62f;
    s.cabinRearZ = -1.20f;
    s.cabinFrontZ = 0.40f;
    s.rearRake = 0.14f;
    s.frontRake = 0.22f;
    s.noseDrop = 0.16f;
    s.wheelRadius = 0.37f;
    s.wheelWidth = 0.18f;
    s.axleFrontZ = 1.38f;
    s.axleRearZ = -1.32f;
    s.paint = engine::Color::FromHex(0x7BB3A8);
    s.gloss = 0.5f;
    s.twoDoors = true;
    s.chromeBumpers = true;
    s.roundLights = true;
    s.runningBoards = true;
    return s;
}

CarShape Sports() {
    CarShape s;
    s.length = 4.4f;
    s.width = 1.92f;
    s.floorY = 0.22f;
    s.beltY = 0.78f;
    s.roofY = 1.18f;
    s.cabinRearZ = -1.10f;
    s.cabinFrontZ = 0.50f;
    s.rearRake = 0.60f;
    s.frontRake = 0.78f;
    s.noseDrop = 0.14f;
    s.wheelRadius = 0.34f;
    s.wheelWidth = 0.30f;
    s.axleFrontZ = 1.36f;
    s.axleRearZ = -1.30f;
    s.paint = engine::Color::FromHex(0xE86A1C);
    s.gloss = 0.8f;
    s.twoDoors = true;
    s.spoiler = true;
    return s;
}

}  // namespace

const CarShape& CarShape::For(VehicleType type) {
    static const CarShape sedan = Sedan();
    static const CarShape hatchback = Hatchback();
    static const CarShape suv = Suv();
    static const CarShape pickup = PickUp();
    static const CarShape luxury = Luxury();
    static const CarShape muscle = Muscle();
    static const CarShape vintage = Vintage();
    static const CarShape sports = Sports();
    switch (type) {
        case VehicleType::American_Muscle_Car:
            return muscle;
        case VehicleType::Hatchback:
            return hatchback;
        case VehicleType::SUV:
            return suv;
        case VehicleType::PickUp:
            return pickup;
        case VehicleType::LuxuryCar:
            return luxury;
        case VehicleType::Sedan:
            return sedan;
        case VehicleType::Vintage_Car:
            return vintage;
        case VehicleType::SportsCar:
            return sports;
        case VehicleType::none:
            break;
    }
    return sedan;
}
