#pragma once
// Support for the computer tests in the game's own scene (GameInProcess on a scratch folder, the
// tutorial marked done): the computer opened from the HUD's Tab button, and the browser made
// from its template with a source the test sets before the browser starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Computer/ComputerView.h"
#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "Scene/ComputerPanels.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace computertest {

// A listing of catalogue entry `index` at `price`.
inline VehicleAdView::Listing ListingOf(int index, int price, bool soldOut = false) {
    VehicleAdView::Listing listing;
    listing.vehicleRegistryIndex = index;
    listing.initialPrice = price;
    listing.retailPrice = price;
    listing.soldOut = soldOut;
    return listing;
}

class ComputerInTheGame : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<testsupport::GameInProcess>(dir.Path());
        game->UntilRunning();
        ASSERT_TRUE(Run("testpanel tutorial-done")["ok"].get<bool>());
        refs = ReferenceManager::Instance();
        ASSERT_NE(refs, nullptr);
    }

    nlohmann::json Run(const std::string& line) { return game->Run(line); }
    engine::World& World() { return game->World(); }
    engine::SceneObject* Find(const std::string& path) { return World().Find(path); }

    void OpenWithTab() {
        ASSERT_TRUE(Run("tap Tab")["ok"].get<bool>());
        Run("frames 2");
    }

    int Browsers() { return static_cast<int>(World().FindObjectsOfType<OnlinePortalView>().size()); }
    int Computers() { return static_cast<int>(World().FindObjectsOfType<ComputerView>().size()); }

    // A browser on the HUD's canvas whose source is `source` (set before it starts).
    OnlinePortalView* MakeBrowser(OnlinePortalView::Source source) {
        engine::SceneObject* parent = Find("Canvas");
        EXPECT_NE(parent, nullptr);
        engine::SceneObject* object = World().Instantiate(ComputerPanels::kOnlinePortalTemplate, parent);
        auto* view = object != nullptr ? object->GetComponent<OnlinePortalView>() : nullptr;
        EXPECT_NE(view, nullptr);
        if (view != nullptr) view->source = std::move(source);
        return view;
    }

    static OnlinePortalView::Source ListingsSource(std::vector<VehicleAdView::Listing> listings,
                                                   OnlinePortalView::Sections sections = {}) {
        OnlinePortalView::Source source;
        source.drawListings = [listings] { return listings; };
        source.chooseSections = [sections](const std::vector<VehicleAdView::Listing>&) { return sections; };
        return source;
    }

    static int Cards(const engine::GridLayoutGroup* grid) {
        return grid == nullptr ? -1 : static_cast<int>(grid->GetObject().ChildCount()) - 1;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::GameInProcess> game;
    ReferenceManager* refs = nullptr;
};

}  // namespace computertest
