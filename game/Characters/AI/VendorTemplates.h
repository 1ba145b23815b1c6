#pragma once
// VendorTemplates: registers the street sellers' templates and the chair, as the content
// names them (StreetSellerContent). A seller is a procedural person with the seller's
// animator and pose, an AI_Vendor, the two seated hand targets, and the trigger the player's
// aim finds (its child "Interaction", type AI_Vendor), which stays off until he is priced.
// Registering again replaces the same builders, so it is safe on every scene load.

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
struct SellerLook;
struct StreetSellerContent;

class VendorTemplates {
public:
    VendorTemplates() = delete;
    static constexpr const char* kInteractionName = "Interaction";

    static void RegisterAll(engine::World& world, const StreetSellerContent& content);
    static void BuildSeller(engine::SceneObject& root, const SellerLook& look);
    static void BuildChair(engine::SceneObject& root);
};
