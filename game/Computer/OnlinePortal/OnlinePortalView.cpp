/*
 * Builds the listing cards of the marketplace browser and keeps them in step with meetings,
 * inspections and the tutorial. Start runs LoadVehicles, which fills the "all" grid from `source`
 * and starts two routines: an early resize of the grids and, later, the sorting that copies picked
 * cards into the cheap and featured grids. A copy is a card of its own, so a change to one car has
 * to be passed on to its twin; NewMeetingScheduled and CarWasInspected do that by catalogue index.
 * The card lists hold refs that can go empty, so loops test a ref before using its card.
 */
#include "Computer/OnlinePortal/OnlinePortalView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "Computer/ComputerView.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Player_User/PlayerHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

void ContinueTutorial(bool releaseObjects) {
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) tutorial->Continue(releaseObjects);
}

// Compares the cards themselves, so a ref whose card is gone matches nothing and stays in the
// list. Removing a card that is not listed changes nothing.
void Remove(std::vector<engine::Ref<VehicleAdView>>& list, const VehicleAdView& card) {
    std::erase_if(list, [&card](const engine::Ref<VehicleAdView>& ref) { return ref.Get() == &card; });
}

bool Contains(const std::vector<engine::Ref<VehicleAdView>>& list, const VehicleAdView& card) {
    return std::any_of(list.begin(), list.end(),
                       [&card](const engine::Ref<VehicleAdView>& ref) { return ref.Get() == &card; });
}

}  // namespace

// listingsLoaded_ is false until LoadVehicles has run, so an enable before that starts no sorting
// here.
void OnlinePortalView::OnEnable() {
    if (ReferenceManager* refs = ReferenceManager::Instance()) refs->onlinePortalView = this;
    // The detail's CancelMeeting sets this flag, so that cards whose meeting is over are hidden
    // when the browser is next enabled.
    if (refreshVehicleAds) RefreshScheduledCarAds();
    RefreshPostAdButtonTitle();
    // Hidden before its sections were sorted (the photo studio hides the whole interface): a
    // disable stops routines, so the sorting starts again and the loading mark goes.
    if (listingsLoaded_ && !sectionsSorted_ && !IsRoutineRunning("SortCarsInCheapAndFeaturedCategory"))
        StartRoutine(SortCarsInCheapAndFeaturedCategory(), "SortCarsInCheapAndFeaturedCategory");
}

void OnlinePortalView::OnDestroy() {
    ReferenceManager* refs = ReferenceManager::Instance();
    // Another browser may have registered itself since; the end of this one must not clear that
    // entry.
    if (refs != nullptr && refs->onlinePortalView.Get() == this) refs->onlinePortalView = nullptr;
}

void OnlinePortalView::Start() {
    // Taken before a message can be shown: ShowSimpleAlert moves the panel under the computer, and
    // CloseSimpleAlertPanel needs to know where it came from.
    if (engine::SceneObject* alert = _simpleAlert_object.Get()) simpleAlertHome_ = alert->Parent();
    // Has to come before ShowUserPostedAds below: loading turns the listings panel on and that
    // call turns it off, so the other order would leave both panels showing.
    LoadVehicles();
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    const GamePlayManager* game = GamePlayManager::Instance();
    if (player != nullptr && player->GetVehicle() != nullptr && game != nullptr &&
        game->openPutOnSalePanelDirectly)
        ShowUserPostedAds(false);
    // Both steps have a second continuation in the sorting routine, when the card or button to
    // highlight is in place.
    if (OnBoardingHandler::StepRunning("scheduleMeeting_InProgress") ||
        OnBoardingHandler::StepRunning("markFirstVehicleForSale_InProgress"))
        ContinueTutorial(false);
}

// Makes an active card from the template under `grid` and hands it the functions for looking up
// its meeting. Null when the template can't be made or has no VehicleAdView; the useless object is
// then destroyed so that FitGridHeight does not count it as a card.
VehicleAdView* OnlinePortalView::MakeCard(engine::GridLayoutGroup& grid) {
    engine::SceneObject* object = GetWorldRef().Instantiate(_vehicleAdView_sample, &grid.GetObject());
    VehicleAdView* card = object != nullptr ? object->GetComponent<VehicleAdView>() : nullptr;
    if (card == nullptr) {
        engine::Log::Write("OnlinePortalView",
                           "no card template \"" + _vehicleAdView_sample + "\"; no card made");
        if (object != nullptr) GetWorldRef().Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    card->browser = this;
    card->meetingRecord = source.meetingRecord;
    card->remainingTime = source.remainingTime;
    return card;
}

void OnlinePortalView::LoadVehicles() {
    if (engine::SceneObject* panel = _allVehicleAds.Get()) panel->SetActive(true);
    if (engine::SceneObject* loading = _loading.Get()) loading->SetActive(true);
    engine::GridLayoutGroup* all = _allAvailableVehicles.Get();
    if (all == nullptr) {
        engine::Log::Write("OnlinePortalView", "LoadVehicles > no grid for the listings; nothing shown");
        return;
    }
    if (source.liveMeetings) {
        for (int meeting : source.liveMeetings()) {
            // A negative index on a card means a plain listing, so such an entry must not become a
            // meeting card.
            if (meeting < 0) continue;
            VehicleAdView* card = MakeCard(*all);
            // The next card would come from the same template and fail the same way, so the loop
            // stops after one log line.
            if (card == nullptr) break;
            card->scheduledMeetingIndex = meeting;  // it fills itself when it starts
            _scheduledVehicleAds.emplace_back(card);
        }
    }
    // Listings are added after the meetings so that the meeting cards come first among the grid's
    // children.
    if (source.drawListings) {
        for (const VehicleAdView::Listing& listing : source.drawListings()) {
            VehicleAdView* card = MakeCard(*all);
            if (card == nullptr) break;
            card->Fill(listing);
            _otherVehicleAds.emplace_back(card);
        }
    }
    // Set before the sorting has run: if a disable stops that routine, OnEnable finds the listings
    // loaded but unsorted and starts it again.
    listingsLoaded_ = true;
    StartRoutine(RefreshGridsLater(), "RefreshGridsLater");
    StartRoutine(SortCarsInCheapAndFeaturedCategory(), "SortCarsInCheapAndFeaturedCategory");
}

// Gives the grids a first size for the cards LoadVehicles made; the sorting sizes them again once
// the copies are in.
engine::Routine OnlinePortalView::RefreshGridsLater() {
    co_await engine::Wait::Seconds(kGridRefreshDelay);
    RefresGridLayouthHeight();
}

// The copy joins _otherVehicleAds although it sits in a different grid, because the searches by
// catalogue index must find it. `firstCheap` marks the card the scheduling tutorial points at; for
// other cards, or outside that step, the work ends with the copy.
void OnlinePortalView::CopyInto(engine::GridLayoutGroup& grid, const VehicleAdView& card, bool firstCheap) {
    VehicleAdView* copy = MakeCard(grid);
    if (copy == nullptr) return;
    copy->Fill(card.Fields());
    _otherVehicleAds.emplace_back(copy);
    if (!firstCheap || !OnBoardingHandler::StepRunning("scheduleMeeting_InProgress")) return;
    // Locking the scroll keeps the highlighted card in place under the tutorial's mask.
    if (engine::ScrollView* scroll = _allVehicleAdsScroll.Get()) scroll->SetVertical(false);
    ContinueTutorial(true);
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) {
        engine::Image* picture = copy->_img_vehicle.Get();
        tutorial->SetMaskedObject(&copy->GetObject(), picture != nullptr ? &picture->GetObject() : nullptr);
    }
}

// Nothing after the wait suspends, so the copies are made in one go. A disable during the wait
// therefore leaves no half-filled grid, and the restart from OnEnable does not copy cards twice.
engine::Routine OnlinePortalView::SortCarsInCheapAndFeaturedCategory() {
    co_await engine::Wait::Seconds(kSectionsDelay);
    // The picks are made among the cards there are now, before any copy joins the list.
    std::vector<engine::Ref<VehicleAdView>> cards;
    // fields[i] describes cards[i]. Refs without a card are left out of both, so an index chosen
    // from `fields` can be used on `cards`.
    std::vector<VehicleAdView::Listing> fields;
    for (const engine::Ref<VehicleAdView>& ref : _otherVehicleAds) {
        if (const VehicleAdView* card = ref.Get()) {
            cards.push_back(ref);
            fields.push_back(card->Fields());
        }
    }
    const Sections sections = source.chooseSections ? source.chooseSections(fields) : Sections{};
    auto copyAll = [&](engine::GridLayoutGroup* grid, const std::vector<int>& picks, bool cheap) {
        if (grid == nullptr) return;
        // Stays true until a pick with a live card is copied. With five cards and the cheap picks
        // {7, 2}, 7 is skipped as out of range and card 2 becomes the tutorial's card.
        bool first = cheap;
        for (int index : picks) {
            if (index < 0 || index >= static_cast<int>(cards.size())) continue;
            if (const VehicleAdView* card = cards[static_cast<std::size_t>(index)].Get()) {
                CopyInto(*grid, *card, first);
                first = false;
            }
        }
    };
    copyAll(_cheapVehicles.Get(), sections.cheap, true);
    copyAll(_featuredVehicles.Get(), sections.featured, false);
    for (engine::GridLayoutGroup* grid :
         {_cheapVehicles.Get(), _featuredVehicles.Get(), _allAvailableVehicles.Get()}) {
        // The section title is one child, so a count of 1 means no cards, and the title would
        // stand alone.
        if (grid != nullptr && grid->GetObject().ChildCount() <= 1) grid->GetObject().SetActive(false);
    }
    RefresGridLayouthHeight();
    if (engine::SceneObject* loading = _loading.Get()) loading->SetActive(false);
    // From here on OnEnable leaves the sorting alone; running it again would add a second set of
    // copies.
    sectionsSorted_ = true;
    if (OnBoardingHandler::StepRunning("markFirstVehicleForSale_InProgress")) {
        ContinueTutorial(true);
        if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance())
            tutorial->SetMaskedObject(_postAd_rectForOnBoarding.Get(), nullptr);
    }
}

int OnlinePortalView::GetColumnCount(const engine::GridLayoutGroup& grid) {
    using Constraint = engine::GridLayoutGroup::Constraint;
    // Returned as set, so it has to be at least 1: GridHeight divides by the column count.
    if (grid.GetConstraint() == Constraint::FixedColumnCount) return grid.ConstraintCount();
    if (grid.GetConstraint() == Constraint::FixedRowCount) {
        const int children = static_cast<int>(grid.GetObject().ChildCount());
        // Rounds up: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
        return std::max(1, (children + grid.ConstraintCount() - 1) / grid.ConstraintCount());
    }
    const engine::UIRect* rect = grid.GetObject().GetComponent<engine::UIRect>();
    const float width = rect != nullptr ? rect->LocalRect().Width() : 0.0f;
    // A row of n cells has only n - 1 gaps, so one more spacing is added to pair each cell with a
    // gap. With width 960, margins of 10, cells of 300 and spacing 20 this is 960, and 960 / 320
    // gives 3 columns; without the extra 20, 940 / 320 would be cut to 2.
    const float free = width - grid.Padding().left - grid.Padding().right + grid.Spacing().x;
    const float cell = grid.CellSize().x + grid.Spacing().x;
    const int columns = cell > 0.0f ? static_cast<int>(std::floor(free / cell)) : 1;
    return std::max(1, columns);  // a grid narrower than one cell still lays out one column
}

// Seven cards in 3 columns take (7 + 2) / 3 = 3 rows; with cells 200 high, spacing 10 and margins
// of 5 that is 600 + 20 + 10 = 630. Without cards the gap count is held at 0, so only the margins
// remain.
float OnlinePortalView::GridHeight(const engine::GridLayoutGroup& grid, int cards) {
    const int columns = GetColumnCount(grid);
    const int rows = cards > 0 ? (cards + columns - 1) / columns : 0;
    return static_cast<float>(rows) * grid.CellSize().y +
           static_cast<float>(std::max(rows - 1, 0)) * grid.Spacing().y + grid.Padding().top +
           grid.Padding().bottom;
}

void OnlinePortalView::FitGridHeight(engine::GridLayoutGroup& grid) {
    engine::UIRect* rect = grid.GetObject().GetComponent<engine::UIRect>();
    if (rect == nullptr) return;
    const engine::SceneObject& content = grid.GetObject();
    int cards = 0;
    for (std::size_t i = 1; i < content.ChildCount(); ++i) {  // the first child is the grid's title
        const engine::SceneObject* child = content.Child(i);
        // An object queued for destruction is still a child, so it is passed over to leave no
        // empty room for it.
        if (child != nullptr && !child->IsDestroyQueued()) ++cards;
    }
    rect->SetSize({rect->LocalRect().Width(), GridHeight(grid, cards)});
}

void OnlinePortalView::RefresGridLayouthHeight() {
    for (engine::GridLayoutGroup* grid :
         {_cheapVehicles.Get(), _featuredVehicles.Get(), _allAvailableVehicles.Get()}) {
        if (grid != nullptr) FitGridHeight(*grid);
    }
}

// Only hides: the cards stay in the list with their meeting index. Without a remainingTime
// function the time reads -1, so the meeting cards are hidden too.
void OnlinePortalView::RefreshScheduledCarAds() {
    for (const engine::Ref<VehicleAdView>& ref : _scheduledVehicleAds) {
        VehicleAdView* card = ref.Get();
        if (card == nullptr) continue;
        const int minutes = source.remainingTime ? source.remainingTime(card->scheduledMeetingIndex) : -1;
        if (minutes <= 0) card->GetObject().SetActive(false);
    }
}

void OnlinePortalView::RefreshPostAdButtonTitle() {
    engine::UIText* title = _txt_postAdButtonTitle.Get();
    if (title == nullptr) return;
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    title->SetText(saved != nullptr && saved->Total_onlineAds() > 0 ? "Manage Ads" : "Post Ad");
}

void OnlinePortalView::ShowAllVehicleAdsPanel() {
    RefreshPostAdButtonTitle();
    if (engine::SceneObject* panel = _allVehicleAds.Get()) panel->SetActive(true);
}

void OnlinePortalView::ShowUserPostedAds(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    engine::SceneObject* ads = _userAdsView.Get();
    // Checked before the listings panel is turned off, so that a missing ads panel does not leave
    // the browser empty.
    if (ads == nullptr) {
        engine::Log::Write("OnlinePortalView",
                           "ShowUserPostedAds > no player's-ads panel yet; the listings stay");
        return;
    }
    if (engine::SceneObject* panel = _allVehicleAds.Get()) panel->SetActive(false);
    ads->SetActive(true);
}

void OnlinePortalView::ShowCarDetail(VehicleAdView& card) {
    if (!showListingDetail) {
        engine::Log::Write("OnlinePortalView", "ShowCarDetail > no listing detail yet; the listings stay");
        return;
    }
    showListingDetail(card);
    if (engine::SceneObject* panel = _allVehicleAds.Get()) panel->SetActive(false);
}

void OnlinePortalView::OpenOwnAd(VehicleAdView& card) {
    if (!openOwnAdEditor) {
        engine::Log::Write("OnlinePortalView", "OpenOwnAd > no ad editor yet; the listings stay");
        return;
    }
    openOwnAdEditor(card);
}

// Marks one card per call, the first of that car not yet marked. The detail marks its own card
// before calling, so the search passes it by and reaches the twin in the other grid.
void OnlinePortalView::CarWasInspected(int vehicleRegistryIndex) {
    for (const engine::Ref<VehicleAdView>& ref : _otherVehicleAds) {
        VehicleAdView* card = ref.Get();
        if (card != nullptr && card->vehicleRegistryIndex == vehicleRegistryIndex &&
            !card->vehicleInspected) {
            card->vehicleInspected = true;
            return;
        }
    }
}

void OnlinePortalView::NewMeetingScheduled(VehicleAdView& card) {
    // The newest meeting is the last entry: with 3 entries, blanks included, it is index 2. This
    // must therefore run before another meeting is added.
    const int meeting = source.meetingCount ? source.meetingCount() - 1 : -1;
    if (meeting < 0) {
        engine::Log::Write("OnlinePortalView",
                           "NewMeetingScheduled > the meeting list is empty; the card stays a listing");
        return;
    }
    // The index is set first, so the card already has its meeting when it is told of it. The card
    // then changes lists, and the Contains test keeps it from being entered twice.
    auto adopt = [this, meeting](VehicleAdView& c) {
        c.scheduledMeetingIndex = meeting;
        c.MeetingScheduledForThisCar();
        Remove(_otherVehicleAds, c);
        if (!Contains(_scheduledVehicleAds, c)) _scheduledVehicleAds.emplace_back(&c);
    };
    adopt(card);
    // The other copy of the same car (the cheap or featured grid's, or the one in "all").
    for (const engine::Ref<VehicleAdView>& ref : _otherVehicleAds) {
        VehicleAdView* other = ref.Get();
        if (other != nullptr && other != &card && other->vehicleRegistryIndex == card.vehicleRegistryIndex &&
            other->scheduledMeetingIndex < 0) {
            adopt(*other);
            // adopt has just erased an entry from the list being walked, so the loop must not take
            // another step.
            break;
        }
    }
}

// Undoes the list change of NewMeetingScheduled for this one card; a twin needs a call of its own.
void OnlinePortalView::MeetingCanceled(VehicleAdView& card) {
    Remove(_scheduledVehicleAds, card);
    if (!Contains(_otherVehicleAds, card)) _otherVehicleAds.emplace_back(&card);
}

void OnlinePortalView::ShowSimpleAlert(const std::string& message, int /*localizedIndex*/) {
    engine::SceneObject* alert = _simpleAlert_object.Get();
    if (alert == nullptr) {
        engine::Log::Write("OnlinePortalView", "ShowSimpleAlert > no message panel for \"" + message + "\"");
        return;
    }
    if (engine::UIText* text = _txt_simpleAlert_message.Get()) text->SetText(message);
    // Over the whole computer, not only the browser.
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (ComputerView* computer = refs != nullptr ? refs->computerView.Get() : nullptr)
        alert->SetParent(&computer->GetObject(), false);
    // Stretched after the move, because the area to fill is that of the new parent.
    if (engine::UIRect* rect = alert->GetComponent<engine::UIRect>()) rect->Stretch();
    // A second message within the delay restarts the wait, so the panel appears once, with the
    // newest text.
    StopRoutine("ShowSimpleAlertLater");
    StartRoutine(ShowSimpleAlertLater(), "ShowSimpleAlertLater");
}

engine::Routine OnlinePortalView::ShowSimpleAlertLater() {
    co_await engine::Wait::Seconds(kSimpleAlertDelay);
    if (engine::SceneObject* alert = _simpleAlert_object.Get()) alert->SetActive(true);
}

void OnlinePortalView::CloseSimpleAlertPanel() {
    SFXHandler_Gameplay::PlayClick();
    if (engine::SceneObject* alert = _simpleAlert_object.Get()) {
        // If the panel's first parent is gone, the browser itself takes it, so that it does not
        // stay under the computer.
        alert->SetParent(simpleAlertHome_.Get() != nullptr ? simpleAlertHome_.Get() : &GetObject(), false);
        alert->SetActive(false);
    }
    if (OnBoardingHandler::StepRunning("markFirstVehicleForSale_InProgress")) ContinueTutorial(true);
}
