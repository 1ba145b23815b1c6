#pragma once
// UserAdsView: the player's-ads panel, a child of the marketplace browser. It lists one card per
// saved car with a live ad (in saved order, each growing in), offers "create new ad" (the ad
// editor), and deletes an ad after a confirmation pop-up. Enabled with refreshVehicleAds set, it
// makes its cards afresh; a post or an update sets the flag.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class GridLayoutGroup;
class UIButton;
}  // namespace engine
class OnlinePortal_CreateNewAd;
class OnlinePortalView;
class VehicleAdView;

class UserAdsView : public engine::Component {
public:
    static constexpr float kCardGrowSeconds = 0.25f;

    std::string _vehicleAdView_sample;                  // card template
    engine::Ref<engine::GridLayoutGroup> _mainContnet;  // its first child is the title
    engine::Ref<engine::UIButton> _createNewAdButton;
    engine::Ref<engine::SceneObject> _createAdPanel;
    engine::Ref<engine::SceneObject> _deletePostedAdPopup;
    engine::Ref<OnlinePortal_CreateNewAd> _onlinePortal_CreateNewAd;
    engine::Ref<OnlinePortalView> browser;
    bool refreshVehicleAds = true;

    engine::UIButton* CreateNewAdButton() const;
    OnlinePortal_CreateNewAd* GetOnlinePortal_CreateNewAd() const { return _onlinePortal_CreateNewAd.Get(); }
    // The card waiting for the delete confirmation, or null.
    VehicleAdView* VehicleToDelete() const { return _vehicleSdToDelete.Get(); }
    // The own-ad cards now in the grid.
    std::vector<VehicleAdView*> Cards() const;

    void LoadVehicleAds();
    void CreateNewOnlineAd(bool playClickSound);
    // An own-ad card's tap: the editor on that record, in update mode.
    void OpenOwnAd(VehicleAdView& card);
    void ShowDeleteAdAlert(VehicleAdView& vehicleAdViewToDelete);
    void DeleteAdButtonClicked();
    void CloseDeleteAdAlert(bool playSoundEffect);
    void BackButtonPressed(bool playClickSound);
    void RefresGridLayouthHeight();

    std::string_view TypeName() const override { return "UserAdsView"; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Ref<VehicleAdView> _vehicleSdToDelete;
    engine::Ref<engine::SceneObject> popupHome_;
};
