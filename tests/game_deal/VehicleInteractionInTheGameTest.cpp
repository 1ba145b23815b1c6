// The owned-car panel in the game's own scene: what it offers for a car on sale, off sale in
// the garage and elsewhere, taking a car off sale through the confirmation, and its buttons
// with no car held.

#include "game_deal/DealTestSupport.h"

#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/VehicleInteractionView.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"

namespace dealtest {
namespace {

// Opens the panel the way a player does, through aim and Interact, because the panel acts on the
// car the player handler holds.
class VehicleInteractionInTheGame : public DealInTheGame {
protected:
    // Gives the panel's component whether the panel is open or closed, so tests can also check
    // that it was closed.
    VehicleInteractionView* Panel() const {
        engine::SceneObject* panel = InterfaceManager::Instance()->_vehicleInteractionView.Get();
        return panel != nullptr ? panel->GetComponent<VehicleInteractionView>() : nullptr;
    }
    // The player walks to `car`, aims at it and presses Interact.
    void OpenPanelOn(Vehicle& car) {
        Run("goto " + car.GetObject().Path());
        // The search includes inactive children, so a marker that is switched off at the moment is
        // found too.
        auto* marker = car.GetObject().GetComponentInChildren<InteractableObject>(true);
        ASSERT_NE(marker, nullptr);
        // Aims at the marker directly, so the test doesn't depend on which way the player faces
        // after the walk.
        ASSERT_TRUE(refs->playerHandler->AimAt(&marker->GetObject()));
        const nlohmann::json tapped = Run("tap Interact");
        ASSERT_TRUE(tapped["ok"].get<bool>()) << tapped.dump();
        ASSERT_TRUE(Panel()->GetObject().IsActiveSelf());
    }
    // The panel's four buttons by their own active flags at one moment.
    struct Offered {
        bool drive, detail, put, remove;
    };
    // Returns copies, so it must be called again after the panel is reopened.
    Offered Buttons() const {
        const VehicleInteractionView* p = Panel();
        return {p->_btn_drive->IsActiveSelf(), p->_btn_detail->IsActiveSelf(),
                p->_btn_putVehicleOnSale->IsActiveSelf(), p->_btn_removeVehicleFromSale->IsActiveSelf()};
    }
};

TEST_F(VehicleInteractionInTheGame, ACarOnSaleOffersRemoveOnlyAndRemoveTakesItOffSaleOnConfirmation) {
    Vehicle* car = CarOnSale(0, 5000, 4000);
    ASSERT_NE(car, nullptr);
    // The index is kept because the checks after the sale ends read the saved record and the file
    // by it.
    const int index = car->savedVehicleDataIndex;
    OpenPanelOn(*car);
    const Offered offered = Buttons();
    EXPECT_TRUE(offered.drive);
    EXPECT_TRUE(offered.detail);
    EXPECT_TRUE(offered.remove);
    EXPECT_FALSE(offered.put) << "never both";

    SimpleAlertView* alert = InterfaceManager::Instance()->simpleAlertView.Get();
    ASSERT_NE(alert, nullptr);
    Panel()->RemoveVehicleFromSale();
    ASSERT_TRUE(alert->IsShowing());
    // Declining must leave both the record in memory and the file as they were, so both are read.
    // A change written too early would show in one of them.
    alert->Confirmation_No();
    EXPECT_EQ(SavedDataHandler::Instance->RecordAt(index)->salePrice, 5000) << "No changes nothing";
    EXPECT_TRUE(nlohmann::json::parse(GarageFileText())[index]["salePrice"] == 5000);

    Panel()->RemoveVehicleFromSale();
    ASSERT_TRUE(alert->IsShowing());
    alert->Confirmation_Yes();
    const SavedVehicleData* record = SavedDataHandler::Instance->RecordAt(index);
    // A price of 0 means not for sale, and -1 in the two index fields means no bay and no advert.
    // All three are reset together, or the car would still hold a place it no longer uses.
    EXPECT_EQ(record->salePrice, 0);
    EXPECT_EQ(record->vehicleBayIndex, -1);
    EXPECT_EQ(record->onlineAdIndex, -1);
    // The file is parsed anew after the confirmation, because a record changed just in memory
    // would be lost at the next start.
    const auto file = nlohmann::json::parse(GarageFileText());
    EXPECT_EQ(file[index]["salePrice"], 0) << "written";
    EXPECT_EQ(file[index]["vehicleBayIndex"], -1);
    EXPECT_FALSE(Panel()->GetObject().IsActiveSelf()) << "closed";
}

TEST_F(VehicleInteractionInTheGame, OffSaleInTheGarageOffersPutOnSaleAndElsewhereNeither) {
    Vehicle* car = CarOnSale(0, 5000, 4000);
    ASSERT_NE(car, nullptr);
    // Takes the car off sale through the saved data, without the panel or its confirmation, which
    // have their own test.
    ASSERT_TRUE(SavedDataHandler::Instance->RemoveVehicleFromSale(car->savedVehicleDataIndex));
    Wait(0.5f);
    // Putting on sale is offered in the garage, so the test stops here if the car isn't counted as
    // being there.
    ASSERT_EQ(car->currentRegion, Regions::Garage);
    OpenPanelOn(*car);
    Offered offered = Buttons();
    EXPECT_TRUE(offered.put);
    EXPECT_FALSE(offered.remove);

    Panel()->ClosePanel(false);
    // The region is changed by hand and the car stays where it is. The record is the same too, so
    // the region alone accounts for the missing button.
    car->currentRegion = Regions::District;
    OpenPanelOn(*car);
    offered = Buttons();
    EXPECT_FALSE(offered.put);
    EXPECT_FALSE(offered.remove);
    EXPECT_TRUE(offered.detail);
}

TEST_F(VehicleInteractionInTheGame, WithNoCarHeldEveryButtonClosesThePanelAndDoesNothing) {
    Vehicle* car = CarOnSale(0, 5000, 4000);
    ASSERT_NE(car, nullptr);
    const int index = car->savedVehicleDataIndex;
    SimpleAlertView* alert = InterfaceManager::Instance()->simpleAlertView.Get();
    using Action = void (VehicleInteractionView::*)();
    // The four button actions share one set of checks, so a new button that needs a held car
    // belongs in this list.
    const Action actions[] = {
        &VehicleInteractionView::DriveVehicle, &VehicleInteractionView::ShowVehicleDetail,
        &VehicleInteractionView::PutVehicleOnSale, &VehicleInteractionView::RemoveVehicleFromSale};
    for (Action action : actions) {
        OpenPanelOn(*car);
        // Dropped after the panel has opened, which leaves the panel showing with no car behind
        // it. The panel couldn't be opened this way round without one.
        refs->playerHandler->DropAllRef();
        (Panel()->*action)();
        EXPECT_FALSE(Panel()->GetObject().IsActiveSelf());
        EXPECT_FALSE(Game().openPutOnSalePanelDirectly);
        EXPECT_FALSE(alert->IsShowing());
        EXPECT_EQ(Deal(), nullptr);
        EXPECT_FALSE(State()["player"]["driving"].get<bool>());
    }
    // The confirmation answered after the car was let go removes nothing.
    OpenPanelOn(*car);
    Panel()->RemoveVehicleFromSale();
    ASSERT_TRUE(alert->IsShowing());
    // The car is let go between the question and the answer, so the confirmation has to look at
    // the held car again when it is answered. The price of 5000 must survive the Yes.
    refs->playerHandler->DropAllRef();
    alert->Confirmation_Yes();
    EXPECT_EQ(SavedDataHandler::Instance->RecordAt(index)->salePrice, 5000);
    EXPECT_FALSE(Panel()->GetObject().IsActiveSelf());
}

TEST_F(VehicleInteractionInTheGame, CarDetailsOpensTheCardOnTheHeldCarWithItsExpenseAndValue) {
    Vehicle* car = CarOnSale(0, 5000, 4000);
    ASSERT_NE(car, nullptr);
    OpenPanelOn(*car);
    Panel()->ShowVehicleDetail();
    ASSERT_NE(Deal(), nullptr);
    EXPECT_FALSE(Panel()->GetObject().IsActiveSelf());
    Wait(0.1f);
    const nlohmann::json card = State()["inspection"]["card"];
    EXPECT_EQ(card["vehicle"], car->GetObject().Path());
    const SavedVehicleData* record = car->SavedVehicleData();
    EXPECT_EQ(card["totalExpense"], engine::Format("<sprite=0> {0:N0}", {record->totalCost}));
    EXPECT_EQ(card["retailPrice"], engine::Format("<sprite=0> {0:N0}", {record->currentMarketValue}));
    // Opened from the panel there is no deal, so neither price row shows. The car is the player's
    // own, so nothing is locked and no inspection is offered.
    EXPECT_FALSE(card["rows"]["best"].get<bool>());
    EXPECT_FALSE(card["rows"]["demand"].get<bool>());
    EXPECT_FALSE(card["partsLocked"].get<bool>());
    EXPECT_FALSE(card["inspectButton"].get<bool>());
    EXPECT_TRUE(card["crossButton"].get<bool>());
    // The cross closes the card and brings the panel back.
    const nlohmann::json tapped = Run("tap Close");
    ASSERT_TRUE(tapped["ok"].get<bool>());
    // The full path proves that the card's own cross was tapped, and not another button with the
    // same name.
    EXPECT_EQ(tapped["tapped"], "Canvas/Panel/SalePurchase/VehicleDetailView/Close") << tapped.dump();
    Wait(0.1f);
    EXPECT_EQ(Deal(), nullptr);
    EXPECT_TRUE(Panel()->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace dealtest
