#pragma once
// Test support for the player's tests in the game's scene: a garage file holding one owned car
// on the main street, facing west (toward the district).

#include <filesystem>
#include <fstream>

namespace playertest {

inline void WriteStreetCar(const std::filesystem::path& dir) {
    std::ofstream(dir / "TallowbyData.json")
        << R"([{"vehicleRegistryIndex":0,"vehicleBayIndex":-1,"onlineAdIndex":-1,"totalCost":1000,)"
           R"("currentMarketValue":2000,"salePrice":0,"dirtyValue":0,"vehicleWasRepaired":false,)"
           R"("vehicleWasWashed":false,"yEulerAngle":270.0,"fuelAmount":50.0,"currentColor":null,)"
           R"("vehiclePosition":{"x_value":-20.0,"y_value":0.0,"z_value":22.0},"vehiclePartsIntegrity":null}])";
}

}  // namespace playertest
