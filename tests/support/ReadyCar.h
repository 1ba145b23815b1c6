#pragma once
// The placed car of a saved record, once the garage has it ready.

#include <gtest/gtest.h>

#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "support/GameInProcess.h"

namespace testsupport {

// Waits up to 3 s of game time for saved car `savedIndex` to be placed and ready; none (with a
// test failure) when it never is.
inline Vehicle* ReadyCar(GameInProcess& game, int savedIndex) {
    for (int i = 0; i < 60; ++i) {
        Vehicle* car = GarageHandler::Instance()->GetvehicleFromSavedDataIndex(savedIndex);
        if (car != nullptr && car->VehicleReady()) return car;
        game.Wait(0.05f);
    }
    ADD_FAILURE() << "saved car " << savedIndex << " never got ready";
    return nullptr;
}

}  // namespace testsupport
