#pragma once
// Support for the deal tests in the game's own scene (GameInProcess on a scratch folder, the
// tutorial marked done): a street seller placed on a district spot through the content
// loader (the console's `testseller`), a small buyer fixture standing at a car the player has
// on sale, and the steps a player takes — walk up, aim, Talk, continue.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AI_Bots/AI_Vendor.h"
#include "General/DealRules.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SalePurchaseHandler.h"
#include "General/SavedDataHandler.h"
#include "Player_User/InteractableObject.h"
#include "UI/Chat/ChatBubble.h"
#include "UI/Chat/ChatView.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBuyer.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace dealtest {

// A buyer at the player's car: bids `initialPrice`, pays up to `finalPriceForHaggle`.
class FixtureBuyer : public VehicleBuyer {
public:
    engine::Ref<Vehicle> car;
    int limit = 3;
    int refused = 0;
    int purchased = 0;
    int HaggleLimit() const override { return limit; }
    Vehicle* DealVehicle() const override { return car.Get(); }
    void Refused() override { ++refused; }
    void VehiclePurchased() override { ++purchased; }
};

class DealInTheGame : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<testsupport::GameInProcess>(dir.Path());
        game->UntilRunning();
        ASSERT_TRUE(Run("testpanel tutorial-done")["ok"].get<bool>());
        refs = ReferenceManager::Instance();
        ASSERT_NE(refs, nullptr);
    }

    nlohmann::json Run(const std::string& line) { return game->Run(line); }
    void Wait(float seconds) { game->Wait(seconds); }
    engine::World& World() { return game->World(); }
    GeneralData& Data() { return GeneralData::Instance(); }
    GamePlayManager& Game() { return *GamePlayManager::Instance(); }
    SalePurchaseHandler* Deal() const { return refs->salePurchaseHandler.Get(); }
    ChatView* Chat() const { return Deal() != nullptr ? Deal()->chatView.Get() : nullptr; }
    nlohmann::json State() { return Run("state"); }

    // A street seller with catalogue car `registry` on the first free district spot, priced,
    // answering three haggles (haggling unlocked).
    AI_Vendor* PlaceSeller(int registry = 0) {
        EXPECT_TRUE(Data().SetHaggleUnlocked(true));
        const nlohmann::json placed = Run("testseller " + std::to_string(registry));
        EXPECT_TRUE(placed["ok"].get<bool>()) << placed.dump();
        Wait(1.2f);
        engine::SceneObject* position = World().Find(placed.value("seller", std::string()));
        engine::SceneObject* object =
            position != nullptr && position->ChildCount() > 0 ? position->Child(0) : nullptr;
        AI_Vendor* seller = object != nullptr ? object->GetComponent<AI_Vendor>() : nullptr;
        EXPECT_NE(seller, nullptr) << placed.dump();
        if (seller != nullptr) {
            sellerPath = object->Path();
            EXPECT_GT(seller->initialPrice, 0);
        }
        return seller;
    }

    // What buying from `seller` at its asking price without a haggle must read: the seller's
    // car comes with a drawn condition, and a damaged one bought near the asking price is a bad buy.
    static DealVerdict AskingPriceVerdict(const AI_Vendor& seller) {
        const VehiclePhysicalStatus* status =
            seller.DealVehicle() != nullptr ? seller.DealVehicle()->PhysicalStatus() : nullptr;
        const bool damaged = status != nullptr && status->BrokenPiecesCount() >= 1;
        return DealRules::PurchaseVerdict(seller.initialPrice, seller.initialPrice,
                                          seller.finalPriceForHaggle, damaged, false);
    }
    static std::string AskingPriceBanner(const AI_Vendor& seller) {
        return std::string(DealRules::Banner(true, AskingPriceVerdict(seller), false).title);
    }

    // Walks up to the character at `path`, aims at it and presses Talk.
    void Talk(const std::string& path) {
        Run("goto " + path);
        const nlohmann::json aimed = Run("aim " + path + "/Interaction");
        ASSERT_TRUE(aimed["ok"].get<bool>()) << aimed.dump();
        const nlohmann::json tapped = Run("tap Talk");
        ASSERT_TRUE(tapped["ok"].get<bool>()) << tapped.dump();
    }

    // Talks to the seller and taps through the opening to the asking price and the buttons.
    void OpenBuyingChat() {
        Talk(sellerPath);
        Wait(1.2f);
        ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
        Wait(2.2f);
        ASSERT_TRUE(State()["deal"]["buttonsShown"].get<bool>());
    }

    // The car of catalogue entry `registry`, the player's, on sale at `salePrice`.
    Vehicle* CarOnSale(int registry, int salePrice, int marketValue) {
        const nlohmann::json given = Run("testpanel car " + std::to_string(registry));
        EXPECT_TRUE(given["ok"].get<bool>()) << given.dump();
        Wait(1.0f);
        SavedDataHandler* saved = SavedDataHandler::Instance;
        const int index = saved->SavedVehiclesCount() - 1;
        EXPECT_TRUE(saved->MarkVehicleForSale(index, salePrice, marketValue, std::nullopt));
        // The garage parks it in a sale bay, which may place it anew.
        for (int tries = 0; tries < 30; ++tries) {
            Wait(0.1f);
            const nlohmann::json state = Run("state");
            for (const nlohmann::json& placed : state["vehicles"]["placed"]) {
                if (placed["savedVehicleDataIndex"] != index || !placed["ready"].get<bool>()) continue;
                engine::SceneObject* object = World().Find(placed["object"].get<std::string>());
                if (Vehicle* car = object != nullptr ? object->GetComponent<Vehicle>() : nullptr) return car;
            }
        }
        ADD_FAILURE() << "no placed car for record " << index << ": " << Run("state")["vehicles"].dump();
        return nullptr;
    }

    // A buyer fixture beside `car`, registered with it and talkable.
    FixtureBuyer* PlaceBuyer(Vehicle& car, int bid, int most) {
        engine::SceneObject* root = World().CreateObject("FixtureBuyer");
        root->GetTransform().SetPosition(car.GetTransform().Position() + glm::vec3(3.0f, 0.0f, 0.0f));
        auto* buyer = root->AddComponent<FixtureBuyer>();
        buyer->car = &car;
        buyer->initialPrice = buyer->updatedOffer = bid;
        buyer->finalPriceForHaggle = most;
        engine::SceneObject* aim = World().CreateObject("Interaction", root);
        auto* box = aim->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.8f, 1.8f, 0.8f};
        box->center = {0.0f, 0.9f, 0.0f};
        auto* marker = aim->AddComponent<InteractableObject>();
        marker->_interactableObjectType = InteractableObjectType::AI_Buyer;
        marker->_referencedObjects = {engine::Ref<engine::SceneObject>(root)};
        car.AddBuyerRef(*buyer);
        Wait(0.1f);
        return buyer;
    }

    std::string GarageFileText() const {
        std::ifstream in(dir.Path() / "TallowbyData.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::GameInProcess> game;
    ReferenceManager* refs = nullptr;
    std::string sellerPath;
};

}  // namespace dealtest
