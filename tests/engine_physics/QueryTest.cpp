/*
 * Checks what rays, overlap boxes and sphere casts find in a scene, and how filters for distance,
 * layer, triggers and static colliders narrow the result. Each fixture or test lays out boxes,
 * balls, capsules or a mesh at known places, and the expected distances follow from where their
 * faces lie. Most tests query without stepping the world, so they also rely on a query bringing
 * new and changed objects into the physics scene by itself. The ray, overlap and sphere cast tests
 * share the constants for all layers and unlimited reach.
 */
#include <cmath>

#include "PhysicsTestWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using enginetest::PhysicsTest;

// Unit boxes at x = 2, 4, 6 on layers 0, 3, 0, and a trigger slab at x = 1.
class RaycastTest : public PhysicsTest {
protected:
    // All rays of the filter cases start at the origin and go along +x. They meet the sensor's
    // face at 0.9, Near at 1.5, Middle at 3.5 and Far at 5.5, and the expected lists and length
    // limits rest on these numbers.
    RaycastTest() {
        near = StaticBox("Near", {2.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        middle = StaticBox("Middle", {4.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        // The one object here that is put on another layer, so a mask can drop or pick it alone.
        middle->SetLayer(3);
        far = StaticBox("Far", {6.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
        trigger = Trigger("Sensor", {1.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f});
    }
    std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.object->Name());
        return names;
    }
    engine::SceneObject* near = nullptr;
    engine::SceneObject* middle = nullptr;
    engine::SceneObject* far = nullptr;
    engine::SceneObject* trigger = nullptr;
};

TEST_F(RaycastTest, ClosestHitReportsPointNormalDistanceAndCollider) {
    // The direction has length 2, but the distance below is still 1.5 in metres and not 0.75 in
    // lengths of the direction. The sensor lies nearer, at 0.9, and is passed because this call
    // does not ask for triggers.
    auto hit = physics.Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});  // any length of direction
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), near);
    EXPECT_EQ(hit->collider.Get(), near->GetComponent<engine::BoxCollider>());
    // Near has a collider and no Rigidbody, so the reference is empty.
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

struct RayCase {
    const char* name;
    float maxDistance;
    // Bit n stands for layer n: 1u << 3 keeps layer 3 alone, and its complement keeps all the
    // others.
    std::uint32_t layerMask;
    bool hitTriggers;
    // An empty list also means that Raycast must return no hit.
    std::vector<std::string> all;  // expected RaycastAll, nearest first; Raycast gives the first
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitWhatTheFiltersLetThrough) {
    const RayCase& c = GetParam();
    const glm::vec3 origin(0.0f);
    const glm::vec3 direction(1.0f, 0.0f, 0.0f);
    auto all = physics.RaycastAll(origin, direction, c.maxDistance, c.layerMask, c.hitTriggers);
    EXPECT_EQ(Names(all), c.all);
    // Strictly rising, as no two faces on the path lie at the same distance. Starting at 1 makes
    // the loop do nothing for an empty or single result.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
    // The single ray gets the same filters as the one above, so the two kinds of query are held to
    // the same rules.
    auto closest = physics.Raycast(origin, direction, c.maxDistance, c.layerMask, c.hitTriggers);
    // Once this holds, a hit means that c.all has a first entry, so front() below is valid.
    ASSERT_EQ(closest.has_value(), !c.all.empty());
    if (closest) {
        EXPECT_EQ(closest->object->Name(), c.all.front());
    }
}

constexpr std::uint32_t kAll = engine::PhysicsWorld::AllLayers;
constexpr float kFar = engine::PhysicsWorld::Unlimited;

INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastCases,
    ::testing::Values(RayCase{"Everything", kFar, kAll, false, {"Near", "Middle", "Far"}},
                      RayCase{"WithTriggers", kFar, kAll, true, {"Sensor", "Near", "Middle", "Far"}},
                      RayCase{"MaskSkipsLayer3", kFar, ~(1u << 3), false, {"Near", "Far"}},
                      RayCase{"OnlyLayer3", kFar, 1u << 3, false, {"Middle"}},
                      RayCase{"ShortRay", 4.0f, kAll, false, {"Near", "Middle"}},
                      RayCase{"TooShort", 1.4f, kAll, false, {}}, RayCase{"NoLayers", kFar, 0u, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RaycastTest, ZeroDirectionAndRaysFromInsideHitNothing) {
    // A zero vector can't be normalised, so the query has to give no hit rather than a bad
    // direction.
    EXPECT_FALSE(physics.Raycast({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f)).has_value());
    // A ray does not report the box it starts in, neither at distance 0 nor on the way out: it
    // goes on to Middle.
    auto hit = physics.Raycast({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});  // starts inside Near
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), middle);
}

TEST_F(RaycastTest, SeesObjectsMovedThisFrameAndNotDisabledOnes) {
    // Both changes in this test are made with no step before the ray that has to see them. Far's
    // underside is then at 4.5, straight above the origin.
    far->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto up = physics.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->object.Get(), far);
    EXPECT_NEAR(up->distance, 4.5f, 1e-3f);
    near->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(physics.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})->object.Get(), middle);
}

TEST_F(RaycastTest, HitsTheChildColliderOfABodyAndNamesTheBody) {
    engine::SceneObject* body = Box("Body", {0.0f, 0.0f, -5.0f});
    body->GetComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject* arm = world.CreateObject("Arm", body);
    arm->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // The sphere's top is at 3 + 0.5 = 3.5, so the ray from 10 travels 6.5. The arm has no
    // Rigidbody of its own, and the hit names the one on its parent.
    arm->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // The layer is read from the object that carries the collider: the mask below removes the arm
    // while the body's own box, on another layer, is still hit.
    arm->SetLayer(5);
    auto hit = physics.Raycast({0.0f, 10.0f, -5.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), arm);
    EXPECT_EQ(hit->rigidbody.Get(), body->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    // Masking out the arm's layer reaches the body's own box under it.
    auto masked = physics.Raycast({0.0f, 10.0f, -5.0f}, {0.0f, -1.0f, 0.0f}, kFar, ~(1u << 5));
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->object.Get(), body);
    // The body's box has its top at 0.5, so the ray runs 10 - 0.5 = 9.5.
    EXPECT_NEAR(masked->distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, HitsAMeshFromEitherSideWithTheNormalFacingTheRay) {
    engine::SceneObject* floor = world.CreateObject("Floor");
    floor->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    // Two triangles make a 10 m square, both wound so that their geometric normal points up. The
    // ray from above meets their front and the one from below their back.
    floor->AddComponent<engine::MeshCollider>()->SetMesh(
        {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}},
        {0, 2, 1, 0, 3, 2});
    for (float from : {2.0f, -8.0f}) {
        SCOPED_TRACE(from);
        const glm::vec3 direction(0.0f, from > -3.0f ? -1.0f : 1.0f, 0.0f);
        // The point x = z = 0.5 lies on the diagonal that the two triangles share, so the ray must
        // not slip through between them.
        auto hit = physics.Raycast({0.5f, from, 0.5f}, direction);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object.Get(), floor);
        EXPECT_NEAR(hit->point.y, -3.0f, 1e-4f);
        // Two unit vectors pointing in opposite directions give -1. The normal therefore has to be
        // up for the falling ray and down for the rising one, whatever the winding says.
        EXPECT_LT(glm::dot(hit->normal, direction), -0.99f);
    }
}

TEST_F(PhysicsTest, RaysHitAWideGroundSlabEverywhere) {
    Ground(0.0f, 4000.0f);
    for (int i = 0; i < 200; ++i) {
        // The starts run from (-30, -900) to about (44, 1030) in x and z, all over a slab that
        // reaches 2000 m each way. Each is 0.25 m above the top, so a ray of 1 m is long enough,
        // and the hit must be right to 0.1 mm even far from the centre.
        const glm::vec3 from(0.37f * static_cast<float>(i) - 30.0f, 0.25f,
                             9.7f * static_cast<float>(i) - 900.0f);
        auto hit = physics.Raycast(from, {0.0f, -1.0f, 0.0f}, 1.0f);
        ASSERT_TRUE(hit.has_value()) << i;
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << i;
    }
}

// A 3 m capsule of radius 0.5 along each axis: rays along that axis meet its end cap, rays
// along another axis its side.
class CapsuleAxis : public PhysicsTest, public ::testing::WithParamInterface<int> {};

// The height includes the caps: along its own axis the capsule reaches 1.5 m from the centre, so
// the ray from 10 runs 8.5. Across it only the radius of 0.5 counts, which gives 9.5.
TEST_P(CapsuleAxis, LiesAlongItsAxis) {
    const int axis = GetParam();
    auto* capsule = world.CreateObject("Capsule")->AddComponent<engine::CapsuleCollider>();
    capsule->axis = axis;
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    for (int along = 0; along < 3; ++along) {
        SCOPED_TRACE(along);
        glm::vec3 from(0.0f);
        // The vector's component index doubles as the axis number, so the comparison with axis
        // below needs the axis constants to be 0, 1 and 2 for x, y and z.
        from[along] = 10.0f;
        auto hit = physics.Raycast(from, -from);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, along == axis ? 8.5f : 9.5f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, CapsuleAxis,
                         ::testing::Values(engine::CapsuleCollider::AxisX, engine::CapsuleCollider::AxisY,
                                           engine::CapsuleCollider::AxisZ));

TEST_F(PhysicsTest, ShapesFollowTheirObjectsScaleAndCentre) {
    engine::SceneObject* parent = world.CreateObject("Parent");
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    engine::SceneObject* box = StaticBox("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    box->SetParent(parent);
    box->GetComponent<engine::BoxCollider>()->center = {1.0f, 0.0f, 0.0f};  // 2 m right once scaled
    // The box spans x = 1..3 (scaled size 2, centre 2).
    EXPECT_NEAR(physics.Raycast({10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f})->distance, 7.0f, 1e-3f);
    // With the ray from the other side both faces are fixed, at 3 and at 1. One ray alone could
    // not tell a wrong size from a wrong centre.
    EXPECT_NEAR(physics.Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})->distance, 11.0f, 1e-3f);
    parent->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});  // rebuilt at the next query
    // At scale 1 the box spans x = 0.5 to 1.5, so both its size and its offset must have shrunk
    // for the ray to run 8.5.
    EXPECT_NEAR(physics.Raycast({10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f})->distance, 8.5f, 1e-3f);
}

using OverlapTest = PhysicsTest;

// Keeps the order of the query's result, which the registration order test depends on.
std::vector<std::string> Names(const std::vector<engine::Ref<engine::Collider>>& colliders) {
    std::vector<std::string> names;
    for (const auto& collider : colliders) names.push_back(collider->GetObject().Name());
    return names;
}

engine::SceneObject* Ball(engine::World& world, const std::string& name, const glm::vec3& at) {
    engine::SceneObject* ball = world.CreateObject(name);
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    return ball;
}

TEST_F(OverlapTest, RotatedBoxCoversWhatLiesAlongItsTurnedAxes) {
    Ball(world, "OnDiagonal", {1.5f, 0.0f, -1.5f});
    Ball(world, "OnXAxis", {2.5f, 0.0f, 0.0f});
    const glm::vec3 half(3.0f, 0.5f, 0.25f);
    // The box's long axis now points along (0.71, 0, -0.71). OnDiagonal lies on it, 2.1 m from the
    // centre and within the half length of 3. OnXAxis is about 1.8 m to the side of it, far beyond
    // the 0.25 half width plus its radius of 0.2.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));  // +X towards -Z
    EXPECT_EQ(Names(physics.OverlapBox({0.0f, 0.0f, 0.0f}, half, turned)),
              std::vector<std::string>{"OnDiagonal"});
    // With no rotation given the result swaps: OnXAxis is within 3 m along x, and OnDiagonal is
    // 1.5 m off in z.
    EXPECT_EQ(Names(physics.OverlapBox({0.0f, 0.0f, 0.0f}, half)), std::vector<std::string>{"OnXAxis"});
}

TEST_F(OverlapTest, SeesObjectsMovedEarlierInTheFrame) {
    engine::SceneObject* crate = Box("Crate", {20.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(physics.OverlapBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).empty());
    // The crate is now in the middle of the queried box without a step having run, and the later
    // move away must show just as quickly.
    crate->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Names(physics.OverlapBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f))),
              std::vector<std::string>{"Crate"});
    crate->GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
    EXPECT_TRUE(physics.OverlapBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).empty());
}

TEST_F(OverlapTest, FiltersByLayerAndTriggersAndListsInRegistrationOrder) {
    Ball(world, "First", {0.0f, 0.0f, 0.0f});
    Ball(world, "Masked", {0.1f, 0.0f, 0.0f})->SetLayer(7);
    Trigger("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
    // Registered last but placed furthest left, so a result sorted along x would come out in
    // another order than the expected one.
    Ball(world, "Last", {-0.1f, 0.0f, 0.0f});
    const glm::vec3 half(0.5f);
    // The quaternion's constructor takes w first, so this is no rotation. It is spelled out
    // because the layer mask and the trigger flag come after it.
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Names(physics.OverlapBox({}, half, none, kAll, false)),
              (std::vector<std::string>{"First", "Masked", "Last"}));
    EXPECT_EQ(Names(physics.OverlapBox({}, half, none, ~(1u << 7), true)),
              (std::vector<std::string>{"First", "Zone", "Last"}));
    // The zone is the widest thing here and ends at x = 2, far from this box, which starts at 9.5.
    EXPECT_TRUE(physics.OverlapBox({10.0f, 0.0f, 0.0f}, half).empty());
}

}  // namespace

namespace {

using enginetest::PhysicsTest;

// A wall across the path at z = 5 (1 m thick), a post off to the side that a ray along the path
// misses but a fat sphere grazes, a crate that moves with a body, and a trigger slab.
class SphereCastTest : public PhysicsTest {
protected:
    // Seen from the origin along +z, the near faces are the sensor at 0.9, the post at 1.9, the
    // crate at 3.2 and the wall at 4.5. The post starts at x = 0.8, so it is in the way only of a
    // sphere with a larger radius than that.
    SphereCastTest() {
        wall = StaticBox("Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 1.0f});
        post = StaticBox("Post", {0.9f, 0.0f, 2.0f}, {0.2f, 4.0f, 0.2f});
        crate = Box("Crate", {0.0f, 0.0f, 3.5f}, glm::vec3(0.6f));
        // Keeps the crate on the path if a test steps the world.
        Body(crate).useGravity = false;
        Trigger("Sensor", {0.0f, 0.0f, 1.0f}, {4.0f, 4.0f, 0.2f});
    }
    engine::SceneObject* wall = nullptr;
    engine::SceneObject* post = nullptr;
    engine::SceneObject* crate = nullptr;
};

TEST_F(SphereCastTest, TheSphereStopsWhereItFirstTouches) {
    const glm::vec3 origin(0.0f);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    struct Case {
        const char* what;
        float radius;
        std::uint32_t mask;
        bool staticOnly;
        const char* hit;  // null: nothing
        float distance;   // of the sphere's centre
    };
    // The distance is that of the centre, so a face met head on gives the face minus the radius.
    // The fat sphere meets the post's edge at x = 0.8 instead: its centre is then sqrt(1 - 0.8 *
    // 0.8) = 0.6 before the edge, at 1.3. In the last case ~1u drops layer 0, which holds the post
    // as well as the wall.
    const Case cases[] = {
        {"thin sphere: the crate", 0.1f, kAll, false, "Crate", 3.2f - 0.1f},
        {"static only: past the crate to the wall", 0.1f, kAll, true, "Wall", 4.5f - 0.1f},
        {"fat sphere grazes the post's corner", 1.0f, kAll, true, "Post", 1.9f - 0.6f},
        {"the wall's layer left out", 0.1f, ~1u, true, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = physics.SphereCast(origin, c.radius, forward, 10.0f, c.mask, c.staticOnly);
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        // The case that expects nothing ends here, since there is no hit to read and c.hit is
        // null.
        if (!hit) continue;
        EXPECT_EQ(hit->object->Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 0.03f);
    }
    // A ray along the same path finds the crate and misses the post.
    EXPECT_EQ(physics.Raycast(origin, forward)->object.Get(), crate);
}

TEST_F(SphereCastTest, NothingWithinReachOrNoSphereMeansNoHit) {
    // The path of 1.5 m crosses the sensor at 0.9, so this also shows that a sphere cast ignores
    // triggers.
    EXPECT_FALSE(physics.SphereCast({0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 1.0f}, 1.5f, kAll, true));
    EXPECT_FALSE(physics.SphereCast({0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 1.0f}, 10.0f));
    EXPECT_FALSE(physics.SphereCast({0.0f, 0.0f, 0.0f}, 0.1f, glm::vec3(0.0f), 10.0f));
    // Comes from behind the wall, to show that normal and point belong to the face that was met:
    // the normal is turned towards the sphere.
    auto back = physics.SphereCast({0.0f, 0.0f, 9.0f}, 0.2f, {0.0f, 0.0f, -1.0f}, 10.0f, kAll, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->object.Get(), wall);
    EXPECT_NEAR(back->normal.z, 1.0f, 1e-3f);
    // The point is on the wall's surface at 5.5, not at the sphere's centre, which is a radius
    // further back at 5.7.
    EXPECT_NEAR(back->point.z, 5.5f, 0.03f);
}

}  // namespace
