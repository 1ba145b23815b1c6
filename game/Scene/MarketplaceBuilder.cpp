/*
 * Sets up the world's side of the marketplace before play starts. Build first turns the markers
 * found in the world into meeting points and gathers them in one handler, then creates the portal
 * manager, storing both in the reference manager. After that it installs callbacks that fetch a
 * meeting's record from the manager at the moment they run, so they hold no copy that could go
 * stale. Last, it makes the computer something the player can interact with. The asset loader must
 * already be in the reference manager when Build is called, since the vendor callback is wrapped
 * on the spot.
 */
#include "Scene/MarketplaceBuilder.h"

#include <algorithm>

#include "AI_Bots/AI_Vendor.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/AssetLoadHandler.h"
#include "General/ReferenceManager.h"
#include "Location/GarageHandler.h"
#include "Location/SpotMarkers/MeetingPointMarker.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "Player_User/InteractableObject.h"
#include "Vehicle/EmptySpot.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "MarketplaceBuilder";
// Where a spot's inspection camera looks from, in the spot's space: ahead and to the side.
const glm::vec3 kInspectCameraOffset{4.2f, 2.4f, 5.0f};

// A spot that already has an inspection camera keeps it, so a spot listed by two markers gets one
// camera.
void AddInspectCamera(engine::World& world, EmptySpot& spot) {
    if (spot.vc_inspect.Get() != nullptr) return;
    engine::SceneObject* camera = world.CreateObject("VC_Inspect", &spot.GetObject());
    // The position has to come before LookAt, because the aim depends on where the camera stands.
    camera->GetTransform().SetLocalPosition(kInspectCameraOffset);
    camera->GetTransform().LookAt(spot.VehicleBoxCenter());
    spot.vc_inspect = camera->AddComponent<engine::VirtualCamera>(0);
}

// The marker over a meeting's car: a glowing pin pointing down at it.
void AddMarkerPin(engine::SceneObject& icon) {
    // An icon that already has a child is left alone, which keeps a second pass from stacking
    // pins.
    if (icon.ChildCount() > 0) return;
    auto mesh = ModelParts::Cached("Meeting/MarkerPin", [](engine::MeshBuilder& b) {
        // The cone's height of 1.1 matches the 1.1 by which the flipped pin is raised below: the
        // tip goes from 1.1 to -1.1 and ends at 0, the icon's origin. Change both together.
        b.AddCone({0.0f, 0.0f, 0.0f}, 0.45f, 1.1f, 16);
        b.AddSphere({0.0f, -0.15f, 0.0f}, {0.45f, 0.45f, 0.45f}, 16, 8, true);
    });
    // Upside down: the tip at the bottom, over the car.
    ModelParts::Add(icon, "Pin", mesh, VisualPalette::SharedGlow("MeetingMarker", VisualPalette::kSignYellow),
                    {0.0f, 1.1f, 0.0f}, {180.0f, 0.0f, 0.0f});
}

MeetingPointsHandler* BuildMeetingPoints(engine::World& world, const ReferenceManager& refs) {
    std::vector<MeetingPointMarker*> markers = world.FindObjectsOfType<MeetingPointMarker>(true);
    // The handler's list follows the markers' index, not the order of the search. Indexes should
    // be unique, because std::sort may leave equal ones in either order.
    std::sort(markers.begin(), markers.end(),
              [](const MeetingPointMarker* a, const MeetingPointMarker* b) { return a->index < b->index; });
    auto* handler = world.CreateObject("MeetingPointsHandler")->AddComponent<MeetingPointsHandler>();
    engine::Ref<AssetLoadHandler> loader = refs.assetLoadHandler;
    for (MeetingPointMarker* marker : markers) {
        auto* point = marker->GetObject().AddComponent<MeetingPoint>();
        point->_meetingPointName = marker->meetingPointName;
        point->_busStopPosition = marker->busStop;
        point->_offScreenIcon = marker->offScreenIcon;
        if (engine::SceneObject* icon = marker->offScreenIcon.Get()) AddMarkerPin(*icon);
        point->layerMask_vehicle = refs.layerMask_vehicle;
        // The callback holds a reference to the loader and resolves it at each call; with no
        // loader a spot counts as not reserved.
        point->spotReserved = [loader](const EmptySpot& spot) {
            const AssetLoadHandler* contentLoader = loader.Get();
            return contentLoader != nullptr && contentLoader->SpotReserved(spot);
        };
        // Empty references are skipped, so a spot's position in the point's list can be lower than
        // in the marker's.
        for (const engine::Ref<EmptySpot>& spot : marker->spots) {
            if (EmptySpot* s = spot.Get()) {
                AddInspectCamera(world, *s);
                point->_emptySpots.push_back(spot);
            }
        }
        // A shortage is logged, but the point is still added, which keeps the later points at
        // their places in the list.
        if (point->_emptySpots.size() < 2)
            engine::Log::Write(kLabel, marker->GetObject().Path() + " has fewer than two seller spots");
        handler->_meetingPoints.emplace_back(point);
    }
    if (markers.empty())
        engine::Log::Write(kLabel, "the world has no meeting points; no meeting can be scheduled");
    return handler;
}

void ConnectHooks(engine::World& world, ReferenceManager& refs, GarageHandler& garage) {
    garage.hooks.scheduledMeetingCondition =
        [](int meetingIndex) -> std::optional<VehicleHooks::MeetingCarCondition> {
        const OnlinePortalManager* manager = OnlinePortalManager::Instance();
        std::optional<ScheduledMeeting> meeting =
            manager != nullptr ? manager->Meeting(meetingIndex) : std::nullopt;
        // No manager, no record and a record that is not real give the same answer: no condition.
        if (!meeting || !meeting->IsReal()) return std::nullopt;
        VehicleHooks::MeetingCarCondition condition;
        condition.dirtyValue = meeting->dirtyValue;
        condition.vehicleInspected = meeting->isvehicleInspected;
        condition.vehiclePartsIntegrity = meeting->vehiclePartsIntegrity;
        return condition;
    };
    // A meeting seller reads his price and place from his meeting's record.
    if (AssetLoadHandler* loader = refs.assetLoadHandler.Get()) {
        // The callback set earlier is moved out and kept inside the new one, so it still runs
        // instead of being replaced.
        auto initialize = std::move(loader->hooks.initializeVendor);
        loader->hooks.initializeVendor = [initialize](engine::SceneObject& vendorObject,
                                                      engine::SceneObject& car, EmptySpot& spot, bool sitting,
                                                      int scheduledMeetingCar) {
            if (AI_Vendor* vendor = vendorObject.GetComponent<AI_Vendor>()) {
                vendor->findMeeting = [](int meetingIndex) -> std::optional<AI_Vendor::MeetingOffer> {
                    const OnlinePortalManager* manager = OnlinePortalManager::Instance();
                    std::optional<ScheduledMeeting> meeting =
                        manager != nullptr ? manager->Meeting(meetingIndex) : std::nullopt;
                    if (!meeting) return std::nullopt;
                    return AI_Vendor::MeetingOffer{meeting->initialPrice, meeting->bestPrice,
                                                   meeting->meetingPointIndex};
                };
            }
            // The earlier callback runs last, when the vendor can already look up his meeting. It
            // may be empty, hence the test.
            if (initialize) initialize(vendorObject, car, spot, sitting, scheduledMeetingCar);
        };
    }
    (void)world;
}

void BuildComputer(engine::World& world) {
    engine::SceneObject* computer = world.Find(MarketplaceBuilder::kComputerPath);
    // A world without the computer object is only logged; the rest of the marketplace stays
    // usable.
    if (computer == nullptr) {
        engine::Log::Write(
            kLabel, std::string("no ") + MarketplaceBuilder::kComputerPath + "; the garage has no computer");
        return;
    }
    // The box the aim finds: screen, keyboard and mouse.
    auto* box = computer->AddComponent<engine::BoxCollider>();
    // The centre's height is half of 0.54, so the box stands on the computer's origin and reaches
    // up to 0.54.
    box->center = {0.03f, 0.27f, 0.0f};
    box->size = {0.8f, 0.54f, 0.45f};
    auto* interactable = computer->AddComponent<InteractableObject>();
    interactable->_interactableObjectType = InteractableObjectType::Computer;
    interactable->_boxCollider = box;
}

}  // namespace

OnlinePortalManager* MarketplaceBuilder::Build(engine::World& world, ReferenceManager& refs,
                                               GarageHandler& garage) {
    // The handler is stored before the manager component is added, so it can be found in refs from
    // the manager's first moment.
    refs.meetingPointsHandler = BuildMeetingPoints(world, refs);
    auto* manager = world.CreateObject("OnlinePortalManager")->AddComponent<OnlinePortalManager>();
    refs.onlinePortalManager = manager;
    ConnectHooks(world, refs, garage);
    BuildComputer(world);
    return manager;
}
