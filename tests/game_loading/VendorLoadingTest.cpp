/*
 * Checks the life of a seller on a spot: request, loading, purchase of his car, and unloading. A
 * request lists a record at once, marked as in flight, and the record gathers the seller, his car
 * and, if he sits, a chair, each with its own handle. Unloading a record in flight cancels it, and
 * buying the car moves the car and its handle from the record to the loader's own vehicle list.
 * Sellers with a meeting index are kept in a separate list and unloaded by a separate call. The
 * tests step frames until a record has settled and then compare objects, handles and tracked
 * instances.
 */
#include "game_loading/LoadingTestSupport.h"

namespace loading_test {
namespace {

TEST_F(LoadingTest, ASittingSellerIsPlacedWithHisCarAndChair) {
    StartScene();
    EmptySpot* spot = MakeSpot("Spot");
    spot->vendorPosition->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    loader->LoadAndInstantiateVendor(0, *spot, true, true, -1);
    ASSERT_EQ(loader->Vendors().size(), 1u);  // listed at once, in flight
    EXPECT_TRUE(loader->Vendors()[0]->inFlight);
    loader->LoadAndInstantiateVendor(0, *spot, false, false, -1);  // the spot is reserved
    EXPECT_EQ(loader->Vendors().size(), 1u);

    // Taken from the list after the refused second request, so it is the record of the first one,
    // and the sitting seller is the one waited for.
    const auto record = loader->Vendors()[0];
    ASSERT_TRUE(StepUntil([&] { return !record->inFlight; }));
    ASSERT_NE(record->vendor.Get(), nullptr);
    ASSERT_NE(record->vehicle.Get(), nullptr);
    ASSERT_NE(record->chair.Get(), nullptr);
    EXPECT_EQ(record->vendor->Parent(), spot->vendorPosition.Get());
    EXPECT_EQ(record->vendor->GetTransform().LocalPosition(), glm::vec3(0.0f));
    const Vehicle* car = record->vehicle->GetComponent<Vehicle>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->cheapVehicle);
    EXPECT_FALSE(car->owned);
    EXPECT_EQ(vendorsInitialized, 1);
    // One handle each for the seller, the car and the chair.
    EXPECT_EQ(Assets().LiveHandles(), 3u);
    EXPECT_TRUE(loader->MeetingPointVendors().empty());

    loader->LoadAndInstantiateVendor(0, *spot, false, false, -1);  // occupied now
    EXPECT_EQ(loader->Vendors().size(), 1u);

    // With the flag set to true the unsold car goes too, so nothing is left on the spot and all
    // three handles are released.
    loader->Unload_vendor(*record->vendor.Get(), true);
    Frames(1);
    EXPECT_EQ(Children(*spot), 0u);
    EXPECT_EQ(Assets().LiveHandles(), 0u);
    EXPECT_EQ(Assets().TrackedInstances(), 0u);
}

TEST_F(LoadingTest, ChairScaleFollowsTheSellersRootBoneOnlyWhenItGivesAPositiveFactor) {
    struct Case {
        const char* name;
        bool hasBone;
        float height;
        float chairY;  // the chair template's y scale is 2
    };
    // The factor is the bone's height minus 0.13, used only when the height is below 1 and the
    // result is positive. Height 0.9 gives 0.77 and a y scale of 1.54; height 1.0 leaves the 2
    // alone, where the formula would give 1.74; height 0.1 gives -0.03 and is ignored. Without a
    // bone the 0.5 is never used.
    const Case cases[] = {{"low seat", true, 0.9f, 2.0f * (0.9f - 0.13f)},
                          {"at the limit", true, 1.0f, 2.0f},
                          {"factor not positive", true, 0.1f, 2.0f},
                          {"no root bone", false, 0.5f, 2.0f}};
    StartScene();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the request, so that the seller loaded by it gets this case's bone.
        sellerHasBone = c.hasBone;
        boneHeight = c.height;
        EmptySpot* spot = MakeSpot("Spot" + std::to_string(n++));
        loader->LoadAndInstantiateVendor(0, *spot, true, false, -1);
        // Sellers of earlier cases stay listed, so the newest record is the last one.
        const auto record = loader->Vendors().back();
        ASSERT_TRUE(StepUntil([&] { return !record->inFlight; }));
        ASSERT_NE(record->chair.Get(), nullptr);
        const glm::vec3 scale = record->chair->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.y, c.chairY);
        // Only the height is adapted; the chair keeps its width and depth.
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
    }
}

TEST_F(LoadingTest, UnloadingASellerInFlightCancelsHimAtEveryStage) {
    struct Case {
        const char* name;
        // Frames to run after the request, until this holds.
        std::function<bool(const VendorLoadedObject&)> stage;
    };
    // Each condition names a moment at which the unload strikes. The first holds from the start,
    // the others while the handle in question is still loading.
    const Case cases[] = {
        {"before the first load", [](const VendorLoadedObject&) { return true; }},
        {"seller loading",
         [](const VendorLoadedObject& r) {
             return r.operationHandle_vendor.Status() == engine::LoadStatus::InProgress;
         }},
        {"car loading",
         [](const VendorLoadedObject& r) {
             return r.operationHandle_vehicle.Status() == engine::LoadStatus::InProgress;
         }},
        {"chair loading",
         [](const VendorLoadedObject& r) {
             return r.operationHandle_chair.Status() == engine::LoadStatus::InProgress;
         }},
    };
    StartScene();
    // Loads that take several frames leave each one in progress long enough for its stage to be
    // seen between two steps.
    Assets().SetLoadFrames(3);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptySpot* spot = MakeSpot("Spot" + std::to_string(n++));
        loader->LoadAndInstantiateVendor(0, *spot, true, false, -1);
        // The copy keeps the record readable after Unload_Vendors has emptied the list; the checks
        // below depend on it.
        const auto record = loader->Vendors().back();
        ASSERT_TRUE(StepUntil([&] { return c.stage(*record); }));
        loader->Unload_Vendors();
        EXPECT_TRUE(record->cancelled);
        EXPECT_TRUE(loader->Vendors().empty());
        // Three loads of 3 frames would need about 9, so after 20 a load that went on despite the
        // cancellation would have placed something.
        Frames(20);
        EXPECT_EQ(Children(*spot), 0u);
        EXPECT_EQ(record->vendor.Get(), nullptr);
        EXPECT_EQ(record->vehicle.Get(), nullptr);
        EXPECT_EQ(record->chair.Get(), nullptr);
        EXPECT_EQ(Assets().LiveHandles(), 0u);
        EXPECT_EQ(Assets().TrackedInstances(), 0u);
        // The counter runs across all cases, so no cancelled seller at any stage may have been
        // initialized.
        EXPECT_EQ(vendorsInitialized, 0);
    }
}

TEST_F(LoadingTest, ABoughtCarTakesItsHandleAlongAndOutlivesItsSeller) {
    struct Case {
        const char* name;
        int meeting;
    };
    StartScene();
    int n = 0;
    for (const Case& c : {Case{"street seller", -1}, Case{"meeting seller", 0}}) {
        SCOPED_TRACE(c.name);
        EmptySpot* spot = MakeSpot("Spot" + std::to_string(n++));
        loader->LoadAndInstantiateVendor(0, *spot, false, false, c.meeting);
        // A negative meeting index puts the seller in the street list, 0 or more in the meeting
        // list. The reference follows whichever list this case uses.
        const auto& list = c.meeting < 0 ? loader->Vendors() : loader->MeetingPointVendors();
        ASSERT_EQ(list.size(), 1u);
        const auto record = list[0];
        ASSERT_TRUE(StepUntil([&] { return !record->inFlight; }));
        engine::SceneObject* car = record->vehicle.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_FALSE(record->operationHandle_chair.IsValid());  // standing: no chair load
        // Copied before the purchase, because the record's own handle becomes invalid when it is
        // passed on; the copy shows that the vehicle list received the same load and not a new
        // one.
        const engine::LoadOperation carHandle = record->operationHandle_vehicle;

        ASSERT_TRUE(loader->VehiclePurchasedByPlayer(*car));
        EXPECT_EQ(record->vehicle.Get(), nullptr);
        EXPECT_FALSE(record->operationHandle_vehicle.IsValid());
        ASSERT_EQ(loader->Vehicles().size(), 1u);
        EXPECT_EQ(loader->Vehicles()[0].mainObject.Get(), car);
        EXPECT_TRUE(loader->Vehicles()[0].operationHandle == carHandle);
        EXPECT_EQ(car->Parent(), garage->SpawnedVehicleParent());

        // The seller leaves with the delete flag set: the bought car and its handle stay.
        if (c.meeting < 0) {
            loader->Unload_vendor(*record->vendor.Get(), true);
        } else {
            loader->Unload_MeetingPointSeller(*record->vendor.Get(), true);
        }
        Frames(1);
        ASSERT_NE(loader->Vehicles()[0].mainObject.Get(), nullptr);
        EXPECT_TRUE(carHandle.IsValid());
        // The seller's handle is released and the car's remains, now held by the vehicle list
        // alone.
        EXPECT_EQ(Assets().LiveHandles(), 1u);

        // Also empties the vehicle list for the next case, which expects its car at index 0 of a
        // list of one.
        loader->Unload_Vehicle(*car);
        Frames(1);
        EXPECT_TRUE(loader->Vehicles().empty());
        EXPECT_EQ(Assets().LiveHandles(), 0u);
        EXPECT_EQ(Assets().TrackedInstances(), 0u);
    }
}

TEST_F(LoadingTest, UnloadVendorsExceptKeepsTheNamedSellersInOrder) {
    StartScene();
    std::vector<EmptySpot*> spots;
    for (int i = 0; i < 3; ++i) {
        spots.push_back(MakeSpot("Spot" + std::to_string(i)));
        loader->LoadAndInstantiateVendor(0, *spots.back(), false, false, -1);
    }
    // All three must have settled first, since the sellers to keep are named by their loaded
    // objects.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& r : loader->Vendors()) {
            if (r->inFlight) return false;
        }
        return true;
    }));
    const auto first = loader->Vendors()[0];
    const auto third = loader->Vendors()[2];
    // Named in reverse on purpose: the list must keep its own order, first then third, and not
    // take the order of the argument.
    loader->Unload_VendorsExcept({third->vendor.Get(), first->vendor.Get()});
    ASSERT_EQ(loader->Vendors().size(), 2u);
    EXPECT_EQ(loader->Vendors()[0], first);
    EXPECT_EQ(loader->Vendors()[1], third);
    Frames(1);
    EXPECT_EQ(Children(*spots[1]), 0u);
    // Two standing sellers with a car each and no chairs: 2 x 2 = 4 handles.
    EXPECT_EQ(Assets().LiveHandles(), 4u);
    // An empty list of exceptions keeps nobody. The handles are released within the call; only the
    // objects need a further frame to go.
    loader->Unload_VendorsExcept({});
    EXPECT_TRUE(loader->Vendors().empty());
    EXPECT_EQ(Assets().LiveHandles(), 0u);
}

}  // namespace
}  // namespace loading_test
