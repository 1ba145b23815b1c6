#pragma once
// CoinAnimation: a row of coin images that fly one after another between the coin counter and
// another point of the interface when coins are earned (AddCoins) or spent (DeductCoins).
//
// All coins share one parent, which is moved to the flight's start; coin i leaves after
// i x _delayBetweenCoins seconds, appears, plays the bill slide, and on arrival plays the coin
// sound, hides and goes back to its resting pose. Few coins fly slower so a small amount still
// reads as a flight. Flights run in game time and are owned by this object.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIRect.h"

class CoinAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::UIRect>> _coins;  // the coin images, children of one parent
    engine::Ref<engine::SceneObject> _destination;    // the coin counter
    float _duration = 2.0f;
    float _delayBetweenCoins = 0.1f;
    engine::Ease _ease = engine::Ease::Linear;
    glm::vec3 _origPosition{0.0f};  // first coin's point (PointOf) before the first frame
    int _totalCoins = 0;            // number of coin images, counted before the first frame

    // Coins fly from `startPos` (the first coin's point when it is zero) to the counter.
    void AddCoins(int amount, glm::vec3 startPos);
    // Coins fly from the counter to `endPos`.
    void DeductCoins(int amount, glm::vec3 endPos);

    // Where an object is for a flight: an interface element's centre in canvas pixels, else its
    // scene position. Flights on a canvas take their start and end points this way.
    static glm::vec3 PointOf(const engine::SceneObject& object);

    // Coins that fly for `amount`: at most _totalCoins, none for amount <= 0.
    int CoinsFor(int amount) const;
    // Seconds each coin takes when `coins` of them fly.
    float FlightSeconds(int coins) const;

    std::string_view TypeName() const override { return "CoinAnimation"; }

protected:
    void Start() override;

private:
    void Fly(int amount, glm::vec3 from, glm::vec3 to, std::string_view operation);
    void Land(engine::SceneObject& coin);
    engine::SceneObject* CoinsParent() const;
};
