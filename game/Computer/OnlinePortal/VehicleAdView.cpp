/*
 * Fills and runs one marketplace card, which shows an ordinary listing, a scheduled meeting or one
 * of the player's own ads. Two indexes decide which, and Start loads the data for the last two
 * kinds, while a listing is given its data through Fill. A meeting card also runs a countdown
 * routine that rewrites the banner and, when the time is up, turns the card back into a listing
 * and tells the browser. Names and model years come from the vehicle catalogue by
 * vehicleRegistryIndex; when a lookup fails, the card keeps what it already shows.
 */
#include "Computer/OnlinePortal/VehicleAdView.h"

#include <filesystem>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "General/GamePlayManager.h"
#include "General/Money.h"
#include "General/OnBoardingHandler.h"
#include "General/ResourceHandler.h"
#include "General/SavedDataHandler.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Worked out anew on each call from the two indexes, with the saved car's tested first, so it wins
// if both are set. Clearing scheduledMeetingIndex is enough to make a meeting card a listing
// again.
VehicleAdView::Kind VehicleAdView::CardKind() const {
    if (savedVehicleDataIndex >= 0) return Kind::OwnAd;
    if (scheduledMeetingIndex >= 0) return Kind::Meeting;
    return Kind::Listing;
}

// Returns a copy of the card's AdListing part only; the widgets, callbacks and browser link are
// left out.
VehicleAdView::Listing VehicleAdView::Fields() const { return static_cast<const AdListing&>(*this); }

std::string VehicleAdView::ExpiryText(int remainingMinutes) {
    return engine::Format("Expires in {0:00} mins", {remainingMinutes});
}

void VehicleAdView::Start() {
    switch (CardKind()) {
        case Kind::OwnAd:
            LoadPurchasedData();
            break;
        case Kind::Meeting:
            LoadScheduledMeetingCarData();
            break;
        case Kind::Listing:
            break;  // filled when it was made
    }
}

// On the first showing Start has not run yet and will start the countdown itself once the record
// is loaded, hence the HasStarted test. _refreshCard is set only after a meeting has been loaded
// or scheduled on this card.
void VehicleAdView::OnEnable() {
    // Its countdown stopped when it was hidden: shown again, it counts on from the meeting's time.
    if (HasStarted() && _refreshCard && scheduledMeetingIndex >= 0) StartCountdown();
}

void VehicleAdView::ShowTexts(const std::string& make, const std::string& model, int modelYear, int price) {
    if (engine::UIText* name = _txt_vehicleName.Get()) name->SetText(make + " " + model);
    if (engine::UIText* year = _txt_modelYear.Get()) year->SetText(std::to_string(modelYear));
    if (engine::UIText* text = _txt_price.Get()) text->SetText(engine::Format("${0:N0}", {price}));
}

void VehicleAdView::SetPicture(const engine::Sprite& picture) {
    // The template's slots are see-through until they have a picture.
    if (engine::Image* image = _img_vehicle.Get()) {
        image->SetSprite(picture);
        image->SetColor(glm::vec4(1.0f));
    }
    if (engine::Image* shadow = _img_vehicleShadow.Get()) {
        shadow->SetSprite(picture);
        // The shadow uses the same picture as the car. Only its alpha is changed, so the tint set
        // in the template survives.
        glm::vec4 color = shadow->Color();
        color.a = kShadowAlpha;
        shadow->SetColor(color);
    }
}

// `k` picks which render of the car to load. A missing catalogue entry, resource handler or render
// leaves the current picture in place.
void VehicleAdView::ShowCarPicture(int k) {
    const VehicleRegistry* entry =
        VehicleRegistryData::Of(GetWorldRef()).Get(vehicleRegistryIndex, "VehicleAdView");
    ResourceHandler* resources = ResourceHandler::Instance();
    if (entry == nullptr || resources == nullptr) return;
    if (std::optional<engine::Sprite> picture =
            resources->LoadVehicleRender(entry->manufacturerName, entry->vehicleName, k)) {
        SetPicture(*picture);
    }
}

// Stands in for an own ad whose thumbnail file does not exist.
void VehicleAdView::ShowSamplePicture() {
    ResourceHandler* resources = ResourceHandler::Instance();
    if (resources == nullptr) return;
    const std::string sample =
        resources->VehicleRendersPath() + "/Sample/Sample" + std::to_string(kCardPicture);
    std::string error;
    if (std::optional<engine::Sprite> picture = resources->Pictures().Find(sample, &error)) {
        SetPicture(*picture);
    } else {
        engine::Log::Write("VehicleAdView", "Image " + sample + " " + error + "; the picture stays");
    }
}

void VehicleAdView::Fill(const Listing& listing) {
    // Overwrites every AdListing field at once, the indexes among them, so a caller that needs an
    // old value must save it first, as LoadScheduledMeetingCarData does.
    static_cast<AdListing&>(*this) = listing;
    _isVehicleDamaged = false;
    for (const VehiclePartIntegrity& part : vehiclePartsIntegrity) {
        // One part below 100 is enough: 100, 99, 100 marks the car as damaged, and an empty parts
        // list leaves it undamaged.
        if (part.hitPoints < 100) _isVehicleDamaged = true;
    }
    if (const VehicleRegistry* entry =
            VehicleRegistryData::Of(GetWorldRef()).Get(vehicleRegistryIndex, "VehicleAdView::Fill")) {
        ShowTexts(entry->manufacturerName, entry->vehicleName, entry->modelYear, initialPrice);
    }
    ShowCarPicture();
    SetShown(_soldOutObject, soldOut);
}

void VehicleAdView::LoadScheduledMeetingCarData() {
    // An unset callback is treated like a missing record.
    std::optional<Listing> record = meetingRecord ? meetingRecord(scheduledMeetingIndex) : std::nullopt;
    if (!record) {
        engine::Log::Write("VehicleAdView", "LoadScheduledMeetingCarData > no meeting " +
                                                std::to_string(scheduledMeetingIndex) +
                                                "; the card stays empty");
        return;
    }
    // Fill replaces scheduledMeetingIndex with the record's value, so the card's own is put back
    // afterwards. The countdown and CardKind both depend on it.
    const int meeting = scheduledMeetingIndex;
    Fill(*record);
    scheduledMeetingIndex = meeting;
    // The stored meeting keeps no prices but its asking price: the others come from the catalogue.
    if (const VehicleRegistry* entry =
            VehicleRegistryData::Of(GetWorldRef()).Get(vehicleRegistryIndex, "LoadScheduledMeetingCarData")) {
        // Replaces the bestPrice that Fill has just copied, so this must come after Fill. Without
        // a catalogue entry the record's own values stay.
        bestPrice = MoneyProduct(initialPrice, entry->minPriceDrop);
        retailPrice = entry->retailValue;
    }
    // Lets OnEnable restart the countdown when the card is shown again.
    _refreshCard = true;
    StartCountdown();
    if (engine::Image* banner = _img_infoTitle.Get()) banner->GetObject().SetActive(true);
}

void VehicleAdView::StartCountdown() {
    // Stopping the old routine first keeps a single countdown per card, however often this is
    // called. Both calls must use the same name.
    StopRoutine("RemainingTimeCountdown");
    StartRoutine(RemainingTimeCountdown(), "RemainingTimeCountdown");
}

engine::Routine VehicleAdView::RemainingTimeCountdown() {
    while (true) {
        // The minutes are asked for on every turn, not counted here, so time that passes while the
        // card is hidden is not lost. Answers of 2, 1, 0 write two texts and then expire the
        // meeting. With no callback the answer is 0 and the meeting expires at once.
        const int minutes = remainingTime ? remainingTime(scheduledMeetingIndex) : 0;
        if (minutes <= 0) {
            MeetingTimeExpired();
            co_return;
        }
        UpdateTimeText(minutes);
        co_await engine::Wait::Seconds(kCountdownSeconds);
    }
}

void VehicleAdView::UpdateTimeText(int remainingMinutes) {
    if (engine::UIText* text = _txt_infoTitle.Get()) text->SetText(ExpiryText(remainingMinutes));
}

void VehicleAdView::MeetingTimeExpired() {
    // Cleared before the browser is told, so during MeetingCanceled the card already counts as a
    // listing. It also keeps OnEnable from starting the countdown again, as _refreshCard stays
    // set.
    scheduledMeetingIndex = -1;
    if (OnlinePortalView* view = browser.Get()) view->MeetingCanceled(*this);
    if (engine::Image* banner = _img_infoTitle.Get()) banner->GetObject().SetActive(false);
}

// Expects scheduledMeetingIndex to be set already: it is not set here, and the countdown asks for
// the minutes of that meeting. The card also moves to the front of its siblings.
void VehicleAdView::MeetingScheduledForThisCar() {
    GetObject().SetAsFirstSibling();
    _refreshCard = true;
    if (engine::Image* banner = _img_infoTitle.Get()) banner->GetObject().SetActive(true);
    // The banner shows the minutes at once, not only after the card is hidden and shown again.
    StartCountdown();
}

void VehicleAdView::LoadPurchasedData() {
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    // The lookups are chained so that one test of `entry` covers a missing save handler, saved
    // record or catalogue entry; past that test `record` is not null either.
    const SavedVehicleData* record =
        saved != nullptr ? saved->Get_SavedVehicleData(savedVehicleDataIndex) : nullptr;
    const VehicleRegistry* entry =
        record != nullptr
            ? VehicleRegistryData::Of(GetWorldRef()).Get(record->vehicleRegistryIndex, "LoadPurchasedData")
            : nullptr;
    if (entry == nullptr) {
        engine::Log::Write("VehicleAdView", "LoadPurchasedData > no saved car " +
                                                std::to_string(savedVehicleDataIndex) +
                                                "; the card stays empty");
        return;
    }
    vehicleRegistryIndex = record->vehicleRegistryIndex;
    ShowTexts(entry->manufacturerName, entry->vehicleName, entry->modelYear, record->salePrice);

    // The parts are joined with no separator: maker "Foo", model "Bar" and ad index 3 give the
    // folder "FooBar3" and the picture "FooBar_0.png". The ad index is what tells apart two ads
    // for the same model.
    const std::string folderName =
        entry->manufacturerName + entry->vehicleName + std::to_string(record->onlineAdIndex);
    const std::string fileName = entry->manufacturerName + entry->vehicleName + "_0.png";
    const auto* data = GetWorldRef().GetService<engine::DataFolder>();
    // Without the data folder service the path is relative to the working directory.
    const std::filesystem::path folder =
        data != nullptr ? data->Root() / folderName : std::filesystem::path(folderName);
    // Kept for DeleteAd, which removes this folder. It is set before the picture is looked for, so
    // an ad with no thumbnail still has its folder removed.
    _folderPath = folder.string();
    const std::string path = (folder / fileName).string();
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing. A missing file
    // brings up the sample picture, while a file that is there but does not load leaves the
    // picture as it was.
    if (std::filesystem::is_regular_file(folder / fileName, ec)) {
        engine::PictureLoader thumbnail({folder});
        std::string error;
        if (std::optional<engine::Sprite> picture = thumbnail.Find(fileName, &error)) {
            SetPicture(*picture);
        } else {
            engine::Log::Write("VehicleAdView", "Failed to load thumbnail from: " + path);
        }
    } else {
        engine::Log::Write("VehicleAdView", "Image " + path + " not found in Resources folder");
        ShowSamplePicture();
    }
    if (engine::UIButton* button = _deleteButton.Get()) button->GetObject().SetActive(true);
    SetShown(_liveObject, true);
}

void VehicleAdView::ShowCarDetail() {
    // A sold-out or locked card ignores the tap entirely, without even the click sound.
    if (soldOut || locked) return;
    SFXHandler_Gameplay::PlayClick();
    // An own ad opens in the editor instead of the detail page, and the return keeps it from
    // advancing the tutorial's meeting step below.
    if (CardKind() == Kind::OwnAd) {
        if (GamePlayManager* game = GamePlayManager::Instance())
            game->selectedVehicleForOnlineAd = savedVehicleDataIndex;
        if (OnlinePortalView* view = browser.Get()) view->OpenOwnAd(*this);
        return;
    }
    if (OnlinePortalView* view = browser.Get()) view->ShowCarDetail(*this);
    OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    // The tutorial moves on only if it is waiting for this very step; at other times opening a
    // card does not touch it.
    if (tutorial != nullptr && tutorial->IsStepInProgress("scheduleMeeting_InProgress"))
        tutorial->Continue(true);
}

void VehicleAdView::DeleteAdButtonClicked() {
    SFXHandler_Gameplay::PlayClick();
    // Nothing is deleted yet: the callback set by UserAdsView asks for confirmation, and DeleteAd
    // runs after that. Without a callback the button only clicks.
    if (showDeleteAdAlert) showDeleteAdAlert(*this);
}

// Removes the ad's picture folder, then takes the car off sale, then destroys the card. A folder
// that cannot be removed is logged and does not stop the rest; the result tells only whether the
// saved record was changed.
bool VehicleAdView::DeleteAd() {
    std::error_code ec;
    // _folderPath is empty until LoadPurchasedData has found its record, and then there is no
    // folder to remove.
    if (!_folderPath.empty() && std::filesystem::exists(_folderPath, ec)) {
        std::filesystem::remove_all(_folderPath, ec);
        if (ec)
            engine::Log::Write("VehicleAdView",
                               "DeleteAd > " + _folderPath + " not deleted: " + ec.message());
    }
    SavedDataHandler* saved = SavedDataHandler::Instance;
    const bool removed = saved != nullptr && saved->RemoveVehicleFromSale(savedVehicleDataIndex);
    if (!removed)
        engine::Log::Write("VehicleAdView", "DeleteAd > saved car " + std::to_string(savedVehicleDataIndex) +
                                                " was not taken off sale");
    // The card goes even when the record was not changed, so callers should not use it after this
    // call.
    GetWorldRef().Destroy(&GetObject());
    return removed;
}
