#pragma once
// OnlinePortalView: the marketplace browser inside the computer panel. Its scrolling panel
// holds three grids — cheap, featured and all — each with one child of its own (the section's
// title) besides the cards. Opening it makes every card afresh: the cards of live meetings
// first in the "all" grid, then one card per listing; 0.1 s later the grids are sized to their
// cards, and 1 s after opening the cheap and featured grids get copies of the cards the
// marketplace picks for them (a grid left without cards is hidden) and the busy indicator goes.
//
// The browser shows what the marketplace gives it through `source` (meetings, listings,
// sections); the game scene fills it in one place when the panel is made. Every card made is
// in exactly one of the two lists: meeting cards, and all other cards (the copies included).
//
// While enabled it is the scene registry's onlinePortalView.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Computer/OnlinePortal/VehicleAdView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class GridLayoutGroup;
class ScrollView;
class UIText;
}  // namespace engine

class OnlinePortalView : public engine::Component {
public:
    static constexpr float kGridRefreshDelay = 0.1f;
    static constexpr float kSectionsDelay = 1.0f;
    static constexpr float kSimpleAlertDelay = 0.5f;

    // Which listings (indexes into the drawn list) the cheap and featured grids copy.
    struct Sections {
        std::vector<int> cheap;
        std::vector<int> featured;
    };
    // What the browser shows; every member may be empty (then it shows nothing of that kind).
    struct Source {
        // Indexes of the meeting list's entries that have a meeting point.
        std::function<std::vector<int>()> liveMeetings;
        // A meeting's car by meeting index (catalogue index, parts, asking price, inspected,
        // dirt; the card works out the other prices from the catalogue); none for a blank entry.
        std::function<std::optional<VehicleAdView::Listing>(int meetingIndex)> meetingRecord;
        // Minutes a meeting has left; 0 or less is over (a blank entry reads -1).
        std::function<int(int meetingIndex)> remainingTime;
        // How many entries the meeting list has (the newest is the last).
        std::function<int()> meetingCount;
        // A fresh draw of the listings, in the order they are shown.
        std::function<std::vector<VehicleAdView::Listing>()> drawListings;
        // The cheap and featured picks among the listing cards' fields.
        std::function<Sections(const std::vector<VehicleAdView::Listing>& listings)> chooseSections;
    };

    Source source;

    engine::Ref<engine::SceneObject> _allVehicleAds;  // the scrolling panel with the grids
    engine::Ref<engine::ScrollView> _allVehicleAdsScroll;
    engine::Ref<engine::GridLayoutGroup> _cheapVehicles;
    engine::Ref<engine::GridLayoutGroup> _featuredVehicles;
    engine::Ref<engine::GridLayoutGroup> _allAvailableVehicles;
    std::string _vehicleAdView_sample;  // template of every card
    engine::Ref<engine::SceneObject> _userAdsView;
    engine::Ref<engine::SceneObject> _onlinePortal_CarDetailView;
    engine::Ref<engine::UIText> _txt_postAdButtonTitle;
    engine::Ref<engine::SceneObject> _postAd_rectForOnBoarding;
    engine::Ref<engine::SceneObject> _simpleAlert_object;
    engine::Ref<engine::UIText> _txt_simpleAlert_message;
    engine::Ref<engine::SceneObject> _loading;
    bool refreshVehicleAds = false;

    // The listing detail and the player's ads; without them the grids stay (logged).
    std::function<void(VehicleAdView& card)> showListingDetail;
    std::function<void(VehicleAdView& card)> openOwnAdEditor;

    const std::vector<engine::Ref<VehicleAdView>>& ScheduledVehicleAds() const {
        return _scheduledVehicleAds;
    }
    const std::vector<engine::Ref<VehicleAdView>>& OtherVehicleAds() const { return _otherVehicleAds; }
    bool SectionsSorted() const { return sectionsSorted_; }

    void LoadVehicles();
    void RefresGridLayouthHeight();
    // Columns of a grid: its fixed count; for a fixed row count the children over the rows;
    // otherwise as many cells as its width takes, and at least one.
    static int GetColumnCount(const engine::GridLayoutGroup& grid);
    // Rows x cell height + spacing between rows + top and bottom margins, for `cards` cards.
    static float GridHeight(const engine::GridLayoutGroup& grid, int cards);
    // Sets the grid's height to GridHeight of its cards: the children after its title that are not
    // being destroyed. The browser's grids and the player's-ads list are fitted by it.
    static void FitGridHeight(engine::GridLayoutGroup& grid);
    void RefreshScheduledCarAds();
    void RefreshPostAdButtonTitle();
    void ShowAllVehicleAdsPanel();
    void ShowUserPostedAds(bool playClickSound);
    void ShowCarDetail(VehicleAdView& card);
    void OpenOwnAd(VehicleAdView& card);
    void CarWasInspected(int vehicleRegistryIndex);
    void NewMeetingScheduled(VehicleAdView& card);
    void MeetingCanceled(VehicleAdView& card);
    void ShowSimpleAlert(const std::string& message, int localizedIndex);
    void CloseSimpleAlertPanel();

    std::string_view TypeName() const override { return "OnlinePortalView"; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    VehicleAdView* MakeCard(engine::GridLayoutGroup& grid);
    engine::Routine SortCarsInCheapAndFeaturedCategory();
    engine::Routine RefreshGridsLater();
    engine::Routine ShowSimpleAlertLater();
    void CopyInto(engine::GridLayoutGroup& grid, const VehicleAdView& card, bool firstCheap);

    std::vector<engine::Ref<VehicleAdView>> _scheduledVehicleAds;
    std::vector<engine::Ref<VehicleAdView>> _otherVehicleAds;
    engine::Ref<engine::SceneObject> simpleAlertHome_;
    bool sectionsSorted_ = false;
    bool listingsLoaded_ = false;  // LoadVehicles ran
};
