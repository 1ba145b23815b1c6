// The marketplace browser's layout shell in the game's scene: the cards it makes, the sections a
// second later, the grids' columns and heights, the post-ad caption and the meeting cards moving
// between its two lists.

#include "ComputerTestSupport.h"

#include <algorithm>
#include <set>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace computertest {
namespace {

// Every card of the browser is in exactly one of its lists.
void ExpectEachCardOnce(const OnlinePortalView& view, int expected) {
    // One set serves both lists, so a card repeated within a list and a card present in both are
    // caught alike. Copies in the cheap and featured grids are cards of their own and add to the
    // expected total.
    std::set<const VehicleAdView*> seen;
    int total = 0;
    for (const auto* list : {&view.ScheduledVehicleAds(), &view.OtherVehicleAds()}) {
        for (const engine::Ref<VehicleAdView>& card : *list) {
            // A failed assertion leaves only this helper, so the calling test goes on after it.
            ASSERT_NE(card.Get(), nullptr);
            EXPECT_TRUE(seen.insert(card.Get()).second) << "a card is twice in the lists";
            ++total;
        }
    }
    EXPECT_EQ(total, expected);
}

int OnlineCars(const engine::World& world) {
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(world);
    int n = 0;
    for (int i = 0; i < catalogue.Count(); ++i)
        n += catalogue.Get(i)->vehicleSubclass == VehicleSubclass::Online;
    return n;
}

TEST_F(ComputerInTheGame, OpenedBrowserFillsItsSectionsOneSecondLater) {
    OpenWithTab();
    OnlinePortalView* view = refs->onlinePortalView.Get();
    ASSERT_NE(view, nullptr);
    const int listings = OnlineCars(World());
    // The two upper sections take three cars each, so the test needs at least six online cars in
    // the catalogue.
    ASSERT_GE(listings, 6);
    // The full list is there as soon as the browser opens, while the cheap and featured grids stay
    // empty behind the loading sign until the sections are sorted.
    EXPECT_EQ(Cards(view->_allAvailableVehicles.Get()), listings);
    EXPECT_EQ(Cards(view->_cheapVehicles.Get()), 0);
    EXPECT_TRUE(view->_loading->IsActiveSelf());
    EXPECT_FALSE(view->SectionsSorted());

    // Just past the one-second delay, so the sorting has run without the test depending on the
    // exact frame.
    Run("wait 1.1");
    ASSERT_TRUE(view->SectionsSorted());
    EXPECT_FALSE(view->_loading->IsActiveSelf());
    EXPECT_EQ(Cards(view->_cheapVehicles.Get()), 3);
    EXPECT_EQ(Cards(view->_featuredVehicles.Get()), 3);
    EXPECT_TRUE(view->_cheapVehicles->GetObject().IsActiveSelf());
    // Sorting adds three cheap and three featured copies next to the original cards, and the
    // browser's lists hold those six as well.
    ExpectEachCardOnce(*view, listings + 6);
    // The grids stack cheap, featured, all in a column taller than the panel, so it scrolls.
    Run("frames 1");
    auto top = [](const engine::GridLayoutGroup* grid) {
        return grid->GetObject().GetComponent<engine::UIRect>()->Rect().min.y;
    };
    // A smaller y is higher on the screen, so the order of the tops is the order of the stacked
    // grids.
    EXPECT_LT(top(view->_cheapVehicles.Get()), top(view->_featuredVehicles.Get()));
    EXPECT_LT(top(view->_featuredVehicles.Get()), top(view->_allAvailableVehicles.Get()));
    const float content = view->_allVehicleAdsScroll->Content()->LocalRect().Height();
    EXPECT_GT(content, view->_allVehicleAds->GetComponent<engine::UIRect>()->LocalRect().Height());
    // A copy looks like its card: same car, price and picture.
    const auto* copy = view->_cheapVehicles->GetObject().Child(1)->GetComponent<VehicleAdView>();
    // The first card is child 1 because the grid's title is child 0.
    ASSERT_NE(copy, nullptr);
    const auto& all = view->OtherVehicleAds();
    // The list also contains the copies, so the copy itself has to be ruled out; otherwise the
    // search could find it and compare it with itself.
    const auto original = std::find_if(all.begin(), all.end(), [copy](const engine::Ref<VehicleAdView>& c) {
        return c.Get() != copy && c->vehicleRegistryIndex == copy->vehicleRegistryIndex;
    });
    ASSERT_NE(original, all.end());
    EXPECT_EQ((*original)->initialPrice, copy->initialPrice);
    ASSERT_TRUE(copy->_img_vehicle->GetSprite().has_value());
    EXPECT_EQ((*original)->_img_vehicle->GetSprite()->texture, copy->_img_vehicle->GetSprite()->texture);
}

// The browser shows the marketplace's own draw: a scheduled meeting's car comes first, as a meeting
// card, and is not listed again among the cars on offer.
TEST_F(ComputerInTheGame, BrowserShowsTheMarketplacesMeetingsFirstAndItsDrawOfTheRest) {
    nlohmann::json scheduled;
    for (int listing = 0; listing < 4; ++listing) {  // at most two are sold out
        // A sold-out listing refuses the meeting, so the loop goes on to the next until one is
        // accepted; the last reply is kept for the failure message.
        scheduled = Run("meeting schedule " + std::to_string(listing));
        if (scheduled["ok"].get<bool>()) break;
    }
    ASSERT_TRUE(scheduled["ok"].get<bool>()) << scheduled.dump();
    const int met = scheduled["listing"]["vehicleRegistryIndex"].get<int>();
    Run("wait 4.5");
    ASSERT_EQ(OnlinePortalManager::Instance()->ScheduledMeetings().size(), 1u);
    OpenWithTab();
    OnlinePortalView* view = refs->onlinePortalView.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ScheduledVehicleAds().size(), 1u);
    EXPECT_EQ(view->ScheduledVehicleAds()[0]->vehicleRegistryIndex, met);
    const engine::SceneObject& grid = view->_allAvailableVehicles->GetObject();
    const VehicleAdView* firstCard = nullptr;
    // Children without a card component, such as the title, are passed over, so this finds the
    // first real card wherever the title stands.
    for (std::size_t i = 0; i < grid.ChildCount() && firstCard == nullptr; ++i)
        firstCard = grid.Child(i)->GetComponent<VehicleAdView>();
    EXPECT_EQ(firstCard, view->ScheduledVehicleAds()[0].Get()) << "the meeting card comes first";
    // The met car is shown by its meeting card only, which leaves one listing fewer than the
    // catalogue has online cars.
    const int listings = OnlineCars(World()) - 1;
    EXPECT_EQ(static_cast<int>(view->OtherVehicleAds().size()), listings);
    for (const engine::Ref<VehicleAdView>& card : view->OtherVehicleAds())
        EXPECT_NE(card->vehicleRegistryIndex, met) << "the met car is not on offer";
    Run("wait 1.1");
    EXPECT_EQ(Cards(view->_cheapVehicles.Get()), 3);
    // Three copies in each section are expected here too: the meeting card takes nothing away from
    // the cheap and featured picks.
    EXPECT_EQ(Cards(view->_featuredVehicles.Get()), 3);
}

struct SectionCase {
    const char* name;
    // Picks are positions in the list of listings, the cheap ones first and then the featured
    // ones.
    OnlinePortalView::Sections sections;
    int cheap;  // cards, or -1: the grid is hidden
    int featured;
};

TEST_F(ComputerInTheGame, GridWithoutCardsIsHiddenAndPicksOutsideTheListAreSkipped) {
    const std::vector<VehicleAdView::Listing> listings = {ListingOf(1, 6800), ListingOf(4, 17500),
                                                          ListingOf(7, 28500), ListingOf(13, 82000)};
    // With four listings the valid positions are 0 to 3, so -1, 4 and 9 are all dropped. That
    // leaves the cheap grid without cards, and it is hidden as if nothing had been picked, while
    // the valid featured pick 2 still gets its card.
    const SectionCase cases[] = {
        {"no picks", {}, -1, -1},
        {"cheap only", {{0, 1, 2}, {}}, 3, -1},
        {"both", {{0, 1, 2}, {3}}, 3, 1},
        {"picks outside the list", {{-1, 4, 9}, {2}}, -1, 1},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlinePortalView* view = MakeBrowser(ListingsSource(listings, c.sections));
        ASSERT_NE(view, nullptr);
        Run("wait 1.1");
        ASSERT_TRUE(view->SectionsSorted());
        // Maps a hidden grid to -1, so that being hidden and being shown with no cards remain
        // different results.
        auto grid = [](engine::GridLayoutGroup* g) { return g->GetObject().IsActiveSelf() ? Cards(g) : -1; };
        EXPECT_EQ(grid(view->_cheapVehicles.Get()), c.cheap);
        EXPECT_EQ(grid(view->_featuredVehicles.Get()), c.featured);
        EXPECT_EQ(Cards(view->_allAvailableVehicles.Get()), 4);
        // Turns the -1 of a hidden grid back into zero cards before adding up: with both sections
        // filled the total is 4 + 3 + 1 = 8.
        ExpectEachCardOnce(*view, 4 + std::max(c.cheap, 0) + std::max(c.featured, 0));
        // Destruction takes effect at the end of the frame, so one frame is run to have this
        // browser gone before the next case builds its own.
        World().Destroy(&view->GetObject());
        Run("frames 1");
    }
}

struct ColumnCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    int count;
    float width;
    int children;  // cards plus the grid's title
    int columns;
};

// At width 1380 the sum is 1350 / 450 = 3 columns; at 1379 it is 1349 / 450, which rounds down to
// 2. Widths of 300 and 0 give less than one column and are raised to 1. With fixed rows the title
// counts as a child: five children over two rows round up to 3 columns, where the four cards alone
// would give 2.
TEST_F(ComputerInTheGame, ColumnCountFollowsTheConstraintOrTheWidthAndIsAtLeastOne) {
    using Constraint = engine::GridLayoutGroup::Constraint;
    // Cells 420 wide, 30 apart, 30 margins on either side: (w - 60 + 30) / 450 columns.
    const ColumnCase cases[] = {
        {"fixed columns", Constraint::FixedColumnCount, 2, 1380, 5, 2},
        {"fixed rows: children over the rows", Constraint::FixedRowCount, 2, 1380, 5, 3},
        {"fixed rows, one child", Constraint::FixedRowCount, 2, 1380, 1, 1},
        {"three fit", Constraint::Flexible, 1, 1380, 5, 3},
        {"just under three", Constraint::Flexible, 1, 1379, 5, 2},
        {"narrower than one cell", Constraint::Flexible, 1, 300, 5, 1},
        {"no width", Constraint::Flexible, 1, 0, 5, 1},
    };
    engine::SceneObject* canvas = Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* object = World().CreateObject("Grid", canvas);
        object->AddComponent<engine::UIRect>()->Place({0, 0}, {0, 0}, {c.width, 400});
        auto* grid = object->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({420, 360});
        grid->SetSpacing({30, 30});
        grid->SetPadding({30, 30, 70, 20});
        grid->SetConstraint(c.constraint, c.count);
        for (int i = 0; i < c.children; ++i)
            World().CreateObject("Cell", object)->AddComponent<engine::UIRect>();
        EXPECT_EQ(OnlinePortalView::GetColumnCount(*grid), c.columns);
        World().Destroy(object);
    }
    // The grids destroyed in the loop are deleted when this frame ends, which leaves the canvas
    // clean.
    Run("frames 1");
}

TEST_F(ComputerInTheGame, GridHeightsFollowTheirCards) {
    std::vector<VehicleAdView::Listing> listings;
    for (int i = 0; i < 7; ++i) listings.push_back(ListingOf(1, 1000 + i));
    // The cheap section gets four picks, one more than fits in a row of three, so its height must
    // allow for a second row.
    OnlinePortalView* view = MakeBrowser(ListingsSource(listings, {{0, 1, 2, 3}, {}}));
    ASSERT_NE(view, nullptr);
    Run("wait 1.1");
    auto height = [](const engine::GridLayoutGroup* grid) {
        return grid->GetObject().GetComponent<engine::UIRect>()->LocalRect().Height();
    };
    const engine::GridLayoutGroup& all = *view->_allAvailableVehicles;
    // The row counts below hold only for three columns, so the test stops here if the layout
    // differs.
    ASSERT_EQ(OnlinePortalView::GetColumnCount(all), 3);
    const glm::vec2 cell = all.CellSize();
    const float spacing = all.Spacing().y;
    const float margins = all.Padding().top + all.Padding().bottom;
    // Seven cards in three columns: three rows; four cheap copies: two rows.
    EXPECT_FLOAT_EQ(height(&all), 3 * cell.y + 2 * spacing + margins);
    EXPECT_FLOAT_EQ(height(view->_cheapVehicles.Get()), 2 * cell.y + 1 * spacing + margins);
    // With no cards only the margins remain; the spacing must not be counted as minus one gap.
    EXPECT_FLOAT_EQ(OnlinePortalView::GridHeight(all, 0), margins);
    // The second argument counts cards, not rows: three cards fill one row of three columns, so
    // there is one cell height and no spacing.
    EXPECT_FLOAT_EQ(OnlinePortalView::GridHeight(all, 3), cell.y + margins);
    // A card being destroyed no longer counts, before the end of the frame deletes it.
    World().Destroy(all.GetObject().Child(all.GetObject().ChildCount() - 1));
    // Six cards fill two rows exactly. Counting either the title or the card being destroyed would
    // make seven and give a third row, so this step shows that both are left out.
    view->RefresGridLayouthHeight();
    EXPECT_FLOAT_EQ(height(&all), 2 * cell.y + 1 * spacing + margins) << "six cards: two rows";
}

TEST_F(ComputerInTheGame, PostAdCaptionSaysManageAdsOnceAnAdIsLive) {
    OnlinePortalView* view = MakeBrowser({});
    ASSERT_NE(view, nullptr);
    Run("frames 1");
    EXPECT_EQ(view->_txt_postAdButtonTitle->Text(), "Post Ad");
    Run("wait 2");
    ASSERT_TRUE(Run("testpanel car 1")["ok"].get<bool>());
    ASSERT_TRUE(Run("onsale 0 9000")["ok"].get<bool>());
    // The ad went live after the browser was built. The panel is shown again and the caption is
    // read at once, with no frame in between, so this call itself must have brought it up to date.
    view->ShowAllVehicleAdsPanel();
    EXPECT_EQ(view->_txt_postAdButtonTitle->Text(), "Manage Ads");
}

TEST_F(ComputerInTheGame, ScheduledCardAndItsCopyJoinTheMeetingsAndExpireBackToListings) {
    int meetings = 0;
    int minutes = 20;
    OnlinePortalView::Source source =
        ListingsSource({ListingOf(1, 6800), ListingOf(4, 17500), ListingOf(7, 28500)}, {{0, 1, 2}, {}});
    // The callbacks read these locals by reference, so the test changes the meeting count and the
    // minutes left simply by assigning to them. They must not be called once the test body has
    // returned.
    source.meetingCount = [&meetings] { return meetings; };
    source.remainingTime = [&minutes](int) { return minutes; };
    OnlinePortalView* view = MakeBrowser(source);
    ASSERT_NE(view, nullptr);
    Run("wait 1.1");
    // Three listings and their three cheap copies.
    ASSERT_EQ(view->OtherVehicleAds().size(), 6u);

    VehicleAdView* card = view->OtherVehicleAds()[1].Get();  // catalogue entry 4 in the "all" grid
    ASSERT_EQ(card->vehicleRegistryIndex, 4);
    // The count of meetings is still 0, so there is no entry the card could point to, and the call
    // must leave both lists as they were.
    view->NewMeetingScheduled(*card);
    EXPECT_EQ(card->scheduledMeetingIndex, -1) << "no entry in the meeting list: it stays a listing";
    ExpectEachCardOnce(*view, 6);
    EXPECT_TRUE(view->ScheduledVehicleAds().empty());

    meetings = 1;
    view->NewMeetingScheduled(*card);
    // The copy follows because it shows the same catalogue entry, 4. Both cards refer to the same
    // meeting, index 0 with a count of one, and moving them leaves the total at six.
    ASSERT_EQ(view->ScheduledVehicleAds().size(), 2u) << "the card and its cheap copy";
    ExpectEachCardOnce(*view, 6);
    for (const engine::Ref<VehicleAdView>& scheduled : view->ScheduledVehicleAds()) {
        EXPECT_EQ(scheduled->vehicleRegistryIndex, 4);
        EXPECT_EQ(scheduled->scheduledMeetingIndex, 0);
        EXPECT_TRUE(scheduled->_img_infoTitle->GetObject().IsActiveSelf());
        EXPECT_EQ(scheduled->_txt_infoTitle->Text(), "Expires in 20 mins");
    }
    EXPECT_EQ(card->GetObject().Parent()->Child(0), &card->GetObject()) << "first in its grid";

    minutes = 0;
    // Longer than the ten seconds between two readings of the remaining time, so each meeting card
    // reads the 0 and turns back into a listing.
    Run("wait 10.2");
    EXPECT_TRUE(view->ScheduledVehicleAds().empty());
    ExpectEachCardOnce(*view, 6);
    EXPECT_EQ(card->scheduledMeetingIndex, -1);
    EXPECT_FALSE(card->_img_infoTitle->GetObject().IsActiveSelf());
}

TEST_F(ComputerInTheGame, SimpleAlertCoversTheComputerHalfASecondLaterAndGoesBackWhenClosed) {
    OpenWithTab();
    ComputerView* computer = refs->computerView.Get();
    OnlinePortalView* view = refs->onlinePortalView.Get();
    ASSERT_NE(computer, nullptr);
    ASSERT_NE(view, nullptr);
    engine::SceneObject* alert = view->_simpleAlert_object.Get();
    ASSERT_NE(alert, nullptr);
    // Remembers the alert's own parent before it is moved, to check later that closing puts it
    // back there.
    engine::SceneObject* home = alert->Parent();

    view->ShowSimpleAlert("Only one car at a time", -1);
    // The move to the computer and the message are immediate; only the showing is delayed. It is
    // still hidden after 0.3 s and visible after 0.6 s, on either side of the half second.
    EXPECT_EQ(alert->Parent(), &computer->GetObject());
    EXPECT_EQ(view->_txt_simpleAlert_message->Text(), "Only one car at a time");
    Run("wait 0.3");
    EXPECT_FALSE(alert->IsActiveSelf());
    Run("wait 0.3");
    ASSERT_TRUE(alert->IsActiveInHierarchy());
    // The new parent's size reaches the alert through a layout pass, so a frame has to run before
    // the rectangles are compared.
    Run("frames 1");
    const auto* rect = alert->GetComponent<engine::UIRect>();
    const auto* whole = computer->GetObject().GetComponent<engine::UIRect>();
    EXPECT_EQ(rect->Rect().min, whole->Rect().min);
    EXPECT_EQ(rect->Rect().max, whole->Rect().max);

    view->CloseSimpleAlertPanel();
    EXPECT_EQ(alert->Parent(), home);
    EXPECT_FALSE(alert->IsActiveSelf());
}

TEST_F(ComputerInTheGame, ShownAgainWithRefreshTheBrowserHidesMeetingCardsThatEnded) {
    std::vector<int> remaining = {12, 5};
    OnlinePortalView::Source source;
    source.liveMeetings = [] { return std::vector<int>{0, 1}; };
    source.meetingRecord = [](int meeting) -> std::optional<VehicleAdView::Listing> {
        return ListingOf(meeting == 0 ? 1 : 4, 9000);
    };
    // Any index outside the two meetings answers -1, so the vector is not read out of range.
    source.remainingTime = [&remaining](int meeting) {
        return meeting >= 0 && meeting < 2 ? remaining[static_cast<std::size_t>(meeting)] : -1;
    };
    OnlinePortalView* view = MakeBrowser(source);
    ASSERT_NE(view, nullptr);
    Run("frames 2");
    ASSERT_EQ(view->ScheduledVehicleAds().size(), 2u);
    engine::SceneObject& all = view->_allAvailableVehicles->GetObject();
    EXPECT_EQ(all.Child(1), &view->ScheduledVehicleAds()[0]->GetObject()) << "meeting cards come first";
    EXPECT_TRUE(view->OtherVehicleAds().empty());

    // The flag is set while the browser is still shown, because the check for ended meetings
    // happens when it is shown again.
    view->refreshVehicleAds = true;
    view->GetObject().SetActive(false);
    // The meeting ends while the browser is hidden. No time passes before the checks, so it is the
    // showing itself, and not a card's countdown, that has to notice it.
    remaining[1] = 0;
    view->GetObject().SetActive(true);
    EXPECT_TRUE(view->ScheduledVehicleAds()[0]->GetObject().IsActiveSelf());
    // The ended card is only hidden: it keeps its place in the scheduled list, so index 1 is still
    // valid here.
    EXPECT_FALSE(view->ScheduledVehicleAds()[1]->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace computertest
