#pragma once
// MarketplaceBuilder: the marketplace's part of the game scene — a MeetingPoint on every meeting
// point of the world (its name, seller spots with an inspection camera each, bus stop and
// marker), the MeetingPointsHandler in their fixed order, the OnlinePortalManager, and the
// garage computer as something the player can aim at. It fills the hooks that wait for the
// meetings: the saved garage file's purchase, the garage's meeting-car condition and the
// meeting seller's record.

namespace engine {
class World;
}
class ReferenceManager;
class GarageHandler;
class OnlinePortalManager;

class MarketplaceBuilder {
public:
    MarketplaceBuilder() = delete;
    static constexpr const char* kComputerPath = "Garage/ComputerDesk/Computer";

    static OnlinePortalManager* Build(engine::World& world, ReferenceManager& refs, GarageHandler& garage);
};
