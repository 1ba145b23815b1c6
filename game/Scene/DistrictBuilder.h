#pragma once
// DistrictBuilder: puts the residential district's street sellers into the game scene — the
// seller and chair templates and the district's settings from the street-seller content, the
// district over the world's seller spots, the box visibility manager on the main camera, and
// the hooks of the content loader, the game manager and the garage that reach the sellers.

namespace engine {
class World;
}  // namespace engine
class AssetLoadHandler;
class GamePlayManager;
class GarageHandler;
class ReferenceManager;
class ResidentialDistrict;
struct StreetSellerContent;

class DistrictBuilder {
public:
    DistrictBuilder() = delete;
    static constexpr const char* kSellerSpotsPath = "District/SellerSpots";

    // Needs the world built (the spots, the main camera) and the managers created.
    static ResidentialDistrict* Build(engine::World& world, ReferenceManager& refs,
                                      const StreetSellerContent& content);
    // The hooks alone, for a scene built by hand.
    static void ConnectLoader(AssetLoadHandler& loader, ResidentialDistrict& district);
    static void ConnectGameManager(GamePlayManager& manager);
    static void ConnectGarage(GarageHandler& garage);
};
