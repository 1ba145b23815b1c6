#pragma once
// MeetingPoint: a named place where the seller of a scheduled meeting waits with the car — its
// seller spots, the bus stop a trip here arrives at, and the marker over a meeting here.
//
// A spot is free when no car lies in its box (a car touching two spots blocks both) and its
// seller and car positions hold nothing, so the content loader, which refuses such spots, will
// place the seller. An index outside the spot list answers none.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
class EmptySpot;

class MeetingPoint : public engine::Component {
public:
    static constexpr int kVehicleSearchDepth = 5;  // the collider's object and four above it

    std::string _meetingPointName;
    int _localizedIndex_meetingPointName = -1;
    std::vector<engine::Ref<EmptySpot>> _emptySpots;
    engine::Ref<engine::SceneObject> _busStopPosition;
    engine::Ref<engine::SceneObject> _offScreenIcon;
    bool _canPlayTowTruckAnimation = false;
    // Layers a car's colliders are on (the scene registry's vehicle mask).
    std::uint32_t layerMask_vehicle = 1u << 9;
    // Whether the content loader is still filling a spot; set by the scene.
    std::function<bool(const EmptySpot&)> spotReserved;

    const std::string& MeetingPointName() const { return _meetingPointName; }
    int LocalizedIndex_meetingPointName() const { return _localizedIndex_meetingPointName; }
    engine::SceneObject* BusStopPosition() const { return _busStopPosition.Get(); }
    bool CanPlayTowTruckAnimation() const { return _canPlayTowTruckAnimation; }
    int FreeLocationIndex() const { return _freeLocationIndex; }
    int SpotCount() const { return static_cast<int>(_emptySpots.size()); }

    // Picks a free spot at random into FreeLocationIndex; false (unchanged) when none is free.
    bool CheckForFreeLocation();
    // -1: the spot chosen last; another index also becomes the current spot. None when outside.
    EmptySpot* GetLocation(int index);
    // The spot at `index` without making it current; none when outside.
    EmptySpot* SpotAt(int index) const;
    int NumberOfCarsOnLocation(const EmptySpot& emptySpot) const;
    bool IsSpotFree(const EmptySpot& emptySpot) const;
    // Showing moves the marker over the current spot's car (keeping its height) first.
    void SetOffScreenIconActiveState(bool state);
    bool OffScreenIconShown() const;

    std::string_view TypeName() const override { return "MeetingPoint"; }

private:
    int _freeLocationIndex = -1;
};
