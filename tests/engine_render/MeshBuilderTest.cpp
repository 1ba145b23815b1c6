/*
 * Builds the primitive shapes and checks their geometry without drawing anything. A table pairs
 * each shape's build function with the bounds it should fill, and two parameterised tests run over
 * that table, once at full detail and once coarse. The remaining tests cover segment counts,
 * submeshes, vertex colours and how a mesh cleans up bad indices. A builder's current state, such
 * as coarse mode, colour or transform, has to be set before the shape it should affect is added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

// Each primitive must come out closed-side-out: every triangle wound so that its face normal
// agrees with its vertex normals (back-face culling would hide it otherwise), and inside the
// bounds it was asked for.
struct PrimitiveCase {
    const char* name;
    std::function<void(engine::MeshBuilder&)> build;
    glm::vec3 min;
    glm::vec3 max;
    bool coarseSaves = true;  // a coarse build has fewer triangles (nothing to leave off otherwise)
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle wound so that its face normal agrees with its vertex normals.
void ExpectFacingOutwards(const engine::Mesh& mesh, const std::string& name) {
    const auto& v = mesh.Vertices();
    int checked = 0;
    for (int s = 0; s < mesh.SubmeshCount(); ++s) {
        const auto& indices = mesh.Indices(s);
        // Checking i + 2 keeps an incomplete last group from being read past the end.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const engine::Vertex& a = v[indices[i]];
            const engine::Vertex& b = v[indices[i + 1]];
            const engine::Vertex& c = v[indices[i + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // Such a triangle has no area and so no direction: its dot product would be 0 and fail
            // the check below.
            if (glm::length(face) < 1e-9f) continue;  // a pole's collapsed corner
            // Left unscaled, because only the sign of the dot product counts.
            glm::vec3 normal = a.normal + b.normal + c.normal;
            EXPECT_GT(glm::dot(face, normal), 0.0f) << name << " triangle " << i / 3;
            ++checked;
        }
    }
    // Fails if no triangle was really compared, which would otherwise pass unnoticed.
    EXPECT_GT(checked, 0) << name;
}

TEST_P(Primitive, FacesOutwardsAndFillsItsBounds) {
    engine::MeshBuilder builder;
    GetParam().build(builder);
    auto mesh = builder.Build(GetParam().name);
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ExpectFacingOutwards(*mesh, GetParam().name);
    const engine::Bounds& bounds = mesh->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], GetParam().min[axis], 1e-3f) << GetParam().name << " axis " << axis;
        EXPECT_NEAR(bounds.max[axis], GetParam().max[axis], 1e-3f) << GetParam().name << " axis " << axis;
    }
}

// The far look: the same shape, as many submeshes, facing outwards, in fewer triangles; round
// shapes with fewer segments may fall a little short of the bounds, never beyond them.
TEST_P(Primitive, ACoarseBuildIsTheSameShapeInFewerTriangles) {
    engine::MeshBuilder fine;
    GetParam().build(fine);
    engine::MeshBuilder coarse;
    // Switched on before the shape is added, since the segments are chosen while it is built.
    coarse.SetCoarse(true);
    GetParam().build(coarse);
    auto full = fine.Build(GetParam().name);
    auto cheap = coarse.Build(std::string(GetParam().name) + " (coarse)");
    ASSERT_GT(cheap->TriangleCount(), 0u);
    ExpectFacingOutwards(*cheap, cheap->Name());
    EXPECT_EQ(cheap->SubmeshCount(), full->SubmeshCount());
    if (GetParam().coarseSaves) {
        EXPECT_LT(cheap->TriangleCount(), full->TriangleCount());
    } else {
        EXPECT_EQ(cheap->TriangleCount(), full->TriangleCount());
    }
    const glm::vec3 size = GetParam().max - GetParam().min;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(cheap->GetBounds().min[axis], GetParam().min[axis] - 1e-3f) << "axis " << axis;
        EXPECT_LE(cheap->GetBounds().max[axis], GetParam().max[axis] + 1e-3f) << "axis " << axis;
        // A circle cut down to six segments spans only cos(30°) = 0.866 of its diameter across the
        // flats, so 0.85 lets it pass. For a flat axis the size is 0 and the small margin keeps
        // the check true.
        EXPECT_GE(cheap->GetBounds().Size()[axis], size[axis] * 0.85f - 1e-3f) << "axis " << axis;
    }
}

TEST(MeshBuilder, CoarseRoundShapesKeepSixSegmentsAndNeverGainAny) {
    // Half the segments, but at least six and never more than asked: 20 gives 10, 8 would give 4
    // and is raised to 6, and 4 stays 4.
    for (auto [asked, coarse] :
         {std::pair{20, 10}, std::pair{12, 6}, std::pair{8, 6}, std::pair{6, 6}, std::pair{4, 4}}) {
        EXPECT_EQ(engine::MeshBuilder::CoarseSegments(asked), coarse) << asked;
    }
}

const PrimitiveCase kPrimitives[] = {
    {"Box",
     [](engine::MeshBuilder& b) {
         // Centre and full size: 1 ± 1, 2 ± 2 and 3 ± 3 give 0 to 2, 0 to 4 and 0 to 6.
         b.AddBox({1, 2, 3}, {2, 4, 6});
     },
     {0, 0, 0},
     {2, 4, 6},
     false},
    {"ChamferBox",
     [](engine::MeshBuilder& b) {
         b.AddChamferBox({0, 0, 0}, {2, 1, 4}, 0.2f);
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2}},
    {"Extrusion",
     [](engine::MeshBuilder& b) {
         // The outline's first coordinate runs along z and its second along y, while -1 to 1 is
         // the extent in x.
         b.AddExtrusion({{-2, 0}, {2, 0}, {2, 1}, {0, 1.5f}, {-2, 1}}, -1, 1, 0.1f);
     },
     {-1, 0, -2},
     {1, 1.5f, 2}},
    {"CylinderAlongX",
     [](engine::MeshBuilder& b) {
         // The length of 0.3 is centred on the point, giving ± 0.15 along x; the radius shows in y
         // and z.
         b.AddCylinder({0, 0, 0}, {1, 0, 0}, 0.5f, 0.3f, 16, 0.05f);
     },
     {-0.15f, -0.5f, -0.5f},
     {0.15f, 0.5f, 0.5f}},
    {"FacetedCylinder",
     [](engine::MeshBuilder& b) {
         b.AddCylinder({0, 1, 0}, {0, 1, 0}, 1.0f, 2.0f, 8, 0.0f, false);
     },
     {-1, 0, -1},
     {1, 2, 1}},
    {"Cone",
     [](engine::MeshBuilder& b) {
         // The given point is the centre of the base, not of the whole cone, so y runs from 0 to
         // 2.
         b.AddCone({0, 0, 0}, 1.0f, 2.0f, 8);
     },
     {-1, 0, -1},
     {1, 2, 1}},
    {"SmoothSphere",
     [](engine::MeshBuilder& b) {
         b.AddSphere({0, 0, 0}, {1, 2, 1}, 12, 8, true);
     },
     {-1, -2, -1},
     {1, 2, 1}},
    {"FacetedSphere",
     [](engine::MeshBuilder& b) {
         b.AddSphere({0, 0, 0}, {1, 1, 1}, 8, 6, false);
     },
     {-1, -1, -1},
     {1, 1, 1}},
    {"Capsule",
     [](engine::MeshBuilder& b) {
         // The height of 2 includes the round caps: centred on y = 1, it reaches from 0 to 2.
         b.AddCapsule({0, 1, 0}, 0.25f, 2.0f, 12, 6);
     },
     {-0.25f, 0, -0.25f},
     {0.25f, 2, 0.25f},
     false},
    {"GroundQuad",
     [](engine::MeshBuilder& b) {
         b.AddGroundQuad({0, 0, 0}, {4, 2});
     },
     {-2, 0, -1},
     {2, 0, 1},
     false},
    {"Turned",
     [](engine::MeshBuilder& b) {
         // The turn applies first and the move second. The box's length of 4 swings from z to x
         // and is then centred on 5, hence 3 to 7.
         b.PushTransform(
             glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(90.0f), {0, 1, 0}));
         b.AddBox({0, 0, 0}, {2, 2, 4});
         b.PopTransform();
     },
     {3, -1, -1},
     {7, 1, 1},
     false},
};

// The shape's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(MeshBuilder, Primitive, ::testing::ValuesIn(kPrimitives),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MeshBuilder, SubmeshesKeepTheirOwnTriangles) {
    engine::MeshBuilder b;
    b.AddBox({0, 0, 0}, {1, 1, 1});
    b.NextSubmesh();
    b.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto mesh = b.Build("Two");
    ASSERT_EQ(mesh->SubmeshCount(), 2);
    // 6 sides of 2 triangles with 3 indices each make 36.
    EXPECT_EQ(mesh->Indices(0).size(), 36u);
    EXPECT_EQ(mesh->Indices(1).size(), 3u);
    // Asking for a submesh past the last one gives an empty list.
    EXPECT_TRUE(mesh->Indices(2).empty());
}

TEST(MeshBuilder, VertexColourIsTheCurrentColour) {
    engine::MeshBuilder b;
    b.SetColor(engine::Color(0.2f, 0.4f, 0.6f));
    b.AddBox({0, 0, 0}, {1, 1, 1});
    auto mesh = b.Build("Tinted");
    ASSERT_FALSE(mesh->Vertices().empty());
    for (const auto& v : mesh->Vertices()) EXPECT_EQ(v.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Mesh, TrianglesPointingPastTheVerticesAreDropped) {
    engine::Mesh mesh("Broken");
    std::vector<engine::Vertex> vertices(3);
    // Only 0, 1, 2 survives: 0, 1, 7 points past the three vertices, and the trailing 2, 1 is not
    // a whole triangle.
    mesh.Set(vertices, {{0, 1, 2, 0, 1, 7, 2, 1}});
    EXPECT_EQ(mesh.Indices(0), (std::vector<std::uint32_t>{0, 1, 2}));
    std::uint32_t before = mesh.Version();
    mesh.Set(vertices, {{0, 1, 2}});
    // The version must rise with each Set, so that a holder of older data can tell the mesh has
    // changed.
    EXPECT_GT(mesh.Version(), before);
}

}  // namespace
