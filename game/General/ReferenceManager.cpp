#include "General/ReferenceManager.h"

#include "General/GeneralData.h"

void ReferenceManager::Change_Garage_OffScreenIndicator_ActiveState(bool activeState) {
    if (!GeneralData::Instance().OnBoardingComplete()) return;
    engine::SceneObject* marker = offScreenIndicator_garage.Get();
    if (marker == nullptr || marker->IsActiveSelf() == activeState) return;
    marker->SetActive(activeState);
}
