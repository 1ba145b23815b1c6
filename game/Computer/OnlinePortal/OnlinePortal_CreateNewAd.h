#pragma once
// OnlinePortal_CreateNewAd: the ad editor, a child of the marketplace browser. A new ad goes
// through four sections one after another: the car list (the player's cars standing in the
// garage without a live ad, neither driven nor under repair), the chosen car with its condition
// and total cost, the photos (a picker of the studio's photos of this car, four to choose) and
// the price (a slider from the total cost to the tier's top, with profit and sell chance), then
// posting costs coins by the car's tier and needs a sale bay. An own ad reopened from its card
// (the game manager's selectedVehicleForOnlineAd on a record with a live ad) goes straight to the
// price and is updated for free.
//
// The photo studio is reached through `studio` (filled where the panel is made); an empty member
// means no studio: no photos are offered and none are written.
//
// selectedVehicleForOnlineAd goes back to -1 whenever the editor closes, is disabled by the
// computer closing, or posts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "General/Enums.h"
#include "UI/ConditionReadout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class ScrollView;
class UIButton;
class UISlider;
class UIText;
class UIToggle;
struct Sprite;
}  // namespace engine
class UserAdsView;
class Vehicle;
struct SavedVehicleData;
struct VehiclePartIntegrity;

class OnlinePortal_CreateNewAd : public engine::Component {
public:
    static constexpr int kPhotosForPriceSection = 4;
    static constexpr float kCanChangeValueDelay = 0.15f;
    static constexpr float kTutorialSliderShare = 0.35f;
    static constexpr float kHandSeconds = 0.5f;

    static constexpr const char* kNewAdTitle = "New Advertismnet";
    static constexpr const char* kPostedAdTitle = "Online Posted Ad";
    static constexpr const char* kUpdateAdCaption = "Update Ad";
    static constexpr const char* kAdLiveMessage = "Your car ad is live! Get ready for buyers to roll in!";
    static constexpr const char* kNoFreeBayMessage = "No free parking space to put vehicle on sale";

    // What writing the thumbnail came to.
    struct PhotoSaveResult {
        bool written = true;
        std::string problem;  // why not, in plain words
    };
    // The photo studio as the editor uses it.
    struct PhotoStudio {
        // Takes the car into the studio (hiding the interface); false when it cannot go.
        std::function<bool(Vehicle& vehicle)> setupCar;
        // The photos held, PNG bytes in the order taken.
        std::function<std::vector<std::vector<std::uint8_t>>()> capturedPhotos;
        // The car the held photos belong to (none: no photos).
        std::function<Vehicle*()> selectedVehicle;
        // Writes the first photo of that record's car as its thumbnail and drops the photos, or,
        // with no photo of that car, removes an old thumbnail from its ad's folder.
        std::function<PhotoSaveResult(int savedVehicleDataIndex)> savePhotos;
    };

    // The price rules for one car.
    struct PriceRange {
        int buyPrice = 0;
        int repairAndWashCosts = 0;
        int carWorth = 0;
        int marketPrice = 0;
        int minPrice = 0;
        int maxPrice = 0;
    };
    // Worth = cost less repair and wash; market = worth x the tier's mark-up; the slider runs from
    // the cost to the tier's top over the market price, never below the cost.
    static PriceRange PriceRules(int totalCost, int repairAndWashCosts, VehiclePriceTier tier,
                                 int retailValue);
    // 1 at the cost, 0 at the slider's top, linear between; 0 for a one-value slider.
    static float SellChance(int sellPrice, int buyPrice, int maxPrice);
    // What the chance reads: 1 to 100.
    static int SellChancePercent(float sellChance);
    // The tutorial's limit on the slider.
    static int TutorialSliderLimit(int minPrice, int maxPrice);
    // The repair and wash costs of a placed car (0 for what it does not need).
    static int RepairAndWashCosts(const Vehicle& vehicle);
    // Whether a placed car may get a new ad: the player's, in the garage, no live ad, not driven,
    // not under repair (the tutorial's sale step keeps its busy car).
    static bool OfferedForAd(const Vehicle& vehicle, bool tutorialSaleStep);

    PhotoStudio studio;
    // Asks for a rewarded grant (the coins of GetMoreCoins); empty: the reward is given at once.
    std::function<void(std::function<void()> onRewarded)> showRewardedGrant;
    engine::Ref<UserAdsView> userAdsView;  // the player's-ads panel it returns to

    // Car choice
    engine::Ref<engine::SceneObject> _selectCarObject;
    engine::Ref<engine::ScrollView> _selectCarScroll;
    engine::Ref<engine::SceneObject> _selectCarObject_rectForOnBoarding;
    engine::Ref<engine::UIButton> _btn_selectCarField_sample;  // hidden; the copies follow it
    std::string carButtonTemplate;                             // what each copy is made from
    engine::Ref<engine::SceneObject> _selectedCarObject;
    engine::Ref<engine::UIText> _txt_selectedCarName;
    engine::Ref<engine::UIText> _txt_mainTitle;
    // Condition and cost
    engine::Ref<engine::SceneObject> _carPhysicalCondition;
    engine::Ref<engine::Image> _img_damageBarFilled;
    engine::Ref<engine::UIText> _txt_damagePercentage;
    engine::Ref<engine::Image> _img_dirtyBarFilled;
    engine::Ref<engine::UIText> _txt_dirtyPercentage;
    // One overlay per part type, indexed by VehiclePartType.
    std::vector<engine::Ref<engine::SceneObject>> _partOverlays;
    engine::Ref<engine::SceneObject> _priceLayer;
    engine::Ref<engine::UIText> _txt_totalCost;
    // Photos
    engine::Ref<engine::SceneObject> _allImagesObject;
    std::vector<engine::Ref<engine::Image>> _uploadedImages;
    engine::Ref<engine::UIButton> _btn_addImages;
    engine::Ref<engine::SceneObject> _addImagesButton_rectForOnBoarding;
    engine::Ref<engine::SceneObject> _selectImagesObject;
    engine::Ref<engine::UIText> _txt_selectImagesTitle;
    std::vector<engine::Ref<engine::Image>> _allImages;
    std::vector<engine::Ref<engine::UIToggle>> _allImageToggles;
    engine::Ref<engine::SceneObject> _noImagesTakenTextObject;
    engine::Ref<engine::UIButton> _btn_uploadImages;
    engine::Ref<engine::UIButton> _btn_close;
    engine::Ref<engine::UIButton> _btn_takePhotos;
    // Price
    engine::Ref<engine::SceneObject> _setSalePriceObject;
    engine::Ref<engine::UISlider> _slider_price;
    engine::Ref<engine::UIText> _txt_price;
    engine::Ref<engine::UIText> _txt_profit;
    engine::Ref<engine::UIText> _txt_sellChance;
    engine::Ref<engine::Image> _img_sellChanceOuterGreenRing;
    engine::Ref<engine::UIText> _txt_postAdButtonTitle;
    engine::Ref<engine::UIButton> _btn_postAd;
    engine::Ref<engine::SceneObject> _onBoardingHandle;
    engine::Ref<engine::SceneObject> _coinAlert;

    int _maxPhotosToSelect = 4;

    engine::UIButton* Btn_addImages() const;
    engine::UIButton* Btn_takePhotos() const;
    engine::SceneObject* SelectCarObject() const { return _selectCarObject.Get(); }
    int MaxPhotosToSelect() const { return _maxPhotosToSelect; }

    // ---- State ----
    int SelectedSavedIndex() const { return _selected_vehicleSavedDataIndex; }
    bool UpdateMode() const { return updateMode_; }
    int SelectedPhotoCount() const { return _selectedPhotoCount; }
    bool MaxSelectedImageLimitReached() const { return _maxSelectedImageLimitReached; }
    bool TakingPhotos() const { return _takingPhotos; }
    bool CanChangeValue() const { return _canchangeValue; }
    const PriceRange& Prices() const { return prices_; }
    int SellPrice() const { return _sellPrice; }
    int Profit() const { return _profit; }
    float SellChanceValue() const { return _sellChance; }
    int CoinAmount() const { return _coinAmount; }
    int LimitSlider() const { return _limitSlider; }
    // The section on screen: "list", "car", "picker", "price", "coins" or "none".
    std::string Section() const;
    // The saved indexes of the cars the list offers now, in its order.
    const std::vector<int>& ListedCars() const { return listedCars_; }
    // Why the last post or update did not reach the store (empty when it did).
    const std::string& LastProblem() const { return lastProblem_; }

    // ---- Operations ----
    void ShowSelectCarObject();
    void SelectCar(int index, bool playClickSound);
    void UpdateAd();
    void ShowCarDetail(const SavedVehicleData& record);
    void LoadDamagedPartData(const std::vector<VehiclePartIntegrity>& vehiclePartsIntegrity, int dirtyValue);
    void ResetDamagedPartData();
    void SelectImages(bool playClickSound);
    void SelectImage(bool toggleState, int imageIndex);
    void ResetAllSelectedImageData();
    std::optional<engine::Sprite> LoadImage(int index) const;
    void TakePhotos();
    void ClosePhotosPanel(bool playSound);
    void UploadSelectedImages();
    void ShowSetSalePriceObject();
    void OnPriceChange(float value);
    void CalculateProfitAndSellChance();
    void PostAd();
    void ShowCoinAlert();
    void CloseCoinAlert(bool playButtonClickSound);
    void GetMoreCoins();
    void ClosePanel(bool playClickSound);
    void SetCanChangeValueTrue() { _canchangeValue = true; }

    std::string_view TypeName() const override { return "OnlinePortal_CreateNewAd"; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Vehicle* ChosenVehicle() const;
    std::vector<std::vector<std::uint8_t>> PhotosOfChosenCar() const;
    void ClearCarButtons();
    void ShowPopup(engine::SceneObject& popup);
    void HidePopup(engine::SceneObject& popup);
    void ShowPriceText();
    void StartHand();
    void ReportProblem(const std::string& problem);
    ConditionReadout::Widgets ConditionWidgets() const;

    int _selected_vehicleSavedDataIndex = -1;
    int _selectedPhotoCount = 0;
    bool _maxSelectedImageLimitReached = false;
    bool _takingPhotos = false;
    bool updateMode_ = false;
    PriceRange prices_;
    int _sellPrice = 0;
    int _profit = 0;
    int _limitSlider = 0;
    float _sellChance = 0.0f;
    int _coinAmount = 2;
    bool _canchangeValue = false;
    std::vector<int> listedCars_;
    std::vector<engine::Ref<engine::SceneObject>> popupHomes_;
    engine::Ref<engine::SceneObject> coinAlertHome_;
    std::string lastProblem_;
    ConditionReadout _conditionReadout;
};
