/*
 * Checks the scene layer from outside: references and deferred destruction, sibling order and
 * paths, transform arithmetic, type searches, templates, clones and event listeners. A test that
 * needs a tree builds its own World, changes it and reads the result back at once or after a Step,
 * which carries out queued destructions. Raw pointers are held without ever being deleted here, so
 * they must not be followed once their object has been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Recorder.h"
#include "engine/core/Event.h"
#include "engine/scene/World.h"
#include "support/VecExpect.h"

namespace {

// The tests here step for the work done at the end of a frame, so the exact length matters little.
constexpr float kFrame = 1.0f / 60.0f;

// Cloneable is what lets World::Clone carry this component and its value over to the copy.
struct Marker : engine::Cloneable<Marker> {
    int value = 0;
};
// Derived from Component alone, so a clone leaves it out; InstantiatePosesAndClones depends on
// that.
struct Other : engine::Component {};

using enginetest::ExpectNear;

TEST(Refs, ReadNoneOnlyAfterTheDeferredDestruction) {
    engine::World world;
    auto* o = world.CreateObject("o");
    auto* m = o->AddComponent<Marker>();
    engine::Ref<engine::SceneObject> objectRef = o;
    engine::Ref<Marker> componentRef = m;
    // A ref to a component converts to a ref to its base class and must go empty together with it.
    engine::Ref<engine::Component> baseRef = componentRef;
    world.Destroy(o);
    EXPECT_TRUE(objectRef);  // still readable until the end of the frame
    // Following the raw pointer is valid only because Step has not run yet. Afterwards o and m
    // dangle, so the checks below go through the refs.
    EXPECT_TRUE(o->IsDestroyQueued());
    world.Step(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    // A new object reusing the slot is not mistaken for the old one.
    auto* reused = world.CreateObject("new");
    EXPECT_FALSE(objectRef);
    // A ref taken now finds the new object, while the old ref stays empty.
    EXPECT_EQ(engine::Ref<engine::SceneObject>(reused).Get(), reused);
}

TEST(Refs, DestroyingOneComponentKeepsTheObject) {
    engine::World world;
    auto* o = world.CreateObject("o");
    auto* m = o->AddComponent<Marker>();
    o->AddComponent<Other>();
    engine::Ref<Marker> ref = m;
    world.Destroy(m);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);  // hidden from lookups at once
    world.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_NE(o->GetComponent<Other>(), nullptr);
    // Counts the component list itself, so the marker must be really gone and not merely hidden
    // from lookups. Other is the one left.
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST(Hierarchy, SiblingOrderAndPaths) {
    engine::World world;
    auto* root = world.CreateObject("Canvas");
    auto* a = world.CreateObject("a", root);
    auto* b = world.CreateObject("b", root);
    auto* c = world.CreateObject("c", root);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The order goes from a, b, c to c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(root->Child(1), a);
    // Now c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    // The last valid index among three siblings is 2, so 99 ends there and the order is c, a, b.
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    auto* deep = world.CreateObject("deep", a);
    EXPECT_EQ(world.Find("Canvas/a/deep"), deep);
    EXPECT_EQ(deep->Path(), "Canvas/a/deep");
    // A search from an object takes a path relative to it, without the object's own name;
    // World::Find starts with the name of a root.
    EXPECT_EQ(root->Find("a/deep"), deep);
    EXPECT_EQ(world.Find("Canvas/missing"), nullptr);
    deep->SetParent(root);  // cycle-free move
    EXPECT_EQ(world.Find("Canvas/deep"), deep);
    // deep is a child of root by now, so this would put root below its own child. The call leaves
    // the tree as it was.
    root->SetParent(deep);  // would make a cycle: refused
    EXPECT_EQ(root->Parent(), nullptr);
}

TEST(Hierarchy, ANameMadeUniqueAmongSiblingsGivesEachItsOwnPath) {
    engine::World world;
    auto* parent = world.CreateObject("Cars");
    // Each newcomer is named when it is placed, as the game places its cars.
    std::vector<engine::SceneObject*> cars;
    for (int i = 0; i < 3; ++i) {
        cars.push_back(world.CreateObject("Car", parent));
        // The first car has no rival and keeps "Car". The second finds that taken and becomes
        // "Car_2", and the third finds both taken and becomes "Car_3". Numbering therefore starts
        // at 2.
        cars.back()->MakeNameUniqueAmongSiblings();
    }
    EXPECT_EQ(cars[0]->Name(), "Car");
    EXPECT_EQ(cars[1]->Name(), "Car_2");
    EXPECT_EQ(cars[2]->Name(), "Car_3");
    // Find gives one object for a path, so with equal names two of the cars could not be reached
    // this way.
    for (engine::SceneObject* car : cars) EXPECT_EQ(world.Find("Cars/" + car->Name()), car);
    auto* other = world.CreateObject("Other", parent);
    other->MakeNameUniqueAmongSiblings();
    EXPECT_EQ(other->Name(), "Other");

    // Roots are siblings of each other; an object queued for destruction does not count.
    auto* rootA = world.CreateObject("Cars");
    rootA->MakeNameUniqueAmongSiblings();
    // The parent made above is itself a root called "Cars", hence the suffix.
    EXPECT_EQ(rootA->Name(), "Cars_2");
    auto* going = world.CreateObject("Spare", parent);
    world.Destroy(going);
    auto* spare = world.CreateObject("Spare", parent);
    spare->MakeNameUniqueAmongSiblings();
    // No Step has run, so the first "Spare" is only queued, yet its name already counts as free.
    EXPECT_EQ(spare->Name(), "Spare");
}

TEST(Hierarchy, ComponentSearchUpAndDown) {
    engine::World world;
    auto* top = world.CreateObject("top");
    auto* mid = world.CreateObject("mid", top);
    auto* leaf = world.CreateObject("leaf", mid);
    top->AddComponent<Marker>()->value = 1;
    auto* hidden = world.CreateObject("hidden", mid);
    hidden->SetActive(false);
    hidden->AddComponent<Other>();
    // Neither leaf nor mid has a marker, so the search climbs two levels to top.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->value, 1);
    // Inactive objects are skipped unless the caller passes true, as the next line does.
    EXPECT_EQ(top->GetComponentInChildren<Other>(), nullptr);
    EXPECT_NE(top->GetComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

TEST(Hierarchy, ReparentingUnderAHiddenParentDisables) {
    std::vector<std::string> log;  // outlives the world, whose teardown still records
    engine::World world;
    auto* hiddenParent = world.CreateObject("hp");
    hiddenParent->SetActive(false);
    auto* o = world.CreateObject("o");
    o->AddComponent<enginetest::Recorder>(&log);
    world.Step(kFrame);
    // Drops what creation and the first Step recorded, so that only the effect of the new parent
    // is compared.
    log.clear();
    o->SetParent(hiddenParent);
    EXPECT_FALSE(o->IsActiveInHierarchy());
    // The object's own flag is untouched. It is inactive only through its parent, which is why the
    // two queries differ.
    EXPECT_TRUE(o->IsActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"o.disable"}));
}

TEST(TransformMath, WorldLocalRoundTripsThroughAParent) {
    engine::World world;
    auto* parent = world.CreateObject("p");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = world.CreateObject("c", parent);
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // +Z of a parent turned 90 degrees about Y points along +X; scale 2 doubles the offset.
    ExpectNear(child->GetTransform().Position(), {12, 0, 0});
    ExpectNear(parent->GetTransform().Forward(), {1, 0, 0});
    child->GetTransform().SetPosition({10, 5, 0});
    // The way back: (10,5,0) minus (10,0,0) is (0,5,0), the turn about Y leaves that alone, and
    // dividing by the scale of 2 gives 2.5.
    ExpectNear(child->GetTransform().LocalPosition(), {0, 2.5f, 0});
    // A direction ignores position and scale, so the result keeps length 1.
    ExpectNear(parent->GetTransform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent->GetTransform().TransformPoint({0, 0, 1}), {12, 0, 0});
    // Reparenting keeps the world pose by default.
    child->SetParent(nullptr);
    ExpectNear(child->GetTransform().Position(), {10, 5, 0});
}

TEST(TransformMath, EulerAnglesUseTheZeroTo360Convention) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}},
        {{30, 45, 10}, {30, 45, 10}}, {{-20, 0, 0}, {340, 0, 0}}, {{0, 180, 0}, {0, 180, 0}},
    };
    for (const Case& c : cases) {
        // The angles pass through a quaternion, which keeps no count of full turns: 450 degrees
        // comes back as 90.
        glm::vec3 e = engine::Transform::ToEuler(engine::Transform::FromEuler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Measures the difference around the circle. A result of 359.9999 where 0 is expected
            // gives d = 359.9999, but 360 - d is only 0.0001, so rounding at the wrap does not
            // fail the case.
            float d = std::fmod(std::fabs(e[i] - c.out[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << " of " << c.in.x << "," << c.in.y;
        }
    }
}

TEST(TransformMath, LookAtTurnsForwardTowardsTheTarget) {
    engine::World world;
    auto* o = world.CreateObject("o");
    o->GetTransform().SetPosition({1, 0, 1});
    o->GetTransform().LookAt({1, 0, 5});
    ExpectNear(o->GetTransform().Forward(), {0, 0, 1});
    // The target lies at (-4,0,0) from the object, so forward is -X. A yaw of 90 faces +X, which
    // makes this one 270.
    o->GetTransform().LookAt({-3, 0, 1});
    ExpectNear(o->GetTransform().Forward(), {-1, 0, 0});
    EXPECT_NEAR(o->GetTransform().EulerAngles().y, 270.0f, 1e-3f);
    o->GetTransform().LookAt({1, 0, 1});  // own position: heading kept
    EXPECT_NEAR(o->GetTransform().EulerAngles().y, 270.0f, 1e-3f);
}

// The markers found by walking the tree now, as FindObjectsOfType answers after a change.
std::vector<Marker*> WalkForMarkers(const engine::World& world, bool includeInactive) {
    std::vector<Marker*> found;
    for (const auto& root : world.Roots()) {
        std::vector<Marker*> more = root->GetComponentsInChildren<Marker>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

TEST(Hierarchy, FoundObjectsOfATypeFollowEveryChangeToTheTree) {
    engine::World world;
    // The function receives the new root object and fills it in.
    world.RegisterTemplate("crate", [](engine::SceneObject& root) { root.AddComponent<Marker>(); });
    engine::SceneObject* a = world.CreateObject("a");
    a->AddComponent<Marker>()->value = 1;
    engine::SceneObject* b = world.CreateObject("b");
    engine::SceneObject* child = world.CreateObject("child", b);
    child->AddComponent<Marker>()->value = 2;
    engine::SceneObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Set by the first change and used by a later one. The lambdas capture it by reference and so
    // see the new value, but the table must run in its order on this one tree.
    engine::SceneObject* added = nullptr;
    const Change changes[] = {
        {"an object with a marker is made",
         [&] { (added = world.CreateObject("added", a))->AddComponent<Marker>(); }},
        {"a marker is added to an object", [&] { b->AddComponent<Marker>(); }},
        {"a parent is hidden", [&] { b->SetActive(false); }},
        {"and shown again", [&] { b->SetActive(true); }},
        {"a child moves under a hidden parent", [&] { child->SetParent(hidden); }},
        {"and back", [&] { child->SetParent(b); }},
        {"a root moves to the front", [&] { b->SetSiblingIndex(0); }},
        {"a child is hidden", [&] { added->SetActive(false); }},
        {"a template is placed", [&] { world.Instantiate("crate", b); }},
        {"an object is cloned", [&] { world.Clone(*a); }},
        {"a marker is queued for destruction", [&] { world.Destroy(a->GetComponent<Marker>()); }},
        {"an object is queued for destruction", [&] { world.Destroy(child); }},
        {"the destructions are carried out", [&] { world.FlushDestroyed(); }},
    };
    // Both kinds of search must agree with the walk before anything has changed.
    for (bool includeInactive : {false, true}) {
        EXPECT_EQ(world.FindObjectsOfType<Marker>(includeInactive), WalkForMarkers(world, includeInactive));
    }
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        world.FindObjectsOfType<Marker>();  // an answer kept from before the change
        change.apply();
        for (bool includeInactive : {false, true}) {
            EXPECT_EQ(world.FindObjectsOfType<Marker>(includeInactive),
                      WalkForMarkers(world, includeInactive))
                << (includeInactive ? "with hidden ones" : "shown ones");
        }
    }
    // Nothing changed: the same answer, and no change counted for asking.
    const std::uint64_t generation = world.TreeGeneration();
    EXPECT_EQ(world.FindObjectsOfType<Marker>(), WalkForMarkers(world, false));
    EXPECT_EQ(world.TreeGeneration(), generation);
    // The shown markers at the end: b's own, the crate's under it (b is first now), the clone of a's.
    ASSERT_EQ(world.FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().front(), b->GetComponent<Marker>());
}

TEST(Templates, InstantiatePosesAndClones) {
    engine::World world;
    world.RegisterTemplate("crate", [](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({0, 1, 0});
        root.AddComponent<Marker>()->value = 7;
        root.GetWorld()->CreateObject("lid", &root);
    });
    auto* holder = world.CreateObject("holder");
    holder->GetTransform().SetPosition({5, 0, 0});
    // Without a pose the template's own (0,1,0) stays local to the holder at (5,0,0), which gives
    // (5,1,0).
    auto* local = world.Instantiate("crate", holder);
    ExpectNear(local->GetTransform().Position(), {5, 1, 0});
    // A pose passed in is a world pose: the result stands at (0,0,9), not offset by the holder.
    auto* placed =
        world.Instantiate("crate", glm::vec3(0, 0, 9), engine::Transform::FromEuler({0, 90, 0}), holder);
    ExpectNear(placed->GetTransform().Position(), {0, 0, 9});
    EXPECT_NEAR(placed->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(world.Instantiate("missing"), nullptr);

    // Changed after placing, so the copy shows whether a clone takes the current value or the
    // template's 7.
    local->GetComponent<Marker>()->value = 42;
    local->AddComponent<Other>();  // not cloneable: left out with a log line
    auto* copy = world.Clone(*local);
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 42);
    EXPECT_EQ(copy->GetComponent<Other>(), nullptr);
    EXPECT_NE(copy->Find("lid"), nullptr);
    EXPECT_NE(copy->GetComponent<Marker>(), local->GetComponent<Marker>());
}

TEST(Events, ListenersMayChangeTheListWhileItIsRaised) {
    engine::Event event;
    std::vector<int> calls;
    // Declared first because the first listener captures it by reference. It gets its real value
    // before the event is raised.
    engine::Event::Id second = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(second);                     // removed during the walk: not called
        event.Subscribe([&] { calls.push_back(3); });  // added during the walk: next time
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    // Listener 1 runs again, removes an id that is already gone and adds one more listener. Only
    // the one added in the first round answers 3, so the result is {1, 3} and not {1, 3, 3}.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Events, ListenSubscriptionsEndWithTheirComponentAndOutliveTheEvent) {
    engine::World world;
    // Held by pointer so that the test can end the event before the component that listens to it.
    auto event = std::make_unique<engine::Event>();
    int calls = 0;
    auto* o = world.CreateObject("o");
    o->AddComponent<Marker>()->Listen(*event, [&] { ++calls; });
    event->Raise();
    world.Destroy(o);
    world.Step(kFrame);
    event->Raise();
    EXPECT_EQ(calls, 1);
    // The subscription is removed from the event, not just skipped when it is raised.
    EXPECT_EQ(event->ListenerCount(), 0u);

    auto* p = world.CreateObject("p");
    p->AddComponent<Marker>()->Listen(*event, [&] { ++calls; });
    event.reset();  // the event dies first (a discarded settings object)
    world.Destroy(p);
    world.Step(kFrame);  // no crash
}

}  // namespace
