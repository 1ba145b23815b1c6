#include "Other/CoinAnimation.h"

#include <algorithm>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

void CoinAnimation::Start() {
    _totalCoins = static_cast<int>(_coins.size());
    if (!_coins.empty() && _coins.front()) _origPosition = _coins.front()->GetTransform().Position();
}

int CoinAnimation::CoinsFor(int amount) const { return std::clamp(amount, 0, std::max(_totalCoins, 0)); }

float CoinAnimation::FlightSeconds(int coins) const {
    if (_totalCoins <= 0) return 0.0f;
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
    const glm::vec3 from = startPos == glm::vec3(0.0f) ? _origPosition : startPos;
    Fly(amount, from, _destination->GetTransform().Position(), "AddCoins");
}

void CoinAnimation::DeductCoins(int amount, glm::vec3 endPos) {
    if (!_destination) {
        engine::Log::Write("CoinAnimation", "DeductCoins > no _destination; nothing flies");
        return;
    }
    Fly(amount, _destination->GetTransform().Position(), endPos, "DeductCoins");
}

void CoinAnimation::Fly(int amount, glm::vec3 from, glm::vec3 to, std::string_view operation) {
    if (engine::SceneObject* parent = CoinsParent()) parent->GetTransform().SetPosition(from);
    const int n = CoinsFor(amount);
    if (n <= 0) return;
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
        auto launch = [self, coin, to, seconds, ease] {
            if (!self || !coin) return;
            engine::SceneObject& object = coin->GetObject();
            object.SetActive(true);
            if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
                sfx->Play_Bill_Slide_Sound(1.0f);
            engine::Ref<engine::SceneObject> coinObject(&object);
            engine::Tweens(self->GetWorldRef())
                .Move(object, to, seconds)
                .SetEase(ease)
                .SetOwner(&self->GetObject())
                .OnComplete([self, coinObject] {
                    if (self && coinObject) self->Land(*coinObject);
                });
        };
        tweens.DelayedCall(static_cast<float>(i) * _delayBetweenCoins, launch, engine::TimeMode::Game, owner);
    }
}

void CoinAnimation::Land(engine::SceneObject& coin) {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Coin_Sound(1.0f);
    coin.SetActive(false);
    engine::Transform& transform = coin.GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}
