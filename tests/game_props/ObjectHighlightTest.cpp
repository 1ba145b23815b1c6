// The highlight in the game's own scene: the garage door's fill is added once, pulses, stops by
// itself and is taken out again by identity, the door's Interact hides it; an object without a
// renderer, or a scene without the fill material, gets none.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "General/ReferenceManager.h"
#include "Other/ObjectHighlightController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// The list holds shared pointers, so comparing two lists compares material identity and order, not
// colours.
Materials MaterialsOf(const engine::MeshRenderer& renderer) {
    Materials list;
    for (int i = 0; i < renderer.MaterialCount(); ++i) list.push_back(renderer.GetSharedMaterial(i));
    return list;
}

// Call this only while the highlight is active: the highlight material is null once hidden, and it
// is dereferenced here.
float FillAlpha(const ObjectHighlightController& highlight) {
    return highlight.HighlightMaterial()->GetColorOr(ObjectHighlightController::kColorProperty, {}).a;
}

class ObjectHighlight : public testing::Test {
protected:
    // The game must be running before the references are fetched, since they come from its scene.
    // A failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override {
        game = std::make_unique<testsupport::GameInProcess>(dir.Path());
        game->UntilRunning();
        refs = ReferenceManager::Instance();
        ASSERT_NE(refs, nullptr);
        door = refs->doorHighlighter.Get();
        ASSERT_NE(door, nullptr);
        renderer = door->GetObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
    }

    // Declared before the game so that it is built first and destroyed last; the game uses its
    // path.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::GameInProcess> game;
    ReferenceManager* refs = nullptr;
    ObjectHighlightController* door = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ObjectHighlight, ShowingTwiceAddsOneMaterialAndHidingRestoresTheList) {
    EXPECT_EQ(&door->GetObject(), game->World().Find("Garage/Building/Door"));
    const Materials before = MaterialsOf(*renderer);
    const std::shared_ptr<engine::Mesh> ownMesh = renderer->GetMesh();
    EXPECT_FALSE(door->IsHighlightActive());

    door->ShowHighlight();
    door->ShowHighlight();
    ASSERT_TRUE(door->IsHighlightActive());
    // Two calls to show add one entry: a list of n materials grows to n + 1, and the fill takes
    // index n, the old size.
    ASSERT_EQ(renderer->MaterialCount(), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(door->HighlightMaterialIndex(), static_cast<int>(before.size()));
    const std::shared_ptr<engine::Material> fill =
        renderer->GetSharedMaterial(door->HighlightMaterialIndex());
    EXPECT_EQ(fill.get(), door->HighlightMaterial());
    EXPECT_NE(fill, refs->mat_colorFill) << "a copy, not the scene's material";
    EXPECT_EQ(fill->GetColorOr(ObjectHighlightController::kColorProperty, {}).ToHex(), "#00FF00FF");
    // The highlight colour goes to the copy alone; the shared scene material keeps its
    // half-transparent white.
    EXPECT_EQ(refs->mat_colorFill->GetColorOr(ObjectHighlightController::kColorProperty, {}).ToHex(),
              "#FFFFFF80");
    // The fill's slot draws the whole door again.
    const std::shared_ptr<engine::Mesh> drawn = renderer->GetMesh();
    ASSERT_NE(drawn, ownMesh);
    // The fill's material index needs a submesh of the same index, so the door is drawn through a
    // different mesh while highlighted.
    ASSERT_GT(drawn->SubmeshCount(), door->HighlightMaterialIndex());
    EXPECT_EQ(drawn->Indices(door->HighlightMaterialIndex()).size(), ownMesh->TriangleCount() * 3);
    // The door's own submeshes keep their indices, so its original materials go on drawing the
    // same triangles.
    for (int i = 0; i < ownMesh->SubmeshCount(); ++i) EXPECT_EQ(drawn->Indices(i), ownMesh->Indices(i));

    door->HideHighlight();
    door->HideHighlight();
    EXPECT_FALSE(door->IsHighlightActive());
    EXPECT_EQ(MaterialsOf(*renderer), before);
    // The very same mesh object comes back, not an equal copy.
    EXPECT_EQ(renderer->GetMesh(), ownMesh);
    EXPECT_EQ(door->HighlightMaterial(), nullptr);
    EXPECT_EQ(door->HighlightMaterialIndex(), -1);
}

TEST_F(ObjectHighlight, HidingTakesOutItsOwnMaterialEvenWhenOthersWereAddedAfterIt) {
    const Materials before = MaterialsOf(*renderer);
    door->ShowHighlight();
    // A weak pointer, because a shared one held here would keep the copy alive and spoil the last
    // check.
    std::weak_ptr<engine::Material> copy = renderer->GetSharedMaterial(door->HighlightMaterialIndex());
    auto later = std::make_shared<engine::Material>("Later");
    // Setting at an index equal to the count appends, so this material lands right behind the
    // fill.
    renderer->SetSharedMaterial(later, renderer->MaterialCount());
    door->HideHighlight();
    Materials expected = before;
    expected.push_back(later);
    // The fill sat between the two groups; with it gone, the later material moves down one slot.
    // Removing the last entry instead would have taken out the wrong one.
    EXPECT_EQ(MaterialsOf(*renderer), expected);
    game->Run("frames 2");
    EXPECT_TRUE(copy.expired()) << "the copy is dropped with the highlight";
}

TEST_F(ObjectHighlight, TheFillPulsesAndStopsByItselfAfterItsDuration) {
    door->ShowHighlight();
    ASSERT_TRUE(door->IsHighlightActive());
    // The alpha runs from 1 down to 0 and back in 2 s, so samples half a second apart read 1, 0.5,
    // 0, 0.5 and 1. The tolerance leaves room for the length of a frame.
    EXPECT_FLOAT_EQ(FillAlpha(*door), 1.0f);
    game->Wait(0.5f);
    EXPECT_NEAR(FillAlpha(*door), 0.5f, 0.06f);
    game->Wait(0.5f);
    EXPECT_NEAR(FillAlpha(*door), 0.0f, 0.06f);
    game->Wait(0.5f);
    EXPECT_NEAR(FillAlpha(*door), 0.5f, 0.06f) << "and back";
    game->Wait(0.5f);
    EXPECT_NEAR(FillAlpha(*door), 1.0f, 0.06f);
    // The waits so far make 2 s, so this reaches 9.8 s, just short of the limit, and the next one
    // 10.2 s, just past it.
    game->Wait(7.8f);
    EXPECT_TRUE(door->IsHighlightActive());
    game->Wait(0.4f);
    EXPECT_FALSE(door->IsHighlightActive()) << "hidden 10 s after it was shown";

    // Hidden early, the pending automatic hide is cancelled: a new highlight lasts its full time.
    door->ShowHighlight();
    game->Wait(5.0f);
    door->HideHighlight();
    door->ShowHighlight();
    // The first highlight's hide was due 5 s into the second one. Being lit after 6 s shows that
    // it did not fire.
    game->Wait(6.0f);
    EXPECT_TRUE(door->IsHighlightActive());
}

TEST_F(ObjectHighlight, WithoutAnimationOrAutomaticStopTheFillStaysAsItIs) {
    door->_animateHighlightAlpha = false;
    door->_autoStopHighlight = false;
    // The colour is set before showing, and its alpha of 0.8 must reach the fill unchanged.
    door->_highlightColor = engine::Color(1.0f, 0.5f, 0.0f, 0.8f);
    door->ShowHighlight();
    // 12 s is longer than the 10 s after which the automatic stop would have hidden it.
    game->Wait(12.0f);
    ASSERT_TRUE(door->IsHighlightActive());
    EXPECT_FLOAT_EQ(FillAlpha(*door), 0.8f);
}

TEST_F(ObjectHighlight, InteractOnTheDoorHidesItsHighlight) {
    door->ShowHighlight();
    ASSERT_TRUE(game->Run("goto Garage/Building/Door")["ok"]);
    game->Run("frames 3");
    ASSERT_TRUE(game->Run("tap Interact")["ok"]);
    // Checked straight after the tap, long before the automatic stop could be the cause.
    EXPECT_FALSE(door->IsHighlightActive());
}

TEST_F(ObjectHighlight, NoRendererOrNoFillMaterialMeansNoHighlight) {
    engine::SceneObject* empty = game->World().CreateObject("Empty");
    auto* bare = empty->AddComponent<ObjectHighlightController>();
    bare->ShowHighlight();
    EXPECT_FALSE(bare->IsHighlightActive());

    // The catcher has to exist before the failing call to see its message.
    enginetest::LogCatcher log;
    const Materials before = MaterialsOf(*renderer);
    // Clearing the scene's reference does not leak into other tests, as SetUp starts a new game
    // for each.
    refs->mat_colorFill.reset();
    door->ShowHighlight();
    EXPECT_FALSE(door->IsHighlightActive());
    EXPECT_EQ(MaterialsOf(*renderer), before);
    EXPECT_TRUE(log.Contains("no colour-fill material"));
}

TEST_F(ObjectHighlight, AutoStartShowsItBeforeTheFirstFrame) {
    engine::SceneObject* object = game->World().CreateObject("Marked");
    // The door's mesh and first material are borrowed, which gives the new object a renderer to
    // highlight.
    object->AddComponent<engine::MeshRenderer>(renderer->GetMesh(), renderer->GetSharedMaterial(0));
    auto* highlight = object->AddComponent<ObjectHighlightController>();
    // The flag is set after the component was added and still counts: nothing is shown at once,
    // but one frame later the highlight is on.
    highlight->_autoStartHighlight = true;
    EXPECT_FALSE(highlight->IsHighlightActive());
    game->Run("frames 1");
    EXPECT_TRUE(highlight->IsHighlightActive());
}

}  // namespace
