#include "Visuals/CarShape.h"

#include <array>
#include <cstddef>

namespace {

// The optional features of a row, or-ed together.
enum Feature : unsigned {
    kTwoDoors = 1u << 0,
    kTailgate = 1u << 1,
    kPickupBed = 1u << 2,
    kRoofRack = 1u << 3,
    kSpareWheel = 1u << 4,
    kSpoiler = 1u << 5,
    kBonnetScoop = 1u << 6,
    kStripes = 1u << 7,
    kChromeBumpers = 1u << 8,
    kRoundLights = 1u << 9,
    kRunningBoards = 1u << 10,
    kChromeTrim = 1u << 11,
};

// One vehicle type's CarShape with every value given (none left to the defaults), in CarShape's
// units; `paint` is 0xRRGGBB and `features` or-s the Feature flags it has.
struct Row {
    VehicleType type;
    unsigned paint;
    float gloss;
    unsigned features;
    float length, width;
    float floorY, beltY, roofY;
    float cabinRearZ, cabinFrontZ;
    float rearRake, frontRake, noseDrop;
    float wheelRadius, wheelWidth;
    float axleFrontZ, axleRearZ;
};

using enum VehicleType;

// The first row also stands for `none` and unknown types.
// clang-format off
constexpr Row kRows[] = {
    // type               paint     gloss features
    //  size          height               cabin z        rake                 wheel         axle z
    //  length width  floor  belt   roof   rear    front  rear   front  nose   radius width  front  rear
    {Sedan,               0xC0C0C0, 0.6f, 0,
        4.50f, 1.80f, 0.30f, 0.95f, 1.45f, -1.25f, 0.75f, 0.45f, 0.60f, 0.12f, 0.33f, 0.24f, 1.38f, -1.35f},
    {Hatchback,           0xF2B134, 0.6f, kTwoDoors | kTailgate,
        3.90f, 1.72f, 0.30f, 0.92f, 1.50f, -1.80f, 0.50f, 0.20f, 0.62f, 0.12f, 0.31f, 0.22f, 1.22f, -1.25f},
    {SUV,                 0x2F5D7C, 0.6f, kTailgate | kRoofRack | kSpareWheel,
        4.70f, 1.95f, 0.45f, 1.18f, 1.88f, -2.20f, 0.55f, 0.12f, 0.50f, 0.08f, 0.40f, 0.30f, 1.48f, -1.45f},
    {PickUp,              0x6F8A52, 0.4f, kPickupBed | kTailgate,
        5.20f, 1.95f, 0.45f, 1.12f, 1.86f, -0.55f, 0.95f, 0.08f, 0.48f, 0.06f, 0.40f, 0.30f, 1.75f, -1.65f},
    {LuxuryCar,           0x22262B, 0.9f, kChromeTrim,
        5.00f, 1.90f, 0.28f, 0.95f, 1.46f, -1.40f, 0.85f, 0.55f, 0.70f, 0.12f, 0.35f, 0.26f, 1.58f, -1.52f},
    {American_Muscle_Car, 0xC8362D, 0.7f, kTwoDoors | kBonnetScoop | kStripes,
        4.80f, 1.90f, 0.28f, 0.92f, 1.34f, -1.25f, 0.30f, 0.55f, 0.55f, 0.06f, 0.35f, 0.30f, 1.52f, -1.45f},
    {Vintage_Car,         0x7BB3A8, 0.5f, kTwoDoors | kChromeBumpers | kRoundLights | kRunningBoards,
        4.30f, 1.75f, 0.38f, 1.02f, 1.62f, -1.20f, 0.40f, 0.14f, 0.22f, 0.16f, 0.37f, 0.18f, 1.38f, -1.32f},
    {SportsCar,           0xE86A1C, 0.8f, kTwoDoors | kSpoiler,
        4.40f, 1.92f, 0.22f, 0.78f, 1.18f, -1.10f, 0.50f, 0.60f, 0.78f, 0.14f, 0.34f, 0.30f, 1.36f, -1.30f},
};
// clang-format on

CarShape Build(const Row& row) {
    CarShape s;
    s.length = row.length;
    s.width = row.width;
    s.floorY = row.floorY;
    s.beltY = row.beltY;
    s.roofY = row.roofY;
    s.cabinRearZ = row.cabinRearZ;
    s.cabinFrontZ = row.cabinFrontZ;
    s.rearRake = row.rearRake;
    s.frontRake = row.frontRake;
    s.noseDrop = row.noseDrop;
    s.wheelRadius = row.wheelRadius;
    s.wheelWidth = row.wheelWidth;
    s.axleFrontZ = row.axleFrontZ;
    s.axleRearZ = row.axleRearZ;
    s.paint = engine::Color::FromHex(row.paint);
    s.gloss = row.gloss;
    const auto has = [&row](Feature feature) { return (row.features & feature) != 0; };
    s.twoDoors = has(kTwoDoors);
    s.tailgate = has(kTailgate);
    s.pickupBed = has(kPickupBed);
    s.roofRack = has(kRoofRack);
    s.spareWheel = has(kSpareWheel);
    s.spoiler = has(kSpoiler);
    s.bonnetScoop = has(kBonnetScoop);
    s.stripes = has(kStripes);
    s.chromeBumpers = has(kChromeBumpers);
    s.roundLights = has(kRoundLights);
    s.runningBoards = has(kRunningBoards);
    s.chromeTrim = has(kChromeTrim);
    return s;
}

}  // namespace

const CarShape& CarShape::For(VehicleType type) {
    static const auto shapes = [] {
        std::array<CarShape, std::size(kRows)> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = Build(kRows[i]);
        return all;
    }();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (kRows[i].type == type) return shapes[i];
    }
    return shapes[0];
}
