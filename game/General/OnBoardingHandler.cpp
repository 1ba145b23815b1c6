/*
 * Tells the rest of the game which tutorial step is running and lets a waiting step go on.
 * StepRunning is the static way in: it needs no instance from its caller and hands the name to
 * IsStepInProgress, which matches it against the flags.
 */
#include "General/OnBoardingHandler.h"

#include "General/GeneralData.h"
#include "UI/InterfaceManager.h"
#include "engine/scene/SceneObject.h"

// The null test stands first because the last operand dereferences instance_; a scene without the
// tutorial simply answers false.
bool OnBoardingHandler::StepRunning(std::string_view step) {
    return instance_ != nullptr && !GeneralData::Instance().OnBoardingComplete() &&
           instance_->IsStepInProgress(step);
}

bool OnBoardingHandler::IsStepInProgress(std::string_view step) const {
    if (step == "scheduleMeeting_InProgress") return scheduleMeeting_InProgress;
    if (step == "buyFirstVehicle_InProgress") return buyFirstVehicle_InProgress;
    if (step == "repairAndTakeVehicleToGarage_InProgress") return repairAndTakeVehicleToGarage_InProgress;
    if (step == "markFirstVehicleForSale_InProgress") return markFirstVehicleForSale_InProgress;
    if (step == "saleFirstVehicle_InProgress") return saleFirstVehicle_InProgress;
    if (step == "buySecondVehicle_InProgress") return buySecondVehicle_InProgress;
    return false;
}

void OnBoardingHandler::Continue(bool releaseObjects) {
    if (releaseObjects) {
        _maskedTarget.Reset();
        _maskedImage.Reset();
    }
    if (InterfaceManager* hud = InterfaceManager::Instance())
        hud->Change_GraphicRaycaster_EnabledState(false);
    // Cleared even when there is no interface, so the waiting step is still released.
    _waitHere = false;
}

// Both references are replaced together: leaving out the image drops the one set before.
void OnBoardingHandler::SetMaskedObject(engine::SceneObject* targetTransform, engine::SceneObject* image) {
    _maskedTarget = targetTransform;
    _maskedImage = image;
}
