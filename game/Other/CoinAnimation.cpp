/*
 * Flies a row of coin images between two points, with sounds at departure and arrival. AddCoins
 * and DeductCoins choose the end points and pass them to Fly, which moves the coins' shared parent
 * to the start and schedules one launch per coin. Each launch starts a tween whose completion
 * calls Land, and Land returns the coin to rest for the next flight. The count and fallback start
 * point taken in Start must exist first: with a count of zero no coin flies.
 */
#include "Other/CoinAnimation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRect.h"

void CoinAnimation::Start() {
    _totalCoins = static_cast<int>(_coins.size());
    if (!_coins.empty() && _coins.front()) _origPosition = PointOf(_coins.front()->GetObject());
}

glm::vec3 CoinAnimation::PointOf(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::UIRect>();
    // An element without a frame is not on a canvas, so its transform position answers instead.
    if (rect != nullptr && engine::UIRect::FrameOf(object)) {
        const glm::vec2 centre = rect->Rect().Center();
        return {centre.x, centre.y, 0.0f};
    }
    return object.GetTransform().Position();
}

// The inner max keeps the upper bound from falling below zero, which std::clamp does not allow.
// With 10 images, 25 gives 10 and -3 gives 0.
int CoinAnimation::CoinsFor(int amount) const { return std::clamp(amount, 0, std::max(_totalCoins, 0)); }

float CoinAnimation::FlightSeconds(int coins) const {
    if (_totalCoins <= 0) return 0.0f;
    // The time is divided by the number of images, not by the coins flying: with 10 images and a
    // duration of 2, five coins take 0.2 s each and two coins take 0.4 s each.
    const float whole = coins < 3 ? _duration * 2.0f : _duration;
    return whole / static_cast<float>(_totalCoins);
}

engine::SceneObject* CoinAnimation::CoinsParent() const {
    for (const engine::Ref<engine::UIRect>& coin : _coins) {
        if (coin) return coin->GetObject().Parent();
    }
    return nullptr;
}

void CoinAnimation::AddCoins(int amount, glm::vec3 startPos) {
    if (!_destination) {
        engine::Log::Write("CoinAnimation", "AddCoins > no _destination; nothing flies");
        return;
    }
    // Exactly zero stands for no start given, so the world origin itself cannot be passed as a
    // start.
    const glm::vec3 from = startPos == glm::vec3(0.0f) ? _origPosition : startPos;
    Fly(amount, from, PointOf(*_destination), "AddCoins");
}

void CoinAnimation::DeductCoins(int amount, glm::vec3 endPos) {
    if (!_destination) {
        engine::Log::Write("CoinAnimation", "DeductCoins > no _destination; nothing flies");
        return;
    }
    Fly(amount, PointOf(*_destination), endPos, "DeductCoins");
}

void CoinAnimation::Fly(int amount, glm::vec3 from, glm::vec3 to, std::string_view operation) {
    // On a canvas the coins move in canvas pixels (the interface ignores their transforms): the
    // row is moved to the start and each coin's anchored position runs to the end.
    engine::SceneObject* parent = CoinsParent();
    auto* parentRect = parent != nullptr ? parent->GetComponent<engine::UIRect>() : nullptr;
    const std::optional<engine::UIFrame> frame =
        parentRect != nullptr ? engine::UIRect::FrameOf(*parent) : std::nullopt;
    glm::vec2 anchoredEnd{0.0f};
    if (frame) {
        // The parent moves by the gap between its centre and the start. Its frame is then read
        // again, because the end point must be expressed relative to the moved parent.
        parentRect->MoveByCanvasPixels(glm::vec2(from) - parentRect->Rect().Center());
        const std::optional<engine::UIFrame> moved = engine::UIRect::FrameOf(*parent);
        // Taken from the parent's centre, so it is the anchored position for a coin anchored
        // there.
        anchoredEnd = moved->ToLocal(glm::vec2(to)) - moved->rect.Center();
    } else if (parent != nullptr) {
        parent->GetTransform().SetPosition(from);
    }
    const bool onCanvas = frame.has_value();
    const int n = CoinsFor(amount);
    if (n <= 0) return;
    // The list is public and may have shrunk since it was counted; this keeps the indexing below
    // within bounds.
    if (n > static_cast<int>(_coins.size())) {
        engine::Log::Write("CoinAnimation", std::string(operation) + " > fewer coin images than counted");
        return;
    }
    const float seconds = FlightSeconds(n);
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    engine::SceneObject* owner = &GetObject();
    for (int i = 0; i < n; ++i) {
        engine::Ref<engine::UIRect> coin = _coins[static_cast<std::size_t>(i)];
        if (!coin) continue;
        engine::Ref<CoinAnimation> self(this);
        const engine::Ease ease = _ease;
        // Captures by value, since it runs after Fly has returned; the references are checked
        // again because the coin or this object may be gone by then.
        auto launch = [self, coin, to, anchoredEnd, onCanvas, seconds, ease] {
            if (!self || !coin) return;
            engine::SceneObject& object = coin->GetObject();
            object.SetActive(true);
            if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
                sfx->Play_Bill_Slide_Sound(1.0f);
            engine::Ref<engine::SceneObject> coinObject(&object);
            engine::TweenManager& flights = engine::Tweens(self->GetWorldRef());
            engine::TweenHandle flight =
                onCanvas ? flights.To([coin] { return coin ? coin->AnchoredPosition() : glm::vec2(0.0f); },
                                      [coin](glm::vec2 p) {
                                          if (engine::UIRect* r = coin.Get()) r->SetAnchoredPosition(p);
                                      },
                                      anchoredEnd, seconds)
                         : flights.Move(object, to, seconds);
            // Landing is bound to the flight's completion, so the coin is hidden and reset only
            // after its whole path.
            flight.SetEase(ease).SetOwner(&self->GetObject()).OnComplete([self, coinObject] {
                if (self && coinObject) self->Land(*coinObject);
            });
        };
        // With a delay of 0.1, coin 0 leaves after 0 s and coin 3 after 0.3 s. A flight longer
        // than the delay overlaps the next one.
        tweens.DelayedCall(static_cast<float>(i) * _delayBetweenCoins, launch, engine::TimeMode::Game, owner);
    }
}

void CoinAnimation::Land(engine::SceneObject& coin) {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Coin_Sound(1.0f);
    // Hidden before the reset, so the coin is not seen jumping back to the start.
    coin.SetActive(false);
    engine::Transform& transform = coin.GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    // A canvas flight changes the anchored position rather than the transform, so both are reset.
    if (auto* rect = coin.GetComponent<engine::UIRect>()) rect->SetAnchoredPosition(glm::vec2(0.0f));
}
