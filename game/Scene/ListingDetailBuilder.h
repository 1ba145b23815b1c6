#pragma once
// ListingDetailBuilder: the marketplace's listing detail inside the browser's panel — the car's
// three pictures with their shadows, its texts, the part overlays on the car's outline with the
// lock cover, the damage and dirt bars, the ideal and market prices, the inspect, schedule,
// cancel, back and exit buttons, and its three pop-ups (the meeting alert with its five buttons,
// the waiting panel and the inspection pop-up). It connects the browser's showListingDetail to
// it. Sizes are in the main canvas's reference units (1920 x 1080).

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class OnlinePortal_CarDetailView;
class OnlinePortalView;

class ListingDetailBuilder {
public:
    ListingDetailBuilder() = delete;
    static constexpr const char* kDetailName = "CarDetail";
    static constexpr const char* kWaitingText = "Contacting the car owner...";
    static constexpr int kPictureSlots = 3;

    // Builds the detail, hidden, over the whole of `browserRoot`.
    static OnlinePortal_CarDetailView* Build(engine::World& world, engine::SceneObject& browserRoot,
                                             OnlinePortalView& browser);
};
