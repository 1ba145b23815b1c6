#pragma once
// BuyerTemplates: the world templates of the buyers, "Buyer/0" .. "Buyer/3" — one procedural
// person of each look (PersonModel), fitted out as an AI_Buyer: its animation controller, a
// navigation agent, the talk trigger (an InteractableObject of type AI_Buyer, off while the
// buyer walks), the speech bubble with its patience ring and a conversation camera.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class BuyerTemplates {
public:
    static constexpr int kLooks = 4;

    static std::string TemplateName(int look);
    static std::vector<std::string> TemplateNames();
    static void Register(engine::World& world);
    static void Build(engine::SceneObject& root, int look);
};
