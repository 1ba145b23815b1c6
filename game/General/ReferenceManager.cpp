/*
 * Switches the garage marker and the computer camera for callers that reach them through the
 * registry; either may be absent from the scene.
 */
#include "General/ReferenceManager.h"

#include <string>

#include "General/GeneralData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"

// A call made before the tutorial is complete is dropped, not remembered, so the caller must ask
// again afterwards.
void ReferenceManager::Change_Garage_OffScreenIndicator_ActiveState(bool activeState) {
    if (!GeneralData::Instance().OnBoardingComplete()) return;
    engine::SceneObject* marker = offScreenIndicator_garage.Get();
    if (marker == nullptr || marker->IsActiveSelf() == activeState) return;
    marker->SetActive(activeState);
}

void ReferenceManager::Toggle_ComputerCamera(bool status) {
    engine::VirtualCamera* camera = vc_computer.Get();
    if (camera == nullptr) {
        engine::Log::Write("ReferenceManager",
                           std::string("Toggle_ComputerCamera > no computer camera in the "
                                       "scene; nothing switched to ") +
                               (status ? "True" : "False"));
        return;
    }
    // The camera is switched by priority alone; it is not activated or deactivated here.
    camera->SetPriority(status ? kComputerCameraPriority : 0);
}
