#pragma once
// SceneHooks: the small adapters the scene's wiring fills hooks with, so each fill reads as one
// line from the hook to the method that answers it. Each adapter finds its target when the hook
// runs (the sound handler, the player), so a hook outlives a target that goes away and does
// nothing then.

#include <functional>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/AdvertisementHandler.h"
#include "General/ReferenceManager.h"
#include "Player_User/PlayerHandler.h"

namespace SceneHooks {

// Plays one of the sound handler's sounds at `volumeScale`, when there is a sound handler.
inline std::function<void()> PlaySound(void (SFXHandler_Gameplay::*play)(float), float volumeScale) {
    return [play, volumeScale] {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) (sfx->*play)(volumeScale);
    };
}

// Calls `action` on the scene's player (playerHandler of ReferenceManager), when there is one.
inline std::function<void()> OnPlayer(void (PlayerHandler::*action)()) {
    return [action] {
        ReferenceManager* refs = ReferenceManager::Instance();
        if (PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr)
            (player->*action)();
    };
}

// A rewarded grant through the scene's AdvertisementHandler; without one the reward comes at once.
inline std::function<void(std::function<void()>)> RewardedGrant() {
    return [](std::function<void()> onRewarded) {
        const ReferenceManager* refs = ReferenceManager::Instance();
        if (AdvertisementHandler* ads = refs != nullptr ? refs->advertisementHandler.Get() : nullptr) {
            ads->DisplayRewardedAd(std::move(onRewarded), false);
        } else if (onRewarded) {
            onRewarded();
        }
    };
}

}  // namespace SceneHooks
