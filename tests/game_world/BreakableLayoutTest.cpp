// Breakable props in the world layout: what the builder makes of a "Breakable" object (its
// solids on a kinematic body with the weight in their middle, on the breakable layer) and how
// a damaged mass is read.

#include <gtest/gtest.h>

#include "Location/WorldLayout.h"
#include "Other/BreakableObject.h"
#include "Scene/WorldBuilder.h"
#include "Visuals/VisualTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;

// Builds a small world from inline JSON and compares the marked props with an unmarked one. The
// layout parses without problems even for "Ghost", whose missing solids are only reported when the
// world is built.
TEST(BreakableLayout, ABreakableObjectStandsOnAKinematicBodyOnTheBreakableLayer) {
    LogCatcher log;
    engine::World world;
    // Registered before the build, since the layout refers to its visuals by template name.
    VisualTemplates::RegisterAll(world);
    WorldLayout layout;
    ASSERT_TRUE(layout.Parse(R"({"objects": [
        {"name": "Ground", "floors": [{"center": [0, 0, 0], "size": [30, 30]}]},
        {"name": "Cone", "template": "Visual/Prop/TrafficCone", "marker": "Breakable", "mass": 4,
         "position": [2, 0, 3], "solids": [{"center": [0, 0.37, 0], "size": [0.46, 0.74, 0.46]}]},
        {"name": "Bin", "template": "Visual/Prop/Bin", "marker": "Breakable", "position": [5, 0, 3],
         "solids": [{"center": [0, 0.4, 0], "size": [0.6, 0.8, 0.6]}, {"center": [0, 1.0, 0], "size": [0.2, 0.2, 0.2]}]},
        {"name": "Ghost", "marker": "Breakable"},
        {"name": "Lamp", "template": "Visual/Prop/StreetLamp", "solids": [{"size": [0.3, 4.5, 0.3]}]}]})",
                             "fixture.json"));
    EXPECT_EQ(layout.ProblemCount(), 0);
    EXPECT_FLOAT_EQ(layout.Objects()[1].mass, 4.0f);
    WorldBuilder::Build(world, layout);

    struct Expect {
        const char* name;
        float mass;
        glm::vec3 centreOfMass;
    };
    // The cone takes the mass of 4 from the layout, while the bin gives none and gets 15. The
    // centre of mass is the plain average of the solids' centres: for the bin (0.4 + 1.0) / 2 =
    // 0.7. Weighting by volume would put it near 0.42, and the middle of the joint bounds would be
    // 0.55.
    for (const Expect& e : {Expect{"Cone", 4.0f, {0, 0.37f, 0}}, Expect{"Bin", 15.0f, {0, 0.7f, 0}}}) {
        SCOPED_TRACE(e.name);
        engine::SceneObject* object = world.Find(e.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Layer(), BreakableObject::kLayer_breakable);
        auto* prop = object->GetComponent<BreakableObject>();
        ASSERT_NE(prop, nullptr);
        auto* body = object->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(prop->PhysicsBody(), body);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FLOAT_EQ(body->mass, e.mass);
        // Only the height is compared; the solids in the fixture are all centred on the object in
        // the other two axes.
        EXPECT_NEAR(body->centerOfMass.y, e.centreOfMass.y, 1e-5f);
        // The colliders have to be solid and attached to the prop's own body. A collider left
        // static would stay behind when the prop is knocked away.
        for (engine::BoxCollider* box : object->GetComponents<engine::BoxCollider>()) {
            EXPECT_FALSE(box->isTrigger);
            EXPECT_EQ(box->AttachedRigidbody(), body) << "its solids move with the body";
        }
    }
    EXPECT_TRUE(log.ContainsAll({"'Ghost'", "a breakable prop without solids cannot be hit"}));
    // A plain prop keeps its static solid.
    EXPECT_EQ(world.Find("Lamp")->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(world.Find("Lamp")->GetComponent<BreakableObject>(), nullptr);
}

TEST(BreakableLayout, ADamagedMassIsLoggedAndLeftToTheDefault) {
    // One value has the wrong type, a JSON string with its quotes, and the other is a valid number
    // outside the accepted range. Both must take the same path.
    for (const char* mass : {R"("heavy")", "-3"}) {
        SCOPED_TRACE(mass);
        LogCatcher log;
        WorldLayout layout;
        const std::string text =
            std::string(R"({"objects": [{"name": "Cone", "marker": "Breakable", "mass": )") + mass + "}]}";
        // A bad field does not reject the layout: parsing succeeds, the problem is logged with its
        // JSON path, and the mass reads 0 while the marker beside it is kept.
        ASSERT_TRUE(layout.Parse(text, "bad.json"));
        EXPECT_GE(layout.ProblemCount(), 1);
        EXPECT_TRUE(log.ContainsAll({"bad.json: /objects/0/mass"})) << log.All();
        EXPECT_FLOAT_EQ(layout.Objects()[0].mass, 0.0f);
        EXPECT_EQ(layout.Objects()[0].marker, "Breakable");
    }
}

}  // namespace
