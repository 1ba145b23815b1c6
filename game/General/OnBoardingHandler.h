#pragma once
// OnBoardingHandler: the tutorial's face to the rest of the game. The six chapter flags,
// Continue (advance the waiting chapter step) and SetMaskedObject (the next highlight target)
// are what the panels and characters call; the chapter sequencer that sets the flags and waits
// on Continue joins this class later. With no chapter in progress every flag reads false, so
// the callers' tutorial branches stay idle.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class OnBoardingHandler : public engine::Component {
public:
    static OnBoardingHandler* Instance() { return instance_; }

    bool scheduleMeeting_InProgress = false;
    bool buyFirstVehicle_InProgress = false;
    bool repairAndTakeVehicleToGarage_InProgress = false;
    bool markFirstVehicleForSale_InProgress = false;
    bool saleFirstVehicle_InProgress = false;
    bool buySecondVehicle_InProgress = false;

    // The flag named like its field ("buyFirstVehicle_InProgress"); false for an unknown name.
    bool IsStepInProgress(std::string_view step) const;
    // Whether the tutorial is not complete and the scene's tutorial runs that step.
    static bool StepRunning(std::string_view step);
    // Releases the highlighted objects when asked, takes touches off the interface until the
    // next step is ready, and lets the waiting step go on.
    void Continue(bool releaseObjects);
    // The target the next highlighting step uses.
    void SetMaskedObject(engine::SceneObject* targetTransform, engine::SceneObject* image = nullptr);

    bool IsWaiting() const { return _waitHere; }
    engine::SceneObject* MaskedObject() const { return _maskedTarget.Get(); }
    std::string_view TypeName() const override { return "OnBoardingHandler"; }

protected:
    void OnCreate() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline OnBoardingHandler* instance_ = nullptr;
    bool _waitHere = false;
    engine::Ref<engine::SceneObject> _maskedTarget;
    engine::Ref<engine::SceneObject> _maskedImage;
};
