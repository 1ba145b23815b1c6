/*
 * Passes the world to each model's own registration, so a single call, made before the first
 * template is instantiated, covers vehicles, people, buildings, ground and street props.
 */
#include "Visuals/VisualTemplates.h"

#include "Visuals/BusModel.h"
#include "Visuals/CarModel.h"
#include "Visuals/GarageModel.h"
#include "Visuals/GroundModel.h"
#include "Visuals/HouseModel.h"
#include "Visuals/PersonModel.h"
#include "Visuals/StreetProps.h"

void VisualTemplates::RegisterAll(engine::World& world) {
    CarModel::RegisterTemplates(world);
    PersonModel::RegisterTemplates(world);
    GarageModel::RegisterTemplates(world);
    HouseModel::RegisterTemplates(world);
    BusModel::RegisterTemplates(world);
    GroundModel::RegisterTemplates(world);
    StreetProps::RegisterTemplates(world);
}
