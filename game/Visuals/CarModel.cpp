/*
 * Turns a CarShape, a set of measurements and option flags, into a car made of separate named
 * objects. CarModel::Build derives a Layout from the shape once and passes it to four helpers, for
 * the shell, trim and lights, body parts, and extras, then adds the wheels; the helpers share that
 * Layout and a mesh key prefix holding the type's name. Most pieces go through AddPiece, which
 * places the mesh about a pivot and offers a coarser mesh for distance. The parts under
 * "BodyParts" are named so that FindPart can reach them from a VehiclePartType, so those names and
 * the enum must agree.
 */
#include "Visuals/CarModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Visuals/CarShape.h"
#include "Visuals/ModelParts.h"
#include "Visuals/VisualPalette.h"
#include "Visuals/WheelModel.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshBuilder;
using Build = std::function<void(MeshBuilder&)>;

constexpr float kPanel = 0.03f;  // thickness of a body panel
// Two bevels take 0.024 of the 0.03 thickness, which leaves a narrow flat edge; a panel made
// thinner than that needs a smaller bevel.
constexpr float kPanelBevel = 0.012f;
constexpr float kCabinInset = 0.10f;  // the cabin sits this far in from the body sides
constexpr float kCabinBevel = 0.07f;

// Where the panels and glass of one car shape go, derived once from its CarShape.
struct Layout {
    // Held by reference, so the CarShape must outlive the Layout. In CarModel::Build both last
    // until the function returns.
    const CarShape& s;
    float halfLength;
    float halfWidth;
    float archRadius;
    float panelBottom;
    float panelTop;
    float frontFenderStart;  // front fender: from here to the nose
    float frontDoorFront;
    float rearDoorBack;
    float doorSplit;
    float rearFenderEnd;
    float noseTopZ;  // where the bonnet slope meets the nose

    explicit Layout(const CarShape& shape) : s(shape) {
        halfLength = s.length * 0.5f;
        halfWidth = s.width * 0.5f;
        archRadius = s.wheelRadius + 0.07f;
        panelBottom = s.floorY + 0.10f;
        panelTop = s.beltY - 0.04f;
        // The fender begins 0.04 behind the arch and the door ends 0.07 behind it, which leaves a
        // 0.03 gap between the two panels. The rear axle mirrors this.
        frontFenderStart = s.axleFrontZ - archRadius - 0.04f;
        frontDoorFront = s.axleFrontZ - archRadius - 0.07f;
        rearDoorBack = s.axleRearZ + archRadius + 0.07f;
        rearFenderEnd = s.axleRearZ + archRadius + 0.04f;
        // The split is measured from the back of the rear door. For doors spanning -0.8 to 0.7 it
        // falls at -0.08 normally and at -0.35 with twoDoors, which lengthens the front door and
        // shortens the rear one; both are still built.
        doorSplit = rearDoorBack + (frontDoorFront - rearDoorBack) * (s.twoDoors ? 0.30f : 0.48f);
        noseTopZ = halfLength - 0.25f;
    }
    // The height of the body's top surface at z (the bonnet slopes down towards the nose).
    float TopAt(float z) const {
        if (z <= s.cabinFrontZ) return s.beltY;
        // With cabinFrontZ 0.8, noseTopZ 1.8 and noseDrop 0.1, z = 1.3 gives t = 0.5 and a height
        // 0.05 below the belt. The clamp holds the full drop for z beyond noseTopZ, where the
        // bonnet and its stripes end.
        float t = std::clamp((z - s.cabinFrontZ) / (noseTopZ - s.cabinFrontZ), 0.0f, 1.0f);
        return s.beltY - s.noseDrop * t;
    }
    // The side outline as (z, y) points, running forward along the floor and back along the top.
    // Its corners at cabinFrontZ and noseTopZ are the ends between which TopAt interpolates, so
    // the two must change together or the bonnet will float or sink.
    std::vector<glm::vec2> BodyProfile() const {
        float L = halfLength;
        return {{-L, s.floorY + 0.12f},
                {-L + 0.12f, s.floorY},
                {L - 0.15f, s.floorY},
                {L, s.floorY + 0.15f},
                {L, s.beltY - s.noseDrop - 0.08f},
                {noseTopZ, s.beltY - s.noseDrop},
                {s.cabinFrontZ, s.beltY},
                {-L + 0.15f, s.beltY},
                {-L, s.beltY - 0.10f}};
    }
    // A trapezoid standing on the belt line, with the windscreen leaning back by frontRake and the
    // rear window leaning forward by rearRake. The two rakes together must stay below the cabin's
    // length, or the roof edge crosses itself.
    std::vector<glm::vec2> CabinProfile() const {
        return {{s.cabinRearZ, s.beltY},
                {s.cabinFrontZ, s.beltY},
                {s.cabinFrontZ - s.frontRake, s.roofY},
                {s.cabinRearZ + s.rearRake, s.roofY}};
    }
    // Shared by the cabin, its glass and the roof rack, so a change of inset moves them together.
    float CabinHalfWidth() const { return halfWidth - kCabinInset; }
};

// A box spanning [lo, hi] with chamfered edges.
void Span(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel) {
    b.AddChamferBox((lo + hi) * 0.5f, glm::abs(hi - lo), bevel);
}

// A panel on the car's side (side = -1 left, +1 right) between two z values.
void SidePanel(MeshBuilder& b, const Layout& l, float side, float zBack, float zFront, float yBottom,
               float yTop) {
    // The panel is centred 0.012 outside the body side and is 0.03 thick, so it reaches from 0.003
    // inside the body to 0.027 outside it. The small overlap closes the seam, and the arches and
    // chrome strips rely on that outer face.
    float x = side * (l.halfWidth + kPanel * 0.4f);
    Span(b, {x - kPanel * 0.5f, yBottom, zBack}, {x + kPanel * 0.5f, yTop, zFront}, kPanelBevel);
}

// A slab following the top of the body from zBack to zFront, inset from the sides.
void TopPanel(MeshBuilder& b, const Layout& l, float zBack, float zFront, float inset) {
    // The slab is sunk 0.01 into the body and rises kPanel above it. Only the two ends are
    // sampled, with a straight line between them, so it follows the body just where TopAt is
    // itself close to straight from zBack to zFront.
    std::vector<glm::vec2> profile = {{zBack, l.TopAt(zBack) - 0.01f},
                                      {zFront, l.TopAt(zFront) - 0.01f},
                                      {zFront, l.TopAt(zFront) + kPanel},
                                      {zBack, l.TopAt(zBack) + kPanel}};
    b.AddExtrusion(profile, -l.halfWidth + inset, l.halfWidth - inset, kPanelBevel);
}

// Glass lying on the slanted face of the cabin that runs from `from` to `to` (z, y), `sign`
// +1 for a face looking forward, -1 for one looking back.
void SlopeGlass(MeshBuilder& b, glm::vec2 from, glm::vec2 to, float halfWidth, float sign) {
    // Normalising needs `from` and `to` to differ, and the 0.06 margin taken from both ends below
    // needs a face longer than 0.12.
    glm::vec2 along = glm::normalize(to - from);
    // For a windscreen rising 0.5 while going back 0.5, along is (-0.71, 0.71) in (z, y) and the
    // normal becomes (0.71, 0.71), forwards and up. The other sign gives the rear window a normal
    // pointing backwards and up.
    glm::vec2 normal = sign > 0.0f ? glm::vec2(along.y, -along.x) : glm::vec2(-along.y, along.x);
    // Concerns nearly level faces only: there the sign says little about the direction, so a
    // normal pointing down is turned up.
    if (glm::dot(normal, glm::vec2(0.0f, 1.0f)) < 0.0f && std::abs(normal.x) < 0.2f) normal = -normal;
    float length = glm::length(to - from);
    // Lifted 0.006 off the cabin along the normal, so the glass and the paint below do not share a
    // plane and flicker.
    glm::vec2 a = from + along * 0.06f + normal * 0.006f;
    glm::vec2 c = from + along * (length - 0.06f) + normal * 0.006f;
    auto at = [](float x, glm::vec2 zy) { return glm::vec3(x, zy.y, zy.x); };
    // A point one unit inside the car, given to AddConvexFace as the side the glass must face away
    // from.
    glm::vec2 behind = (from + to) * 0.5f - normal;
    b.AddConvexFace({at(-halfWidth, a), at(halfWidth, a), at(halfWidth, c), at(-halfWidth, c)},
                    at(0.0f, behind));
}

// Gives a piece built by `build` the same build made coarse as its far mesh, when that saves triangles.
void SetFarLook(engine::SceneObject& piece, const std::string& meshKey, const Build& build) {
    // The renderer is used unchecked, so the piece must carry a MeshRenderer itself.
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    // The same build runs again under its own key, with the coarse setting switched on before any
    // geometry is added. The lambda captures by reference, so it is valid only during this call.
    auto far = ModelParts::Cached(meshKey + "/Far", [&](MeshBuilder& b) {
        b.SetCoarse(true);
        build(b);
    });
    // A plain box may come out no smaller when coarse. An equal count also leaves the piece with
    // its one mesh, since switching would gain nothing.
    if (far->TriangleCount() < renderer->GetMesh()->TriangleCount())
        renderer->SetFarMesh(far, CarModel::kFarDistance);
}

// Adds one object under `parent` whose mesh is built in car coordinates and then moved so the
// object's origin is at `pivot`.
engine::SceneObject* AddPiece(engine::SceneObject& parent, const std::string& meshKey, const char* name,
                              const glm::vec3& pivot, std::shared_ptr<engine::Material> material,
                              const Build& build) {
    // Shifting the mesh by -pivot and placing the object at +pivot cancel out, so the piece
    // appears where it was drawn but turns about the pivot. With a pivot at z 0.8, a vertex drawn
    // at z 1.8 is stored at 1.0. This holds only while the parent sits at the car's origin.
    const Build placed = [&](MeshBuilder& b) {
        b.PushTransform(glm::translate(glm::mat4(1.0f), -pivot));
        build(b);
        b.PopTransform();
    };
    engine::SceneObject* piece =
        ModelParts::Add(parent, name, ModelParts::Cached(meshKey, placed), std::move(material), pivot);
    // Passes the shifted build, not the raw one; otherwise the far mesh would jump by the pivot
    // when it takes over.
    SetFarLook(*piece, meshKey, placed);
    return piece;
}

void BuildShell(engine::SceneObject& root, const Layout& l, const std::string& key,
                const std::shared_ptr<engine::Material>& paint) {
    const CarShape& s = l.s;
    AddPiece(root, key + "Body", "Body", {}, paint,
             [&](MeshBuilder& b) { b.AddExtrusion(l.BodyProfile(), -l.halfWidth, l.halfWidth, 0.07f); });
    engine::SceneObject* cabin = AddPiece(root, key + "Cabin", "Cabin", {}, paint, [&](MeshBuilder& b) {
        float cw = l.CabinHalfWidth();
        b.AddExtrusion(l.CabinProfile(), -cw, cw, kCabinBevel);
        // The pillar between the side windows.
        float top = s.roofY - 0.05f;
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (cw + 0.006f);
            // Reaches 0.018 outside the cabin side while the glass lies at 0.004, so this strip
            // visibly divides one pane into two windows. It is centred on doorSplit to line up
            // with the gap between the doors.
            Span(b, {x - 0.012f, s.beltY, l.doorSplit - 0.045f}, {x + 0.012f, top, l.doorSplit + 0.045f},
                 0.006f);
        }
    });
    if (s.stripes) {
        // Hung from the cabin but drawn in car coordinates, which works because the cabin's pivot
        // is the origin.
        AddPiece(*cabin, key + "RoofStripes", "Stripes", {},
                 VisualPalette::Shared("Stripe", VisualPalette::kWhite, 0.5f), [&](MeshBuilder& b) {
                     float zb = s.cabinRearZ + s.rearRake + 0.05f;
                     float zf = s.cabinFrontZ - s.frontRake - 0.05f;
                     for (float x : {-0.17f, 0.17f})
                         Span(b, {x - 0.08f, s.roofY - 0.01f, zb}, {x + 0.08f, s.roofY + 0.006f, zf}, 0.004f);
                 });
    }
    AddPiece(
        root, key + "Windows", "Windows", {}, VisualPalette::Shared("Glass", VisualPalette::kGlass, 0.95f),
        [&](MeshBuilder& b) {
            float cw = l.CabinHalfWidth();
            // The inset of 0.115 is the cabin's 0.07 bevel plus a 0.045 margin, which keeps the
            // pane on the flat part of the side.
            std::vector<glm::vec2> side = MeshBuilder::InsetPolygon(l.CabinProfile(), kCabinBevel + 0.045f);
            for (float sign : {-1.0f, 1.0f}) {
                std::vector<glm::vec3> face;
                for (const glm::vec2& p : side) face.push_back({sign * (cw + 0.004f), p.y, p.x});
                // Both sides list the points in the same order, so mirroring reverses the winding
                // on one of them. The cabin's centre is passed as the inner point that settles
                // which way each pane faces.
                b.AddConvexFace(face,
                                {0.0f, (s.beltY + s.roofY) * 0.5f, (s.cabinFrontZ + s.cabinRearZ) * 0.5f});
            }
            float glassHalf = cw - kCabinBevel - 0.05f;
            SlopeGlass(b, {s.cabinFrontZ, s.beltY}, {s.cabinFrontZ - s.frontRake, s.roofY}, glassHalf, 1.0f);
            SlopeGlass(b, {s.cabinRearZ, s.beltY}, {s.cabinRearZ + s.rearRake, s.roofY}, glassHalf, -1.0f);
        });
}

void BuildTrimAndLights(engine::SceneObject& root, const Layout& l, const std::string& key) {
    const CarShape& s = l.s;
    float L = l.halfLength;
    float W = l.halfWidth;
    // The nose's upper corner lies 0.08 below the dropped belt, so this height is 0.09 under that
    // corner and the grille's top edge stops 0.01 short of it. Grille, chrome surround and
    // headlights all hang from this value.
    float lightY = s.beltY - s.noseDrop - 0.17f;
    AddPiece(
        root, key + "Trim", "Trim", {}, VisualPalette::Shared("Trim", VisualPalette::kTrim, 0.25f),
        [&](MeshBuilder& b) {
            // Underbody, grille, mirrors and the dark arches round the wheels.
            Span(b, {-W + 0.12f, s.floorY - 0.04f, s.axleRearZ - 0.5f},
                 {W - 0.12f, s.floorY + 0.04f, s.axleFrontZ + 0.5f}, 0.02f);
            Span(b, {-W + 0.45f, lightY - 0.08f, L - 0.03f}, {W - 0.45f, lightY + 0.08f, L + 0.012f}, 0.015f);
            for (float side : {-1.0f, 1.0f}) {
                float x = side * (W + 0.07f);
                Span(b, {x - 0.07f, s.beltY + 0.06f, s.cabinFrontZ - 0.28f},
                     {x + 0.07f, s.beltY + 0.16f, s.cabinFrontZ - 0.1f}, 0.02f);
                std::vector<glm::vec2> arch;
                // Eleven points from 0 to 180 degrees make a filled half disc whose straight edge
                // lies at the height of the wheel's centre.
                for (int i = 0; i <= 10; ++i) {
                    float a = std::numbers::pi_v<float> * static_cast<float>(i) / 10.0f;
                    arch.push_back({std::cos(a) * l.archRadius, std::sin(a) * l.archRadius});
                }
                for (float axle : {s.axleFrontZ, s.axleRearZ}) {
                    std::vector<glm::vec2> placed;
                    for (const glm::vec2& p : arch) placed.push_back({p.x + axle, p.y + s.wheelRadius});
                    // Starts exactly at the side panels' outer face, 0.9 * 0.03 = 0.027 from the
                    // body.
                    float x0 = side * (W + kPanel * 0.9f);
                    // The extrusion is given its lower x first. With W = 0.9 the right arch runs
                    // from 0.927 to 0.939 and the left from -0.939 to -0.927, so on the left the
                    // two ends have to be swapped.
                    b.AddExtrusion(placed, std::min(x0, x0 + side * 0.012f), std::max(x0, x0 + side * 0.012f),
                                   0.0f);
                }
                if (s.runningBoards) {
                    Span(b, {side * W - 0.09f, s.floorY - 0.02f, l.rearFenderEnd},
                         {side * W + 0.09f, s.floorY + 0.03f, l.frontFenderStart}, 0.015f);
                }
            }
        });
    // Either flag creates the piece and its grille surround, but the strips along the sides need
    // chromeTrim.
    if (s.chromeTrim || s.chromeBumpers) {
        AddPiece(root, key + "Chrome", "Chrome", {},
                 VisualPalette::Shared("Chrome", VisualPalette::kChrome, 0.95f), [&](MeshBuilder& b) {
                     if (s.chromeTrim) {
                         for (float side : {-1.0f, 1.0f}) {
                             float x = side * (W + kPanel + 0.004f);
                             Span(b, {x - 0.008f, s.beltY - 0.09f, -L + 0.35f},
                                  {x + 0.008f, s.beltY - 0.07f, L - 0.35f}, 0.003f);
                         }
                     }
                     // A grille surround in front of the dark grille.
                     Span(b, {-W + 0.42f, lightY - 0.1f, L - 0.01f}, {W - 0.42f, lightY - 0.075f, L + 0.02f},
                          0.006f);
                     Span(b, {-W + 0.42f, lightY + 0.075f, L - 0.01f}, {W - 0.42f, lightY + 0.1f, L + 0.02f},
                          0.006f);
                 });
    }
    const Build plates = [&](MeshBuilder& b) {
        // The plate spans 0.115 to 0.135 beyond the body's end, just proud of the bumpers, which
        // reach 0.11.
        for (float z : {L + 0.125f, -L - 0.125f})
            Span(b, {-0.26f, s.floorY + 0.06f, z - 0.01f}, {0.26f, s.floorY + 0.18f, z + 0.01f}, 0.008f);
    };
    SetFarLook(*ModelParts::Add(root, "Plates", ModelParts::Cached(key + "Plates", plates),
                                VisualPalette::Shared("Plate", VisualPalette::kWhite, 0.3f)),
               key + "Plates", plates);
    const Build lights = [&](MeshBuilder& b) {
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (W - 0.28f);
            if (s.roundLights) {
                b.AddCylinder({x, lightY + 0.02f, L - 0.01f}, {0, 0, 1}, 0.11f, 0.08f, 14, 0.02f, true);
            } else {
                Span(b, {x - 0.17f, lightY - 0.05f, L - 0.04f}, {x + 0.17f, lightY + 0.07f, L + 0.012f},
                     0.02f);
            }
        }
        // Headlights before this call, taillights after it, in the order of the two materials
        // below. The far mesh runs the same lambda, so its submeshes match those materials too.
        b.NextSubmesh();
        for (float side : {-1.0f, 1.0f}) {
            // With a tailgate the lamps are upright and fill W - 0.16 to W - 0.02, clear of the
            // tailgate panel that ends at W - 0.2. Otherwise they are wide and low.
            if (s.tailgate) {
                float x = side * (W - 0.09f);
                Span(b, {x - 0.07f, s.beltY - 0.38f, -L - 0.012f}, {x + 0.07f, s.beltY - 0.04f, -L + 0.04f},
                     0.015f);
            } else {
                float x = side * (W - 0.27f);
                Span(b, {x - 0.17f, s.beltY - 0.22f, -L - 0.012f}, {x + 0.17f, s.beltY - 0.1f, -L + 0.04f},
                     0.02f);
            }
        }
    };
    SetFarLook(*ModelParts::AddMulti(root, "Lights", ModelParts::Cached(key + "Lights", lights),
                                     {VisualPalette::SharedGlow("Headlight", VisualPalette::kHeadlight),
                                      VisualPalette::SharedGlow("Taillight", VisualPalette::kTaillight)}),
               key + "Lights", lights);
}

void BuildBodyParts(engine::SceneObject& root, const Layout& l, const std::string& key) {
    const CarShape& s = l.s;
    float L = l.halfLength;
    float W = l.halfWidth;
    engine::SceneObject* parts = ModelParts::AddEmpty(root, "BodyParts");
    // A lambda rather than one material, so that each panel makes its own request to Make. Body,
    // cabin and bed instead share the single paint created in CarModel::Build.
    auto paint = [&] { return VisualPalette::Make("Paint", s.paint, s.gloss); };
    auto bumper = [&] {
        return s.chromeBumpers ? VisualPalette::Make("Chrome", VisualPalette::kChrome, 0.95f) : paint();
    };
    float bumperY = s.floorY + 0.11f;
    AddPiece(*parts, key + "FrontBumper", "FrontBumper", {0, bumperY, L - 0.02f}, bumper(),
             [&](MeshBuilder& b) {
                 Span(b, {-W - 0.02f, s.floorY - 0.02f, L - 0.16f}, {W + 0.02f, s.floorY + 0.24f, L + 0.11f},
                      0.06f);
             });
    AddPiece(*parts, key + "RearBumper", "RearBumper", {0, bumperY, -L + 0.02f}, bumper(),
             [&](MeshBuilder& b) {
                 Span(b, {-W - 0.02f, s.floorY - 0.02f, -L - 0.11f},
                      {W + 0.02f, s.floorY + 0.24f, -L + 0.16f}, 0.06f);
             });
    float bonnetBack = s.cabinFrontZ + 0.03f;
    // The pivot is on the rear edge at the height of the body top, so a rotation about x lifts the
    // nose end.
    AddPiece(
        *parts, key + "Bonnet", "Bonnet", {0, l.TopAt(bonnetBack), bonnetBack}, paint(), [&](MeshBuilder& b) {
            TopPanel(b, l, bonnetBack, L - 0.2f, 0.09f);
            if (s.bonnetScoop) {
                float z = (bonnetBack + L) * 0.5f;
                Span(b, {-0.3f, l.TopAt(z) - 0.02f, z - 0.35f}, {0.3f, l.TopAt(z) + 0.12f, z + 0.3f}, 0.04f);
            }
        });
    // Has to follow the bonnet's creation, because the lookup below is dereferenced without a
    // check.
    if (s.stripes) {
        // Built round the bonnet's own pivot: the stripes are a child of the bonnet and lift with it.
        engine::SceneObject* bonnet = parts->Find("Bonnet");
        glm::vec3 pivot(0, l.TopAt(bonnetBack), bonnetBack);
        auto stripes = ModelParts::Cached(key + "BonnetStripes", [&](MeshBuilder& b) {
            b.PushTransform(glm::translate(glm::mat4(1.0f), -pivot));
            float front = L - 0.24f;
            for (float x : {-0.17f, 0.17f}) {
                std::vector<glm::vec2> profile = {
                    {bonnetBack + 0.02f, l.TopAt(bonnetBack) + kPanel - 0.004f},
                    {front, l.TopAt(front) + kPanel - 0.004f},
                    {front, l.TopAt(front) + kPanel + 0.006f},
                    {bonnetBack + 0.02f, l.TopAt(bonnetBack) + kPanel + 0.006f}};
                b.AddExtrusion(profile, x - 0.08f, x + 0.08f, 0.0f);
            }
            b.PopTransform();
        });
        ModelParts::Add(*bonnet, "Stripes", stripes,
                        VisualPalette::Shared("Stripe", VisualPalette::kWhite, 0.5f));
    }
    // Tested before tailgate, so a shape with both flags gets the bed flap. All three branches use
    // the same object name and differ in form and pivot: the flap turns near its lower edge, the
    // tailgate near its upper edge, and the lid at its front edge behind the cabin.
    if (s.pickupBed) {
        AddPiece(*parts, key + "Digi", "Digi", {0, s.beltY, -L}, paint(), [&](MeshBuilder& b) {
            Span(b, {-W + 0.1f, s.beltY - 0.02f, -L - 0.02f}, {W - 0.1f, s.beltY + 0.36f, -L + 0.03f},
                 kPanelBevel);
        });
    } else if (s.tailgate) {
        AddPiece(*parts, key + "Digi", "Digi", {0, s.beltY, -L}, paint(), [&](MeshBuilder& b) {
            Span(b, {-W + 0.2f, s.floorY + 0.3f, -L - 0.02f}, {W - 0.2f, s.beltY - 0.04f, -L + 0.012f},
                 kPanelBevel);
        });
    } else {
        float front = s.cabinRearZ - 0.03f;
        // Starts 0.17 from the tail because the body's top begins to fall away at 0.15, while
        // TopAt keeps returning the belt height there.
        AddPiece(*parts, key + "Digi", "Digi", {0, s.beltY, front}, paint(),
                 [&](MeshBuilder& b) { TopPanel(b, l, -L + 0.17f, front, 0.09f); });
    }
    struct Side {
        const char* fender;
        const char* rearFender;
        const char* door;
        const char* rearDoor;
        float sign;
    };
    // The names double as mesh keys and object names. FindPart looks them up by enum name, so
    // renaming one here alone breaks that lookup.
    const Side sides[] = {{"FrontLeftFender", "RearLeftFender", "FrontLeftDoor", "RearLeftDoor", -1.0f},
                          {"FrontRightFender", "RearRightFender", "FrontRightDoor", "RearRightDoor", 1.0f}};
    float panelMid = (l.panelBottom + l.panelTop) * 0.5f;
    for (const Side& side : sides) {
        float x = side.sign * W;
        // Fenders pivot at the middle between their inner edge and the car's end: a rear fender
        // edge at -0.9 and a tail at -2.1 give -1.5.
        AddPiece(*parts, key + side.fender, side.fender, {x, panelMid, (l.frontFenderStart + L) * 0.5f},
                 paint(), [&](MeshBuilder& b) {
                     SidePanel(b, l, side.sign, l.frontFenderStart, L - 0.2f, l.panelBottom, l.panelTop);
                 });
        AddPiece(*parts, key + side.rearFender, side.rearFender, {x, panelMid, (l.rearFenderEnd - L) * 0.5f},
                 paint(), [&](MeshBuilder& b) {
                     SidePanel(b, l, side.sign, -L + 0.2f, l.rearFenderEnd, l.panelBottom, l.panelTop);
                 });
        // The pivot is the door's front edge, so turning it about y swings the rear edge out. The
        // rear door does the same from doorSplit, and the 0.01 each gives up there leaves a 0.02
        // gap.
        AddPiece(*parts, key + side.door, side.door, {x, panelMid, l.frontDoorFront}, paint(),
                 [&](MeshBuilder& b) {
                     SidePanel(b, l, side.sign, l.doorSplit + 0.01f, l.frontDoorFront, l.panelBottom - 0.04f,
                               l.panelTop);
                     // The handle, in the door's colour.
                     float hx = side.sign * (W + kPanel + 0.005f);
                     // Placed near the rear edge, opposite the hinge side, and standing 0.02 out
                     // from the door's face.
                     Span(b, {hx - 0.012f, l.panelTop - 0.12f, l.doorSplit + 0.08f},
                          {hx + 0.012f, l.panelTop - 0.08f, l.doorSplit + 0.24f}, 0.008f);
                 });
        AddPiece(*parts, key + side.rearDoor, side.rearDoor, {x, panelMid, l.doorSplit}, paint(),
                 [&](MeshBuilder& b) {
                     SidePanel(b, l, side.sign, l.rearDoorBack, l.doorSplit - 0.01f, l.panelBottom - 0.04f,
                               l.panelTop);
                 });
    }
}

void BuildExtras(engine::SceneObject& root, const Layout& l, const std::string& key,
                 const std::shared_ptr<engine::Material>& paint) {
    const CarShape& s = l.s;
    float L = l.halfLength;
    float W = l.halfWidth;
    auto trim = VisualPalette::Shared("Trim", VisualPalette::kTrim, 0.25f);
    if (s.spoiler) {
        AddPiece(root, key + "Spoiler", "Spoiler", {}, trim, [&](MeshBuilder& b) {
            float z = -L + 0.22f;
            Span(b, {-W + 0.1f, s.beltY + 0.2f, z - 0.16f}, {W - 0.1f, s.beltY + 0.25f, z + 0.14f}, 0.02f);
            // The posts end at 0.21 above the belt while the wing starts at 0.20, so they are
            // embedded rather than just touching.
            for (float x : {-W + 0.35f, W - 0.35f})
                Span(b, {x - 0.03f, s.beltY, z - 0.06f}, {x + 0.03f, s.beltY + 0.21f, z + 0.06f}, 0.01f);
        });
    }
    if (s.roofRack) {
        AddPiece(root, key + "RoofRack", "RoofRack", {}, trim, [&](MeshBuilder& b) {
            float cw = l.CabinHalfWidth() - 0.18f;
            float zb = s.cabinRearZ + s.rearRake + 0.1f;
            float zf = s.cabinFrontZ - s.frontRake - 0.1f;
            for (float x : {-cw, cw})
                Span(b, {x - 0.03f, s.roofY, zb}, {x + 0.03f, s.roofY + 0.07f, zf}, 0.01f);
            for (float z : {zb + 0.3f, zf - 0.3f})
                Span(b, {-cw, s.roofY + 0.05f, z - 0.025f}, {cw, s.roofY + 0.09f, z + 0.025f}, 0.01f);
        });
    }
    if (s.spareWheel) {
        // Yawed by 90 degrees so that the axle, which runs across the car for the road wheels,
        // points along z and the wheel lies flat against the tail. It hangs from the root, not
        // from "Wheels", so it is not among the wheels kept out of merging.
        WheelModel::Add(root, "SpareWheel", {0, s.floorY + 0.45f, -L - 0.14f}, s.wheelRadius * 0.92f,
                        s.wheelWidth * 0.8f)
            ->GetTransform()
            .SetLocalEulerAngles({0, 90, 0});
    }
    if (s.pickupBed) {
        AddPiece(root, key + "Bed", "Bed", {}, paint, [&](MeshBuilder& b) {
            float front = s.cabinRearZ - 0.04f;
            // The walls' inner faces lie at W - 0.1, exactly the half-width of the flap built in
            // BuildBodyParts, and both rise 0.36 above the belt, so the flap closes the bed's open
            // back.
            for (float x : {-W + 0.05f, W - 0.05f})
                Span(b, {x - 0.05f, s.beltY - 0.02f, -L + 0.02f}, {x + 0.05f, s.beltY + 0.36f, front}, 0.02f);
            Span(b, {-W + 0.05f, s.beltY - 0.02f, front - 0.08f}, {W - 0.05f, s.beltY + 0.36f, front}, 0.02f);
        });
        AddPiece(root, key + "BedLiner", "BedLiner", {}, trim, [&](MeshBuilder& b) {
            Span(b, {-W + 0.1f, s.beltY - 0.01f, -L + 0.06f},
                 {W - 0.1f, s.beltY + 0.012f, s.cabinRearZ - 0.1f}, 0.005f);
        });
    }
}

}  // namespace

std::string CarModel::TemplateName(VehicleType type) { return "Visual/Car/" + EnumName(type); }

void CarModel::Build(engine::SceneObject& root, VehicleType type) {
    // Drawn merged by material while its parts stand still.
    root.AddComponent<engine::MeshBatch>();
    const CarShape& shape = CarShape::For(type);
    Layout layout(shape);
    // Carries the type so that two body styles never ask for the same mesh key.
    std::string key = "Car/" + EnumName(type) + "/";
    auto paint = VisualPalette::Make("Paint", shape.paint, shape.gloss);
    BuildShell(root, layout, key, paint);
    BuildTrimAndLights(root, layout, key);
    BuildBodyParts(root, layout, key);
    BuildExtras(root, layout, key, paint);
    engine::SceneObject* wheels = ModelParts::AddEmpty(root, "Wheels");
    // The wheels turn and ride their springs: they stay out of the car's merged meshes, which
    // cars of one type then share.
    wheels->AddComponent<engine::MeshBatch>()->SetEnabled(false);
    // Puts the wheel's outer face 0.07 beyond the body side, in front of the arch plates, which
    // end at 0.039.
    float x = layout.halfWidth - shape.wheelWidth * 0.5f + 0.07f;
    WheelModel::Add(*wheels, "Wheel_FL", {-x, shape.wheelRadius, shape.axleFrontZ}, shape.wheelRadius,
                    shape.wheelWidth);
    WheelModel::Add(*wheels, "Wheel_FR", {x, shape.wheelRadius, shape.axleFrontZ}, shape.wheelRadius,
                    shape.wheelWidth);
    WheelModel::Add(*wheels, "Wheel_RL", {-x, shape.wheelRadius, shape.axleRearZ}, shape.wheelRadius,
                    shape.wheelWidth);
    WheelModel::Add(*wheels, "Wheel_RR", {x, shape.wheelRadius, shape.axleRearZ}, shape.wheelRadius,
                    shape.wheelWidth);
}

void CarModel::RegisterTemplates(engine::World& world) {
    for (const EnumEntry<VehicleType>& entry : EnumEntries<VehicleType>()) {
        // This value stands for no vehicle, so it gets no template.
        if (entry.value == VehicleType::none) continue;
        VehicleType type = entry.value;
        // The type is captured by value because the callback can run after the loop has ended.
        // Inside a member function, Build means CarModel::Build and not the alias declared at the
        // top.
        world.RegisterTemplate(TemplateName(type), [type](engine::SceneObject& root) { Build(root, type); });
    }
}

engine::SceneObject* CarModel::FindPart(const engine::SceneObject& car, VehiclePartType part) {
    // Relies on the parts being direct children of "BodyParts"; one moved under another object
    // would no longer be found by this path.
    return car.Find("BodyParts/" + EnumName(part));
}
