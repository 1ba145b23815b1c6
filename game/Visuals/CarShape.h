#pragma once
// CarShape: the proportions and features of one vehicle type's procedural model.
//
// All lengths are metres in the car's own frame: +Z to the front, +X to the right, y = 0 on
// the ground, the car centred on the origin. The lower body runs from floorY to beltY, the
// cabin from beltY to roofY between cabinRearZ and cabinFrontZ, its roof pulled in by the
// rakes. One table row per VehicleType (CarShape::For) keeps the eight models comparable.

#include "General/Enums.h"
#include "engine/render/Color.h"

struct CarShape {
    float length = 4.5f;
    float width = 1.8f;
    float floorY = 0.30f;
    float beltY = 0.95f;
    float roofY = 1.45f;
    float cabinRearZ = -1.25f;
    float cabinFrontZ = 0.75f;
    float rearRake = 0.45f;
    float frontRake = 0.60f;
    float noseDrop = 0.12f;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.24f;
    float axleFrontZ = 1.38f;
    float axleRearZ = -1.35f;
    engine::Color paint{0.75f, 0.75f, 0.75f};
    float gloss = 0.6f;
    bool twoDoors = false;  // the rear "doors" are short quarter panels
    bool tailgate = false;  // the boot lid (Digi) is the upright back of the body
    bool pickupBed = false;
    bool roofRack = false;
    bool spareWheel = false;
    bool spoiler = false;
    bool bonnetScoop = false;
    bool stripes = false;
    bool chromeBumpers = false;
    bool roundLights = false;
    bool runningBoards = false;
    bool chromeTrim = false;

    // The shape of a vehicle type; `none` (and anything unknown) gets the sedan.
    static const CarShape& For(VehicleType type);
};
