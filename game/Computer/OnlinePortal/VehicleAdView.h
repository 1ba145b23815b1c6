#pragma once
// VehicleAdView: one card of the marketplace browser. A card is one of three kinds, fixed when
// it starts: an own ad (savedVehicleDataIndex >= 0: name, year and asking price of the saved
// car, its first photo as the thumbnail, delete button and live mark), a meeting card
// (scheduledMeetingIndex >= 0: the meeting's car with an expiry banner counting down every
// 10 s) or a listing card (neither; filled by Fill right after it is made).
//
// Pictures are the car's render 2 through the panel loader ("{root}/{Make}_{Model}/{Make}_
// {Model}2", else the "Sample" render); when both are missing the card keeps the template's
// picture. The picture and its shadow always show the same picture.
//
// The browser owns the data: it hands a card a listing's fields (Fill), a meeting's record
// (meetingRecord) and the minutes a meeting has left (remainingTime).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "General/SavedVehicleData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
struct Sprite;
class UIButton;
class UIText;
}  // namespace engine
class OnlinePortalView;

// The fields of one listing (or of a meeting's car), as the marketplace draws them.
struct AdListing {
    int vehicleRegistryIndex = -1;
    int initialPrice = 0;
    int bestPrice = 0;
    int retailPrice = 0;
    int coinAmount = 2;
    int dirtyValue = 0;
    std::vector<VehiclePartIntegrity> vehiclePartsIntegrity;
    bool vehicleInspected = false;
    bool soldOut = false;
    bool locked = false;
};

// The card's listing fields are its AdListing base.
class VehicleAdView : public engine::Component, public AdListing {
public:
    static constexpr int kCardPicture = 2;
    static constexpr float kCountdownSeconds = 10.0f;
    static constexpr float kShadowAlpha = 0.35f;

    enum class Kind { Listing, Meeting, OwnAd };

    using Listing = AdListing;

    int scheduledMeetingIndex = -1;
    int savedVehicleDataIndex = -1;
    bool _isVehicleDamaged = false;

    // Display
    engine::Ref<engine::Image> _img_vehicle;
    engine::Ref<engine::Image> _img_vehicleShadow;
    engine::Ref<engine::UIText> _txt_vehicleName;
    engine::Ref<engine::UIText> _txt_modelYear;
    engine::Ref<engine::UIText> _txt_price;
    engine::Ref<engine::UIButton> _deleteButton;
    engine::Ref<engine::SceneObject> _liveObject;
    engine::Ref<engine::SceneObject> _soldOutObject;
    engine::Ref<engine::Image> _img_infoTitle;
    engine::Ref<engine::UIText> _txt_infoTitle;
    bool _refreshCard = false;
    std::string _folderPath;

    // The browser the card belongs to (set when the browser makes it).
    engine::Ref<OnlinePortalView> browser;
    // A meeting's car by meeting index (none for a blank or unknown entry); its best and retail
    // prices are taken from the catalogue.
    std::function<std::optional<Listing>(int meetingIndex)> meetingRecord;
    // Minutes a meeting has left; 0 or less is over.
    std::function<int(int meetingIndex)> remainingTime;
    // The own ad's delete button (the player's-ads panel asks for confirmation).
    std::function<void(VehicleAdView& card)> showDeleteAdAlert;

    Kind CardKind() const;
    // The listing fields now on the card.
    Listing Fields() const;

    // A listing card: takes the listing's fields and shows name, year, price, picture and the
    // sold-out mark.
    void Fill(const Listing& listing);
    void LoadScheduledMeetingCarData();
    void LoadPurchasedData();
    // The card's tap: nothing when sold out or locked, else the browser's detail for it.
    void ShowCarDetail();
    void MeetingScheduledForThisCar();
    void MeetingTimeExpired();
    void UpdateTimeText(int remainingMinutes);
    void DeleteAdButtonClicked();
    // An own ad: its photo folder deleted, the saved car taken off sale by its index (placed or
    // not), the card destroyed. False when the garage file did not take the car off sale.
    bool DeleteAd();
    // Shows render k of catalogue entry `vehicleRegistryIndex` on the picture and its shadow.
    void ShowCarPicture(int k = kCardPicture);
    // What the countdown shows: "Expires in {0:00} mins".
    static std::string ExpiryText(int remainingMinutes);

    std::string_view TypeName() const override { return "VehicleAdView"; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine RemainingTimeCountdown();
    void StartCountdown();
    void ShowTexts(const std::string& make, const std::string& model, int modelYear, int price);
    void SetPicture(const engine::Sprite& picture);
    void ShowSamplePicture();
};
