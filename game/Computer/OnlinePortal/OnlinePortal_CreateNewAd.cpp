/*
 * Lets the player put a garage car up for sale online, or change the price of an ad already up. A
 * new ad passes through car list, photo picker and price slider to PostAd; an existing one goes
 * straight to the price through UpdateAd. The chosen car is held as a saved-data index, from which
 * its record and placed vehicle are looked up again when needed. Going to the photo studio sets
 * _takingPhotos, which tells OnEnable and OnDisable to keep that choice. ShowSetSalePriceObject
 * has to run before PostAd, since it fills the prices and the coin cost that posting uses.
 */
#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"

#include <algorithm>
#include <memory>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/UserAdsView.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Other/CoinAnimation.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistry.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextureRegistry.h"
#include "engine/ui/UIToggle.h"

namespace {

constexpr const char* kLabel = "OnlinePortal_CreateNewAd";
// Must match the step name the tutorial handler knows, or the tutorial branches in this editor
// would not run.
constexpr const char* kSaleStep = "markFirstVehicleForSale_InProgress";
constexpr const char* kNotSavedPrefix = "Your ad is up, but it could not be saved: ";

SFXHandler_Gameplay* Sounds() { return SFXHandler_Gameplay::Instance.Get(); }

// Asked afresh at each use instead of being stored, because ContinueTutorial can move the tutorial
// past this step between two calls.
bool SaleStep() {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && !GeneralData::Instance().OnBoardingComplete() &&
           tutorial->IsStepInProgress(kSaleStep);
}

// The highlight is set after the tutorial has moved on, so it belongs to the new step. Without a
// highlight the mask is not touched here.
void ContinueTutorial(bool releaseObjects, engine::SceneObject* highlight = nullptr) {
    OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    if (tutorial == nullptr) return;
    tutorial->Continue(releaseObjects);
    if (highlight != nullptr) tutorial->SetMaskedObject(highlight);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Looks at the whole hierarchy, so a section that is switched on under a hidden parent counts as
// not shown.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o != nullptr && o->IsActiveInHierarchy();
}

void SetUsable(const engine::Ref<engine::UIButton>& button, bool usable) {
    if (engine::UIButton* b = button.Get()) b->SetInteractable(usable);
}

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (engine::UIText* t = text.Get()) t->SetText(value);
}

engine::SceneObject* ObjectOf(const engine::Ref<engine::UIButton>& button) {
    engine::UIButton* b = button.Get();
    return b != nullptr ? &b->GetObject() : nullptr;
}

std::string CarName(const VehicleRegistry& entry) { return entry.manufacturerName + " " + entry.vehicleName; }

std::string PostCaption(int coins) { return engine::Format("Post Ad <sprite=0> {0}", {coins}); }

}  // namespace

// ---------------------------------------------------------------- rules

OnlinePortal_CreateNewAd::PriceRange OnlinePortal_CreateNewAd::PriceRules(int totalCost,
                                                                          int repairAndWashCosts,
                                                                          VehiclePriceTier tier,
                                                                          int retailValue) {
    // Example with a total cost of 5,000, of which 800 are repair and wash, a market rate of 1.2
    // and a slider limit of 1.5: the car's worth is 4,200, the market price about 5,040, the
    // lowest price 5,000 and the highest about 7,560.
    PriceRange range;
    range.buyPrice = totalCost;
    // Negative costs count as 0, so they cannot raise the car's worth above what was paid.
    range.repairAndWashCosts = std::max(repairAndWashCosts, 0);
    range.carWorth = SaturatingSubtract(totalCost, range.repairAndWashCosts);
    range.marketPrice =
        MoneyProduct(range.carWorth, GeneralData::ValueIncreasePercentageForMarket(tier, retailValue));
    range.minPrice = std::max(totalCost, 1);  // a price of 0 would mean "not on sale"
    // Repairs can push the total cost above what the market allows; the highest price is then
    // lifted to the lowest, so the slider's range is never turned round.
    range.maxPrice = std::max(
        range.minPrice, MoneyProduct(range.marketPrice, GeneralData::MaxLimitForSliderToSellVehicle(tier)));
    return range;
}

// Falls in a straight line from 1 at the buy price to 0 at the highest price. Bought for 5,000
// with a highest price of 7,500, a price of 6,000 gives -1,500 / -2,500 = 0.6. Prices outside the
// two ends are clamped to 0 or 1.
float OnlinePortal_CreateNewAd::SellChance(int sellPrice, int buyPrice, int maxPrice) {
    // Equal ends would divide by zero below.
    if (maxPrice == buyPrice) return 0.0f;
    // Subtracting as doubles keeps large prices from overflowing an int.
    const double s = (static_cast<double>(sellPrice) - maxPrice) / (static_cast<double>(buyPrice) - maxPrice);
    return static_cast<float>(std::clamp(s, 0.0, 1.0));
}

// Maps 0 to 1 % and 1 to 100 %, so the player is never shown 0 %. A chance of 0.6 gives 60.4, cut
// to 60.
int OnlinePortal_CreateNewAd::SellChancePercent(float sellChance) {
    return static_cast<int>(sellChance * 99.0f + 1.0f);
}

// The highest price the tutorial lets the slider reach, as a share of the way from lowest to
// highest, rounded down. If the share were 0.5, a range of 5,000 to 7,500 would stop at 6,250.
int OnlinePortal_CreateNewAd::TutorialSliderLimit(int minPrice, int maxPrice) {
    return minPrice + static_cast<int>(kTutorialSliderShare * static_cast<float>(maxPrice - minPrice));
}

// Adds the damage price if pieces are broken and the cleaning fee if there is any dirt. The fee is
// flat: a dirt value of 1 costs as much as 90. With 600 for damage and a fee of 50 the result is
// 650.
int OnlinePortal_CreateNewAd::RepairAndWashCosts(const Vehicle& vehicle) {
    int costs = 0;
    const VehiclePhysicalStatus* status = vehicle.PhysicalStatus();
    if (status != nullptr && status->BrokenPiecesCount() > 0)
        costs = SaturatingAdd(costs, status->DamageFixPrice());
    const SavedVehicleData* record = vehicle.SavedVehicleData();
    const VehicleRegistry* entry = vehicle.VehicleRegistry();
    if (record != nullptr && entry != nullptr && record->dirtyValue > 0)
        costs = SaturatingAdd(costs, entry->cleanFee);
    return costs;
}

// The one test of whether a car may get a new ad, used both for the list and for the car that
// Start opens directly. The car must have a saved record, stand in the garage region, be neither
// advertised nor on sale, and not be driven by the player.
bool OnlinePortal_CreateNewAd::OfferedForAd(const Vehicle& vehicle, bool tutorialSaleStep) {
    const SavedVehicleData* record = vehicle.SavedVehicleData();
    if (record == nullptr || vehicle.currentRegion != Regions::Garage) return false;
    if (record->HasOnlineAd() || record->IsOnSale()) return false;
    if (vehicle.IsDrivenByPlayer()) return false;
    // A car being worked on in the repair shop is held back, except in the tutorial's sale step,
    // where it would otherwise be missing from the list.
    if (vehicle.vehicleIsInRepairShop && vehicle.vehicleIsBusy && !tutorialSaleStep) return false;
    return true;
}

// ---------------------------------------------------------------- state

engine::UIButton* OnlinePortal_CreateNewAd::Btn_addImages() const { return _btn_addImages.Get(); }
engine::UIButton* OnlinePortal_CreateNewAd::Btn_takePhotos() const { return _btn_takePhotos.Get(); }

// Several sections can be visible at once: the price section opens without hiding the chosen car,
// and the picker opens on top of either. The checks therefore go from the front-most layer to the
// back, and their order decides the answer.
std::string OnlinePortal_CreateNewAd::Section() const {
    if (!GetObject().IsActiveInHierarchy()) return "none";
    if (Shown(_coinAlert)) return "coins";
    if (Shown(_selectImagesObject)) return "picker";
    if (Shown(_setSalePriceObject)) return "price";
    if (Shown(_selectedCarObject)) return "car";
    if (Shown(_selectCarObject)) return "list";
    return "none";
}

// Null does not mean that nothing is chosen: a saved car can have a record without being placed in
// the garage. Callers that need just the record read it by index instead.
Vehicle* OnlinePortal_CreateNewAd::ChosenVehicle() const {
    const GarageHandler* garage = GarageHandler::Instance();
    if (garage == nullptr || _selected_vehicleSavedDataIndex < 0) return nullptr;
    return garage->GetvehicleFromSavedDataIndex(_selected_vehicleSavedDataIndex);
}

// Returns an empty list if the studio hooks are not set or the chosen car is not placed, so
// callers can treat both like a car without photos.
std::vector<std::vector<std::uint8_t>> OnlinePortal_CreateNewAd::PhotosOfChosenCar() const {
    if (!studio.capturedPhotos || !studio.selectedVehicle) return {};
    const Vehicle* chosen = ChosenVehicle();
    // Photos belong to the car in the studio: another car's are never offered.
    if (chosen == nullptr || studio.selectedVehicle() != chosen) return {};
    return studio.capturedPhotos();
}

// ---------------------------------------------------------------- lifecycle

void OnlinePortal_CreateNewAd::OnEnable() {
    // The tutorial switches these buttons off along the way, in SelectImages and
    // UploadSelectedImages, so they are made usable again at each opening.
    for (const engine::Ref<engine::UIButton>* button : {&_btn_addImages, &_btn_close, &_btn_takePhotos})
        SetUsable(*button, true);
    // Back from the studio, the picker opens again for the same car. This has to be tested first,
    // because ShowSelectCarObject would drop the chosen index. SelectImages clears the flag when
    // it is done.
    if (_takingPhotos) {
        SelectImages(false);
        return;
    }
    if (GeneralData::Instance().OnBoardingComplete()) {
        GamePlayManager* game = GamePlayManager::Instance();
        const int chosen = game != nullptr ? game->selectedVehicleForOnlineAd : -1;
        const SavedDataHandler* saved = SavedDataHandler::Instance;
        const SavedVehicleData* record =
            chosen >= 0 && saved != nullptr ? saved->Get_SavedVehicleData(chosen) : nullptr;
        // An index handed over by the game opens the editor for changing, provided that its car
        // still has an ad.
        if (record != nullptr && record->HasOnlineAd()) {
            UpdateAd();
            return;
        }
        if (chosen >= 0) {
            engine::Log::Write(kLabel,
                               "saved car " + std::to_string(chosen) + " has no live ad; a new ad instead");
            // The outdated choice is dropped, or the next opening would run into it again.
            game->selectedVehicleForOnlineAd = -1;
        }
        ShowSelectCarObject();
    } else if (SaleStep()) {
        // With the tutorial unfinished, the list is opened here just for the sale step; in other
        // steps no section is opened.
        ShowSelectCarObject();
        ContinueTutorial(true, _selectCarObject_rectForOnBoarding.Get());
    }
}

void OnlinePortal_CreateNewAd::Start() {
    // The pop-up's parent is noted before it is first moved under the computer, so that HidePopup
    // can put it back.
    if (engine::SceneObject* alert = _coinAlert.Get()) coinAlertHome_ = alert->Parent();
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    const GamePlayManager* game = GamePlayManager::Instance();
    Vehicle* car = player != nullptr ? player->GetVehicle() : nullptr;
    // Opens the player's current car at once when the game asked for that. An ad already opened
    // for changing takes precedence.
    if (car == nullptr || game == nullptr || !game->openPutOnSalePanelDirectly || updateMode_) return;
    if (!OfferedForAd(*car, SaleStep())) {
        engine::Log::Write(kLabel, "the car to put on sale cannot get an ad; the list stays");
        return;
    }
    SelectCar(car->savedVehicleDataIndex, false);
}

void OnlinePortal_CreateNewAd::OnDisable() {
    ClearCarButtons();
    // While shown, the pop-up hangs under the computer and not under this editor, so it would stay
    // on screen after the editor closes.
    if (engine::SceneObject* alert = _coinAlert.Get(); alert != nullptr && alert->IsActiveSelf())
        HidePopup(*alert);
    // The hand's movement repeats without end and has to be stopped by hand here.
    if (engine::SceneObject* hand = _onBoardingHandle.Get()) engine::Tweens(GetWorldRef()).KillByTarget(hand);
    // Going to the studio keeps the editor's car; anything else ends the editing.
    if (!_takingPhotos) {
        if (GamePlayManager* game = GamePlayManager::Instance()) game->selectedVehicleForOnlineAd = -1;
    }
}

void OnlinePortal_CreateNewAd::ClearCarButtons() {
    engine::UIButton* sample = _btn_selectCarField_sample.Get();
    engine::SceneObject* list = sample != nullptr ? sample->GetObject().Parent() : nullptr;
    if (list == nullptr) return;
    // Child 0 is the sample and is kept. With 4 children the loop destroys 3, 2 and 1; going
    // backwards keeps the remaining indices valid even if a child leaves the list at once.
    for (std::size_t i = list->ChildCount(); i-- > 1;) GetWorldRef().Destroy(list->Child(i));
    listedCars_.clear();
}

// ---------------------------------------------------------------- car choice

void OnlinePortal_CreateNewAd::ShowSelectCarObject() {
    // Starts a new ad from scratch: leaves update mode, forgets the car and hides the later
    // sections before the list is built again.
    updateMode_ = false;
    _selected_vehicleSavedDataIndex = -1;
    SetText(_txt_mainTitle, kNewAdTitle);
    for (const engine::Ref<engine::SceneObject>* section :
         {&_selectedCarObject, &_carPhysicalCondition, &_priceLayer, &_allImagesObject, &_setSalePriceObject,
          &_selectImagesObject})
        SetShown(*section, false);
    for (const engine::Ref<engine::Image>& slot : _uploadedImages) {
        // The parent is hidden, not the image alone, so the frame around an empty photo slot
        // disappears too.
        if (const engine::Image* image = slot.Get();
            image != nullptr && image->GetObject().Parent() != nullptr)
            image->GetObject().Parent()->SetActive(false);
    }
    ClearCarButtons();
    engine::UIButton* sample = _btn_selectCarField_sample.Get();
    engine::SceneObject* list = sample != nullptr ? sample->GetObject().Parent() : nullptr;
    const GarageHandler* garage = GarageHandler::Instance();
    const bool saleStep = SaleStep();
    if (garage != nullptr) {
        for (const engine::Ref<Vehicle>& ref : garage->AllPlayerVehicles()) {
            const Vehicle* vehicle = ref.Get();
            if (vehicle == nullptr || !OfferedForAd(*vehicle, saleStep)) continue;
            const VehicleRegistry* entry = vehicle->VehicleRegistry();
            if (entry == nullptr) continue;
            const int savedIndex = vehicle->savedVehicleDataIndex;
            // Noted before any button is made, so listedCars_ names each offered car even when the
            // list or the button template is absent.
            listedCars_.push_back(savedIndex);
            if (list == nullptr || carButtonTemplate.empty()) continue;
            engine::SceneObject* copy = GetWorldRef().Instantiate(carButtonTemplate, list);
            auto* button = copy != nullptr ? copy->GetComponent<engine::UIButton>() : nullptr;
            if (button == nullptr) {
                engine::Log::Write(kLabel, "no car button template \"" + carButtonTemplate + "\"");
                if (copy != nullptr) GetWorldRef().Destroy(copy);
                continue;
            }
            copy->SetName(CarName(*entry));
            copy->SetActive(true);
            if (engine::SceneObject* label = copy->Find("Label")) {
                if (auto* text = label->GetComponent<engine::UIText>()) text->SetText(CarName(*entry));
            }
            // The click handler holds the editor by reference handle and the car by its index. If
            // the editor is gone by the time of the click, nothing happens.
            engine::Ref<OnlinePortal_CreateNewAd> self = this;
            button->onClick.Subscribe([self, savedIndex] {
                if (OnlinePortal_CreateNewAd* editor = self.Get()) editor->SelectCar(savedIndex, true);
            });
        }
    }
    if (engine::ScrollView* scroll = _selectCarScroll.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
    SetShown(_selectCarObject, true);
}

void OnlinePortal_CreateNewAd::SelectCar(int index, bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    // Photo choices belong to one car, so they are cleared before another one is taken.
    ResetAllSelectedImageData();
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    const SavedVehicleData* record = saved != nullptr ? saved->Get_SavedVehicleData(index) : nullptr;
    const VehicleRegistry* entry =
        record != nullptr ? VehicleRegistryData::Of(GetWorldRef()).Get(record->vehicleRegistryIndex, kLabel)
                          : nullptr;
    if (entry == nullptr) {
        engine::Log::Write(kLabel, "SelectCar > no saved car " + std::to_string(index) + "; nothing chosen");
        // The earlier index is left in place here; UpdateAd compares it to find out whether the
        // choice succeeded.
        return;
    }
    // Set before the sections are shown, since photos and prices are looked up through this index.
    _selected_vehicleSavedDataIndex = index;
    SetText(_txt_selectedCarName, CarName(*entry));
    ShowCarDetail(*record);
    for (const engine::Ref<engine::Image>& slot : _uploadedImages) {
        if (const engine::Image* image = slot.Get();
            image != nullptr && image->GetObject().Parent() != nullptr)
            image->GetObject().Parent()->SetActive(false);
    }
    SetShown(_selectCarObject, false);
    SetShown(_setSalePriceObject, false);
    SetShown(_selectedCarObject, true);
    SetShown(_allImagesObject, true);
    if (SaleStep()) ContinueTutorial(true, _addImagesButton_rectForOnBoarding.Get());
}

// Opens the price section for a car that already has an ad, skipping list and photos. PostAd then
// changes the price and charges no coins.
void OnlinePortal_CreateNewAd::UpdateAd() {
    GamePlayManager* game = GamePlayManager::Instance();
    const int chosen = game != nullptr ? game->selectedVehicleForOnlineAd : -1;
    SetText(_txt_mainTitle, kPostedAdTitle);
    SelectCar(chosen, false);
    // SelectCar stores the index after finding both record and registry entry, so a different
    // value here means that it gave up.
    if (_selected_vehicleSavedDataIndex != chosen) return;
    updateMode_ = true;
    SetShown(_selectCarObject, false);
    SetShown(_allImagesObject, false);
    ShowSetSalePriceObject();
    // Must follow ShowSetSalePriceObject, which writes the posting caption with its coin cost into
    // the same button.
    SetText(_txt_postAdButtonTitle, kUpdateAdCaption);
}

// A record without part data is shown like one with an empty list, instead of reading through a
// null pointer.
void OnlinePortal_CreateNewAd::ShowCarDetail(const SavedVehicleData& record) {
    LoadDamagedPartData(
        record.vehiclePartsIntegrity ? *record.vehiclePartsIntegrity : std::vector<VehiclePartIntegrity>{},
        record.dirtyValue);
    SetText(_txt_totalCost, "$" + std::to_string(record.totalCost));
    SetShown(_carPhysicalCondition, true);
    SetShown(_priceLayer, true);
}

ConditionReadout::Widgets OnlinePortal_CreateNewAd::ConditionWidgets() const {
    return {_txt_damagePercentage.Get(), _img_damageBarFilled.Get(), _txt_dirtyPercentage.Get(),
            _img_dirtyBarFilled.Get(), ConditionReadout::Overlays(_partOverlays)};
}

void OnlinePortal_CreateNewAd::ResetDamagedPartData() { _conditionReadout.Reset(ConditionWidgets()); }

void OnlinePortal_CreateNewAd::LoadDamagedPartData(
    const std::vector<VehiclePartIntegrity>& vehiclePartsIntegrity, int dirtyValue) {
    _conditionReadout.Load(*this, ConditionWidgets(), vehiclePartsIntegrity, dirtyValue);
}

// ---------------------------------------------------------------- photos

void OnlinePortal_CreateNewAd::ResetAllSelectedImageData() {
    _selectedPhotoCount = 0;
    _maxSelectedImageLimitReached = false;
    for (const engine::Ref<engine::UIToggle>& ref : _allImageToggles) {
        engine::UIToggle* toggle = ref.Get();
        if (toggle == nullptr) continue;
        // The listeners come back when SelectImages opens the picker.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOnWithoutNotify(false);  // silently: no listener counts it down
        toggle->SetInteractable(true);
    }
}

// Decodes one captured PNG into a new texture. Gives nothing for an index outside the photos or
// for data that cannot be decoded. The photo list is fetched again on each call, so the index is
// checked against the current photos.
std::optional<engine::Sprite> OnlinePortal_CreateNewAd::LoadImage(int index) const {
    const std::vector<std::vector<std::uint8_t>> photos = PhotosOfChosenCar();
    if (index < 0 || index >= static_cast<int>(photos.size())) return std::nullopt;
    std::string error;
    std::optional<engine::Bitmap> bitmap = engine::DecodePng(photos[static_cast<std::size_t>(index)], &error);
    if (!bitmap) {
        engine::Log::Write(kLabel, "photo " + std::to_string(index) + " cannot be decoded: " + error);
        return std::nullopt;
    }
    auto texture = std::make_shared<engine::UITexture>();
    texture->id = engine::UITextureRegistry::NewId();
    texture->width = bitmap->Width();
    texture->height = bitmap->Height();
    texture->rgba = bitmap->Pixels();
    engine::Sprite sprite;
    sprite.name = "Photo" + std::to_string(index);
    // Width and height are read here, before the texture pointer is moved into the sprite on the
    // next line and becomes empty.
    sprite.pixelRect = {0, 0, texture->width, texture->height};
    sprite.texture = std::move(texture);
    return sprite;
}

// Opens the picker with one toggle per photo, as far as there are slots. Earlier choices are kept,
// so reopening it for the same car shows the count reached before.
void OnlinePortal_CreateNewAd::SelectImages(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    // Remembered now because the tutorial branch below needs it and the flag is cleared at the
    // end.
    const bool fromStudio = _takingPhotos;
    for (const engine::Ref<engine::UIToggle>& toggle : _allImageToggles) {
        if (engine::UIToggle* t = toggle.Get()) t->GetObject().SetActive(false);
    }
    const std::size_t photos = PhotosOfChosenCar().size();
    SetShown(_noImagesTakenTextObject, photos == 0);
    // A photo without both a picture slot and a toggle cannot be shown, and slots beyond the
    // photos stay hidden: 5 photos in 8 slots use the first 5.
    const std::size_t slots = std::min({_allImages.size(), _allImageToggles.size(), photos});
    for (std::size_t i = 0; i < slots; ++i) {
        engine::UIToggle* toggle = _allImageToggles[i].Get();
        if (toggle == nullptr) continue;
        if (engine::Image* picture = _allImages[i].Get()) {
            if (std::optional<engine::Sprite> sprite = LoadImage(static_cast<int>(i))) {
                picture->SetSprite(*sprite);
                picture->SetColor(glm::vec4(1.0f));
            } else {
                picture->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));  // a slot without a picture
            }
        }
        // Opening the picker twice would otherwise leave two listeners on a toggle, and one tap
        // would count as two photos.
        toggle->onValueChanged.RemoveAllListeners();
        engine::Ref<OnlinePortal_CreateNewAd> self = this;
        const int index = static_cast<int>(i);
        toggle->onValueChanged.AddListener([self, index](bool on) {
            if (OnlinePortal_CreateNewAd* editor = self.Get()) editor->SelectImage(on, index);
        });
        toggle->GetObject().SetActive(true);
    }
    // Uploading becomes possible at the full number of photos; below it the button is locked and
    // the limit flag is taken back.
    if (_selectedPhotoCount < _maxPhotosToSelect) {
        SetUsable(_btn_uploadImages, false);
        _maxSelectedImageLimitReached = false;
    }
    SetText(_txt_selectImagesTitle,
            engine::Format("Select {0}/{1} Photos", {_selectedPhotoCount, _maxPhotosToSelect}));
    SetShown(_selectImagesObject, true);
    if (SaleStep()) {
        // On the first visit the tutorial points to the photo button. Back from the studio it goes
        // on to the upload button, but if too few photos were taken it stays where it is and the
        // player can take more.
        if (!fromStudio) {
            ContinueTutorial(false, ObjectOf(_btn_takePhotos));
        } else if (static_cast<int>(photos) >= _maxPhotosToSelect) {
            SetUsable(_btn_takePhotos, false);
            ContinueTutorial(false, ObjectOf(_btn_uploadImages));
        }
        // Closing is blocked so that the player cannot leave the picker in the middle of the
        // tutorial step.
        SetUsable(_btn_close, false);
    }
    _takingPhotos = false;
}

// Keeps the number of chosen photos in step with the toggles. Reaching the limit unlocks uploading
// and locks the toggles that are off, so no more photos can be added; giving one up reverses both.
void OnlinePortal_CreateNewAd::SelectImage(bool toggleState, int imageIndex) {
    (void)imageIndex;
    if (toggleState) {
        ++_selectedPhotoCount;
        SFXHandler_Gameplay::PlayClick();
        if (_selectedPhotoCount >= _maxPhotosToSelect) {
            _maxSelectedImageLimitReached = true;
            SetUsable(_btn_uploadImages, true);
            if (SaleStep()) ContinueTutorial(false);
            for (const engine::Ref<engine::UIToggle>& ref : _allImageToggles) {
                if (engine::UIToggle* t = ref.Get(); t != nullptr && !t->IsOn()) t->SetInteractable(false);
            }
        }
    } else {
        if (_selectedPhotoCount > 0) --_selectedPhotoCount;
        SFXHandler_Gameplay::PlayClick();
        // Runs just for the step down from the full number. With a limit of 4, going from 4 to 3
        // unlocks the toggles, while going from 3 to 2 has nothing left to unlock.
        if (_maxSelectedImageLimitReached) {
            _maxSelectedImageLimitReached = false;
            SetUsable(_btn_uploadImages, false);
            if (SaleStep()) ContinueTutorial(false);
            for (const engine::Ref<engine::UIToggle>& ref : _allImageToggles) {
                if (engine::UIToggle* t = ref.Get()) t->SetInteractable(true);
            }
        }
    }
    SetText(_txt_selectImagesTitle,
            engine::Format("Select {0}/{1} Photos", {_selectedPhotoCount, _maxPhotosToSelect}));
}

// Sends the chosen car to the studio. It has to be a car placed in the garage, since the studio
// hook takes the vehicle itself and not its record.
void OnlinePortal_CreateNewAd::TakePhotos() {
    SFXHandler_Gameplay::PlayClick();
    Vehicle* vehicle = nullptr;
    if (const GarageHandler* garage = GarageHandler::Instance()) {
        for (const engine::Ref<Vehicle>& ref : garage->AllPlayerVehicles()) {
            if (Vehicle* v = ref.Get();
                v != nullptr && v->savedVehicleDataIndex == _selected_vehicleSavedDataIndex)
                vehicle = v;
        }
    }
    if (vehicle == nullptr) {
        engine::Log::Write(kLabel, "TakePhotos > the chosen car is not placed; no studio");
        return;
    }
    if (!studio.setupCar) {
        engine::Log::Write(kLabel, "TakePhotos > no photo studio in the game");
        return;
    }
    // Set before the hook is called: if the call disables this panel, OnDisable must already see
    // the trip to the studio, or it would end the editing.
    _takingPhotos = true;
    if (!studio.setupCar(*vehicle)) {
        // No trip took place, so the flag is taken back; otherwise the next opening would go to
        // the picker.
        _takingPhotos = false;
        engine::Log::Write(kLabel, "TakePhotos > the car did not go into the studio");
    }
}

void OnlinePortal_CreateNewAd::ClosePhotosPanel(bool playSound) {
    if (playSound) SFXHandler_Gameplay::PlayClick();
    SetShown(_selectImagesObject, false);
}

// Copies the chosen photos into the upload slots without gaps: photos 1, 3 and 4 land in slots 0,
// 1 and 2. Sprite and colour are taken from the picker's pictures, so nothing is decoded again.
void OnlinePortal_CreateNewAd::UploadSelectedImages() {
    SFXHandler_Gameplay::PlayClick();
    ClosePhotosPanel(false);
    std::size_t placed = 0;
    const std::size_t slots = std::min(_allImages.size(), _allImageToggles.size());
    for (std::size_t i = 0; i < slots && placed < _uploadedImages.size(); ++i) {
        const engine::UIToggle* toggle = _allImageToggles[i].Get();
        const engine::Image* picture = _allImages[i].Get();
        // The picker was closed just above, so the toggle's own active flag is read; a test
        // through the hierarchy could fail because of a hidden parent.
        if (toggle == nullptr || picture == nullptr || !toggle->IsOn() || !toggle->GetObject().IsActiveSelf())
            continue;
        engine::Image* slot = _uploadedImages[placed].Get();
        // Counted before the null check, so a missing slot still uses up its photo and the later
        // ones keep their places.
        ++placed;
        if (slot == nullptr) continue;
        if (picture->GetSprite()) slot->SetSprite(*picture->GetSprite());
        slot->SetColor(picture->Color());
        if (engine::SceneObject* parent = slot->GetObject().Parent()) parent->SetActive(true);
    }
    // Slots left from an earlier upload with more photos are hidden.
    for (std::size_t i = placed; i < _uploadedImages.size(); ++i) {
        if (const engine::Image* slot = _uploadedImages[i].Get();
            slot != nullptr && slot->GetObject().Parent())
            slot->GetObject().Parent()->SetActive(false);
    }
    // With too few photos the price section is not opened, though the photos placed so far stay
    // visible.
    if (static_cast<int>(placed) < kPhotosForPriceSection) return;
    ShowSetSalePriceObject();
    if (SaleStep()) {
        SetUsable(_btn_addImages, false);
        ContinueTutorial(true);
    }
}

// ---------------------------------------------------------------- price

void OnlinePortal_CreateNewAd::ShowSetSalePriceObject() {
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    const SavedVehicleData* record =
        saved != nullptr ? saved->Get_SavedVehicleData(_selected_vehicleSavedDataIndex) : nullptr;
    const VehicleRegistry* entry =
        record != nullptr ? VehicleRegistryData::Of(GetWorldRef()).Get(record->vehicleRegistryIndex, kLabel)
                          : nullptr;
    if (entry == nullptr) {
        engine::Log::Write(kLabel, "ShowSetSalePriceObject > no chosen car; no price");
        return;
    }
    // A limit of 0 means that the slider is free; the tutorial's sale step sets a real limit
    // below.
    _limitSlider = 0;
    const Vehicle* vehicle = ChosenVehicle();
    int costs = 0;
    if (vehicle != nullptr) {
        costs = RepairAndWashCosts(*vehicle);
    } else if (record->dirtyValue > 0) {
        costs = entry->cleanFee;  // a car that is not placed has no damage price to read
    }
    prices_ = PriceRules(record->totalCost, costs, entry->vehiclePriceTier, entry->retailValue);
    // A price saved earlier is kept, so changing an ad starts from its current price; a car
    // without one starts at the lowest price.
    _sellPrice = record->salePrice > 0 ? record->salePrice : prices_.minPrice;
    // Slider events are ignored until the delayed call further down, so movement while the section
    // opens cannot change the price.
    _canchangeValue = false;
    if (engine::UISlider* slider = _slider_price.Get()) {
        slider->wholeNumbers = true;
        // The range goes in before the value, because a slider that clamps would hold the new
        // price to the previous car's range.
        slider->SetRange(static_cast<float>(prices_.minPrice), static_cast<float>(prices_.maxPrice));
        slider->SetValueWithoutNotify(static_cast<float>(_sellPrice));
        slider->SetInteractable(true);
    }
    SetShown(_onBoardingHandle, false);
    if (SaleStep()) {
        _limitSlider = TutorialSliderLimit(prices_.minPrice, prices_.maxPrice);
        StartHand();
    }
    ShowPriceText();
    // Needs both prices_ and _sellPrice, so it comes after they are set.
    CalculateProfitAndSellChance();
    // Read again by PostAd and GetMoreCoins, which rely on this section having been opened for the
    // current car.
    _coinAmount = OnlinePortalManager::GetNumberOfCoinsToPostOnlineAd(entry->vehiclePriceTier);
    SetText(_txt_postAdButtonTitle, PostCaption(_coinAmount));
    engine::Ref<OnlinePortal_CreateNewAd> self = this;
    // Owned by this object and run on game time. The reference is checked when the delay ends, as
    // the editor may be gone by then.
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            kCanChangeValueDelay,
            [self] {
                if (OnlinePortal_CreateNewAd* editor = self.Get()) editor->SetCanChangeValueTrue();
            },
            engine::TimeMode::Game, &GetObject(), "SetCanChangeValueTrue");
    SetShown(_setSalePriceObject, true);
}

// Moves the tutorial hand along the slider in a loop. It covers the same share of the track as
// TutorialSliderLimit allows of the price range, so it shows how far to drag. Without a hand, a
// slider or either rectangle nothing moves.
void OnlinePortal_CreateNewAd::StartHand() {
    engine::SceneObject* hand = _onBoardingHandle.Get();
    engine::UISlider* slider = _slider_price.Get();
    if (hand == nullptr || slider == nullptr) return;
    auto* handRect = hand->GetComponent<engine::UIRect>();
    const auto* track = slider->GetObject().GetComponent<engine::UIRect>();
    if (handRect == nullptr || track == nullptr) return;
    const float width = track->LocalRect().Width();
    const glm::vec2 start = handRect->AnchoredPosition();
    engine::Ref<engine::UIRect> ref = handRect;
    // The tween's reading and writing functions both need the current offset after this method has
    // returned, hence the shared value.
    auto offset = std::make_shared<float>(0.0f);
    engine::Tweens(GetWorldRef())
        .To([offset] { return *offset; },
            [offset, ref, start](float v) {
                *offset = v;
                if (engine::UIRect* r = ref.Get()) r->SetAnchoredPosition({start.x + v, start.y});
            },
            kTutorialSliderShare * width, kHandSeconds)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(hand);
    // The visible hand also serves as a flag: OnPriceChange moves the tutorial on just while it is
    // shown.
    hand->SetActive(true);
}

void OnlinePortal_CreateNewAd::ShowPriceText() {
    SetText(_txt_price, engine::Format("<sprite=0> {0}", {_sellPrice}));
}

// Takes the slider's value as the price, and in the tutorial stops it at the limit. With a limit
// of 6,250, dragging to 6,400 sets both price and slider back to 6,250.
void OnlinePortal_CreateNewAd::OnPriceChange(float value) {
    if (!_canchangeValue) return;
    if (_limitSlider != 0 && value > static_cast<float>(_limitSlider)) {
        _sellPrice = _limitSlider;
        // Set without notifying, or the change would call this method again.
        if (engine::UISlider* slider = _slider_price.Get())
            slider->SetValueWithoutNotify(static_cast<float>(_limitSlider));
        engine::SceneObject* hand = _onBoardingHandle.Get();
        // Hiding the hand makes this happen once. The slider is then locked, which leaves the post
        // button as the next thing to press.
        if (SaleStep() && hand != nullptr && hand->IsActiveSelf()) {
            engine::Tweens(GetWorldRef()).KillByTarget(hand);
            hand->SetActive(false);
            if (engine::UISlider* slider = _slider_price.Get()) slider->SetInteractable(false);
            ContinueTutorial(true, ObjectOf(_btn_postAd));
        }
    } else {
        _sellPrice = static_cast<int>(value);
    }
    ShowPriceText();
    CalculateProfitAndSellChance();
}

// Both figures are measured from the total cost, so a higher price gains profit and loses chance.
// Bought for 5,000 with a highest price of 7,500, a price of 6,000 shows 60 % and a profit of
// 1,000.
void OnlinePortal_CreateNewAd::CalculateProfitAndSellChance() {
    _sellChance = SellChance(_sellPrice, prices_.buyPrice, prices_.maxPrice);
    SetText(_txt_sellChance, std::to_string(SellChancePercent(_sellChance)) + "%");
    if (engine::Image* ring = _img_sellChanceOuterGreenRing.Get()) ring->SetFillAmount(_sellChance);
    _profit = SaturatingSubtract(_sellPrice, prices_.buyPrice);
    SetText(_txt_profit, engine::Format("<sprite=0> {0}", {_profit}));
}

// ---------------------------------------------------------------- posting

void OnlinePortal_CreateNewAd::ReportProblem(const std::string& problem) {
    if (problem.empty()) return;
    // Problems from one posting are gathered into a single line, which the closing alert shows.
    if (!lastProblem_.empty()) lastProblem_ += "; ";
    lastProblem_ += problem;
}

// Posts a new ad or saves a changed price. Everything that can refuse the posting, such as too few
// coins, a car that is not placed or no free bay, is tested before anything is saved or charged.
// Once the ad is entered, later failures are collected as problems and do not undo it.
void OnlinePortal_CreateNewAd::PostAd() {
    SavedDataHandler* saved = SavedDataHandler::Instance;
    GamePlayManager* game = GamePlayManager::Instance();
    const SavedVehicleData* record =
        saved != nullptr ? saved->Get_SavedVehicleData(_selected_vehicleSavedDataIndex) : nullptr;
    if (record == nullptr) {
        engine::Log::Write(kLabel, "PostAd > no chosen car; nothing posted");
        return;
    }
    const int savedIndex = _selected_vehicleSavedDataIndex;
    lastProblem_.clear();
    UserAdsView* ads = userAdsView.Get();
    OnlinePortalView* browser = ads != nullptr ? ads->browser.Get() : nullptr;
    // Shared ending of both ways. It captures local variables by reference, so it may be called
    // within PostAd but must not be stored for later.
    auto finish = [&] {
        if (game != nullptr) game->selectedVehicleForOnlineAd = -1;
        // Set before ClosePanel, because closing opens the player's ad list.
        if (ads != nullptr) ads->refreshVehicleAds = true;
        ClosePanel(true);
        if (browser != nullptr)
            browser->ShowSimpleAlert(
                lastProblem_.empty() ? std::string(kAdLiveMessage) : kNotSavedPrefix + lastProblem_, -1);
        if (SFXHandler_Gameplay* sfx = Sounds()) {
            if (lastProblem_.empty()) {
                sfx->Play_Gain_Something_Sound(1.0f);
            } else {
                sfx->Play_Error_Sound(1.0f);
            }
        }
    };

    // Changing an ad touches the price alone: no coins, no bay and no new photo.
    if (updateMode_) {
        saved->UpdateOnlineAd(savedIndex, _sellPrice);
        ReportProblem(saved->SaveProblem());
        finish();
        return;
    }
    GeneralData& data = GeneralData::Instance();
    if (data.Coins() < _coinAmount) {
        // Nothing has changed up to here, so GetMoreCoins can simply call PostAd again after the
        // grant.
        ShowCoinAlert();
        return;
    }
    Vehicle* vehicle = ChosenVehicle();
    GarageHandler* garage = GarageHandler::Instance();
    if (vehicle == nullptr || garage == nullptr) {
        engine::Log::Write(kLabel, "PostAd > the chosen car is not placed; nothing posted");
        return;
    }
    int bay = vehicle->currentVehicleBayIndex;
    // The car keeps its bay if the garage still knows it; otherwise a free one is sought, and a
    // negative answer means that none is left.
    if (bay < 0 || garage->Get_VehicleBay(bay) == nullptr) bay = garage->GetFreeVehicleBay(vehicle);
    const ReferenceManager* refs = ReferenceManager::Instance();
    PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    if (bay < 0) {
        InterfaceManager* hud = InterfaceManager::Instance();
        if (SimpleAlertView* alert = hud != nullptr ? hud->simpleAlertView.Get() : nullptr) {
            alert->ShowAlert(kNoFreeBayMessage, -1);
        } else {
            engine::Log::Write(kLabel, std::string("no alert box for \"") + kNoFreeBayMessage + "\"");
        }
        if (SFXHandler_Gameplay* sfx = Sounds()) sfx->Play_Error_Sound(1.0f);
        // With no bay the player has to go back to the garage, so held things are let go and the
        // computer is closed. The ad is not entered and no coins are taken.
        if (player != nullptr) player->DropAllRef();
        if (ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr)
            computer->ExitComputer(false);
        return;
    }
    // The bay is written to both the placed car and its record, so that the two agree.
    vehicle->currentVehicleBayIndex = bay;
    saved->AssignVehicleBay(savedIndex, bay);
    // The market price is stored with the ad beside the asking price; it was worked out when the
    // price section opened.
    saved->OnlineAdPosted(savedIndex, _sellPrice, prices_.marketPrice);
    ReportProblem(saved->SaveProblem());
    if (studio.savePhotos) {
        // Writes this car's first photo, or clears an old thumbnail when there is none of it.
        const PhotoSaveResult photo = studio.savePhotos(savedIndex);
        if (!photo.written) ReportProblem("the photo was not written (" + photo.problem + ")");
    }
    if (ads != nullptr) ads->refreshVehicleAds = true;
    // Charged after the ad has been entered. A refused write is reported in the alert and does not
    // take the ad back.
    if (!data.SetCoins(data.Coins() - _coinAmount)) ReportProblem("the coins were not written");
    if (ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr) {
        // The coins fly from the button's caption, so its position is read before finish closes
        // the panel.
        const engine::UIText* caption = _txt_postAdButtonTitle.Get();
        if (CoinAnimation* coins = computer->GetCoinAnimation(); coins != nullptr && caption != nullptr)
            coins->DeductCoins(_coinAmount, CoinAnimation::PointOf(caption->GetObject()));
    }
    finish();
    if (InterfaceManager* hud = InterfaceManager::Instance())
        hud->Change_VehicleInteractionPanel_ActiveState(false);
    if (player != nullptr) player->DropVehicleRef();
    if (game != nullptr) game->openPutOnSalePanelDirectly = false;
    // Comes after the panel has closed, so the tutorial's next step starts on the ad list.
    if (SaleStep()) ContinueTutorial(true);
}

// Moves the pop-up under the computer so that it covers all of it. Stretching comes after the
// move, as the rectangle has to fill its new parent. Without a computer it stays where it is.
void OnlinePortal_CreateNewAd::ShowPopup(engine::SceneObject& popup) {
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr)
        popup.SetParent(&computer->GetObject(), false);
    if (engine::UIRect* rect = popup.GetComponent<engine::UIRect>()) rect->Stretch();
    popup.SetActive(true);
}

void OnlinePortal_CreateNewAd::HidePopup(engine::SceneObject& popup) {
    // If the former parent is gone, the pop-up goes under the editor itself, so it does not stay
    // behind in the computer.
    popup.SetParent(coinAlertHome_.Get() != nullptr ? coinAlertHome_.Get() : &GetObject(), false);
    popup.SetActive(false);
}

void OnlinePortal_CreateNewAd::ShowCoinAlert() {
    if (SFXHandler_Gameplay* sfx = Sounds()) sfx->Play_Error_Sound(1.0f);
    engine::SceneObject* alert = _coinAlert.Get();
    if (alert == nullptr) {
        engine::Log::Write(kLabel, "ShowCoinAlert > no coin pop-up");
        return;
    }
    // Covers the case that no parent was noted yet. It has to happen before ShowPopup changes the
    // parent.
    if (coinAlertHome_.Get() == nullptr) coinAlertHome_ = alert->Parent();
    ShowPopup(*alert);
}

void OnlinePortal_CreateNewAd::CloseCoinAlert(bool playButtonClickSound) {
    if (playButtonClickSound) SFXHandler_Gameplay::PlayClick();
    if (engine::SceneObject* alert = _coinAlert.Get()) HidePopup(*alert);
}

// Grants the full posting cost, not just the missing part: with a cost of 30 and 10 coins in hand
// the player has 40, and posting leaves 10.
void OnlinePortal_CreateNewAd::GetMoreCoins() {
    SFXHandler_Gameplay::PlayClick();
    CloseCoinAlert(false);
    engine::Ref<OnlinePortal_CreateNewAd> self = this;
    // Copied now, because _coinAmount may belong to another car by the time the reward arrives.
    const int amount = _coinAmount;
    // May run long after this method has returned, so it holds the editor by reference handle and
    // checks it again.
    auto reward = [self, amount] {
        GeneralData& data = GeneralData::Instance();
        if (!data.SetCoins(SaturatingAdd(data.Coins(), amount)))
            engine::Log::Write(kLabel, "the granted coins stand in memory; the settings store refused them");
        OnlinePortal_CreateNewAd* editor = self.Get();
        // The coins are the player's either way; the post is retried only on the open editor.
        if (editor == nullptr || !editor->GetObject().IsActiveInHierarchy()) {
            engine::Log::Write(kLabel, "coins granted after the editor closed; nothing posted");
            return;
        }
        editor->PostAd();
    };
    if (showRewardedGrant) {
        showRewardedGrant(std::move(reward));
    } else {
        // Without a reward provider the coins are given at once, so posting can go on.
        reward();
    }
}

void OnlinePortal_CreateNewAd::ClosePanel(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    // Cleared before the object is switched off, because OnDisable reads it to tell a trip to the
    // studio from a real closing.
    _takingPhotos = false;
    if (GamePlayManager* game = GamePlayManager::Instance()) game->selectedVehicleForOnlineAd = -1;
    GetObject().SetActive(false);
    UserAdsView* ads = userAdsView.Get();
    // Goes back to the player's ad list; the click was already played above, so none is asked for
    // here.
    if (OnlinePortalView* browser = ads != nullptr ? ads->browser.Get() : nullptr)
        browser->ShowUserPostedAds(false);
}
