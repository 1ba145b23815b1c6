// The inspection sequence of a street seller's car: the deal panel stretches out of view, the
// seller's spot shows the car through its inspection camera, the body takes the grid and the
// scanner sweeps it, then everything goes back and the detail card is refreshed.

#include <memory>

#include "AI_Bots/AI_Vendor.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "UI/UIBuilder.h"
#include "UI/VehicleDetailView.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRect.h"

namespace {

constexpr const char* kLabel = "GameManager";

SFXHandler_Gameplay* Sfx() { return SFXHandler_Gameplay::Instance.Get(); }

// The deal panel's width: its card (on the left) and chat (on the right) ride out with its
// sides as it grows, and back as it shrinks.
void StretchPanel(engine::World& world, float widthFactor) {
    ReferenceManager* refs = ReferenceManager::Instance();
    SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
    engine::UIRect* rect = deal != nullptr ? deal->GetObject().GetComponent<engine::UIRect>() : nullptr;
    if (rect == nullptr) return;
    engine::Ref<engine::UIRect> ref = rect;
    const float extra = (widthFactor - 1.0f) * UIBuilder::kReferenceResolution.x;
    engine::Tweens(world)
        .To([ref] { return ref ? ref->SizeDelta().x : 0.0f; },
            [ref](float x) {
                if (engine::UIRect* r = ref.Get()) r->SetSizeDelta({x, r->SizeDelta().y});
            },
            extra, GamePlayManager::kPanelStretchSeconds)
        .SetTarget(&deal->GetObject());
}

}  // namespace

bool GamePlayManager::StartVehicleInspection() {
    if (InspectionRunning()) {
        engine::Log::Write(kLabel, "ShowVehicleInspection > a scan runs already");
        return false;
    }
    auto* seller = dynamic_cast<AI_Vendor*>(SalePurchaseHandler::TalkPartner());
    if (seller == nullptr || seller->DealVehicle() == nullptr) {
        engine::Log::Write(kLabel, "ShowVehicleInspection > no seller's car in this talk");
        return false;
    }
    StartRoutine(ShowVehicleInspection(), kInspectionRoutine);
    return true;
}

engine::Routine GamePlayManager::ShowVehicleInspection() {
    engine::World& world = GetWorldRef();
    ReferenceManager* refs = ReferenceManager::Instance();
    auto* seller = dynamic_cast<AI_Vendor*>(SalePurchaseHandler::TalkPartner());
    engine::Ref<EmptySpot> spot = seller != nullptr ? seller->EmptySpot() : nullptr;
    engine::Ref<Vehicle> car = seller != nullptr ? seller->DealVehicle() : nullptr;
    const VehiclePhysicalStatus* status = car ? car->PhysicalStatus() : nullptr;
    engine::Ref<engine::MeshRenderer> body = status != nullptr ? status->Vehicle_skinnedMesh() : nullptr;
    const int layerInspection = refs != nullptr ? refs->layer_vehicleInspection : 15;
    // The body goes back to the layer it came from (a drivable car's is the lit layer).
    const int layerBefore = body ? body->GetObject().Layer() : 0;
    engine::Ref<engine::SceneObject> scanner = VehicleReferences::InspectionScanner(world);
    std::shared_ptr<engine::Material> grid = refs != nullptr ? refs->mat_grid : nullptr;
    if (!body) engine::Log::Write(kLabel, "ShowVehicleInspection > the car has no body mesh; no grid");

    // 1. The panel leaves the view; the spot's camera shows the car on the inspection layer.
    inspectionStep_ = 1;
    StretchPanel(world, kPanelStretch);
    if (EmptySpot* s = spot.Get()) s->Toggle_InspectCamera(true);
    if (engine::MeshRenderer* b = body.Get()) b->GetObject().SetLayer(layerInspection);
    co_await engine::Wait::Seconds(0.7f);

    // 2. The grid grows over the body and the scanner shows.
    inspectionStep_ = 2;
    bool gridAdded = false;
    if (engine::MeshRenderer* b = body.Get(); b != nullptr && grid != nullptr) {
        grid->textureScale = glm::vec2(0.0f);
        b->SetSharedMaterial(grid, b->MaterialCount());
        gridAdded = true;
        engine::Tweens(world)
            .To([grid] { return grid->textureScale; }, [grid](glm::vec2 v) { grid->textureScale = v; },
                glm::vec2(kGridTiling), 1.0f)
            .SetOwner(&GetObject());
    }
    if (engine::SceneObject* s = scanner.Get()) s->SetActive(true);
    if (SFXHandler_Gameplay* sfx = Sfx()) sfx->Play_GridAppear_Sound(1.0f);
    co_await engine::Wait::Seconds(0.7f);

    // 3. The sweep the spot prepared.
    inspectionStep_ = 3;
    if (EmptySpot* s = spot.Get()) s->ScannerTween().TogglePause();
    if (SFXHandler_Gameplay* sfx = Sfx()) sfx->Play_Scan_Sound(1.0f);
    co_await engine::Wait::Seconds(6.0f);

    // 4. Back to the player's view.
    inspectionStep_ = 4;
    if (EmptySpot* s = spot.Get()) s->Toggle_InspectCamera(false);
    co_await engine::Wait::Seconds(0.4f);

    // 5. The panel, the body's layer and materials come back; the scanner goes.
    inspectionStep_ = 5;
    StretchPanel(world, 1.0f);
    if (engine::MeshRenderer* b = body.Get()) {
        b->GetObject().SetLayer(layerBefore);
        if (gridAdded && b->MaterialCount() > 0 && b->GetSharedMaterial(b->MaterialCount() - 1) == grid)
            b->RemoveLastMaterial();
    }
    if (engine::SceneObject* s = scanner.Get()) {
        if (EmptySpot* sp = spot.Get()) sp->ScannerTween().Kill();
        s->SetParent(nullptr, true);
        s->SetActive(false);
    }
    co_await engine::Wait::Seconds(0.2f);

    // 6. The card shows what the scan found.
    inspectionStep_ = 0;
    SalePurchaseHandler* deal = refs != nullptr ? refs->salePurchaseHandler.Get() : nullptr;
    engine::SceneObject* slot = deal != nullptr ? deal->vehicleDetailView.Get() : nullptr;
    if (VehicleDetailView* card = slot != nullptr ? slot->GetComponent<VehicleDetailView>() : nullptr) {
        card->VehicelScanComplete();
    }
}
