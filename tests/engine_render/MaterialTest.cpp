/*
 * Checks that colours survive the trip to text and back, that materials keep named properties and
 * can be copied, and that renderers share a material until one asks for its own. The fixture gives
 * two renderers the same material. GetMaterial() swaps a private copy into the slot, while
 * GetSharedMaterial() reports what the slot holds without copying. The renderer tests therefore
 * tell shared from private by comparing pointers, and the order in which the two getters are
 * called matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

TEST(ColorText, ParsedTextFormatsBackExactly) {
    const char* const texts[] = {"#C0C0C0FF", "#00000000", "#FFFFFFFF",
                                 "#12AB9C80", "#01020304", "#FEFDFCFB"};
    for (const char* text : texts) {
        std::optional<engine::Color> color = engine::Color::Parse(text);
        ASSERT_TRUE(color.has_value()) << text;
        EXPECT_EQ(color->ToHex(), text);
    }
}

TEST(ColorText, ShortAndLowerCaseFormsAreReadAndWrittenInFull) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Six digits leave alpha out, and it is then read as FF, even for black: "#000000" is opaque,
    // unlike "#00000000".
    const Case cases[] = {{"#c0c0c0", "#C0C0C0FF"}, {"#abcdef12", "#ABCDEF12"}, {"#000000", "#000000FF"}};
    for (const Case& c : cases) {
        std::optional<engine::Color> color = engine::Color::Parse(c.in);
        ASSERT_TRUE(color.has_value()) << c.in;
        EXPECT_EQ(color->ToHex(), c.out);
    }
}

TEST(ColorText, MalformedTextIsRefused) {
    // Wrong lengths (0, 5, 7 and 10 digits), a missing '#', non-hex letters, and a blank in front
    // or in the middle. Nothing is trimmed or padded.
    const char* const bad[] = {"",        "#",           "C0C0C0FF", "#C0C0C",  "#C0C0C0F",
                               "#GG0000", "#C0C0C0FF00", " #C0C0C0", "#C0 C0C0"};
    for (const char* text : bad) EXPECT_FALSE(engine::Color::Parse(text).has_value()) << "'" << text << "'";
}

TEST(ColorText, ChannelsOutsideTheRangeAreClampedAndRounded) {
    // 1.5 clamps to 1 (FF) and -0.2 to 0 (00). 0.5 * 255 = 127.5 rounds up to 128, which is 80;
    // cutting it off would give 7F.
    EXPECT_EQ(engine::Color(1.5f, -0.2f, 0.5f, 1.0f).ToHex(), "#FF0080FF");
    EXPECT_EQ(engine::Color::FromBytes(192, 192, 192).ToHex(), "#C0C0C0FF");
}

TEST(Material, ColourPropertiesRoundTripThroughText) {
    engine::Material paint("Paint");
    EXPECT_TRUE(paint.SetColorText("_DiffuseColor", "#C0C0C0FF"));
    EXPECT_EQ(paint.GetColorText("_DiffuseColor"), "#C0C0C0FF");
    EXPECT_FALSE(paint.SetColorText("_DiffuseColor", "silver"));
    EXPECT_EQ(paint.GetColorText("_DiffuseColor"), "#C0C0C0FF");  // unchanged by the bad text
    EXPECT_FALSE(paint.GetColorText("_Missing").has_value());
    EXPECT_EQ(paint.GetColorText("_Color"), "#FFFFFFFF");  // the constructor's default tint
}

TEST(Material, InstanceIsACopyNamedAfterItsSource) {
    auto paint = std::make_shared<engine::Material>("Paint", engine::Color::FromHex(0x336699));
    paint->SetFloat("_Glossiness", 0.7f);
    std::shared_ptr<engine::Material> copy = paint->Instantiate();
    EXPECT_EQ(copy->Name(), "Paint (Instance)");
    EXPECT_TRUE(copy->IsInstance());
    EXPECT_FALSE(paint->IsInstance());
    EXPECT_EQ(copy->MainColor(), paint->MainColor());
    EXPECT_EQ(copy->GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(copy->Instantiate()->Name(), "Paint (Instance)");  // no pile-up of suffixes
}

TEST(Material, HighlightIsSeeThroughAndUnlit) {
    auto highlight = engine::Material::CreateHighlight();
    EXPECT_EQ(highlight->blend, engine::Material::Blend::Transparent);
    EXPECT_EQ(highlight->shading, engine::Material::Shading::Unlit);
    EXPECT_LT(highlight->MainColor().a, 1.0f);
}

class MeshRendererMaterials : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<engine::Material> paint =
        std::make_shared<engine::Material>("Paint", engine::Color::FromHex(0xC0C0C0));
    // Members initialise in the order they are declared, so world and paint must stay above the
    // two renderers that use them.
    engine::MeshRenderer* door =
        world.CreateObject("Door")->AddComponent<engine::MeshRenderer>(nullptr, paint);
    engine::MeshRenderer* bonnet =
        world.CreateObject("Bonnet")->AddComponent<engine::MeshRenderer>(nullptr, paint);
};

TEST_F(MeshRendererMaterials, GetMaterialGivesThisRendererItsOwnInstanceOnce) {
    engine::Material* mine = door->GetMaterial();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Name(), "Paint (Instance)");
    EXPECT_EQ(door->GetMaterial(), mine);
    EXPECT_EQ(door->GetSharedMaterial().get(), mine);
    // Written through the instance, so neither the source material nor the bonnet that still
    // shares it may change.
    mine->SetMainColor(engine::Color::FromHex(0xC8362D));
    EXPECT_EQ(paint->GetColorText("_Color"), "#C0C0C0FF");
    EXPECT_EQ(bonnet->GetSharedMaterial(), paint);
}

TEST_F(MeshRendererMaterials, SettingASharedMaterialDropsTheInstance) {
    // Called only for its effect: it puts an instance into slot 0, so there is one to drop.
    door->GetMaterial();
    std::shared_ptr<engine::Material> first = door->GetSharedMaterial();  // kept alive to compare
    door->SetSharedMaterial(paint);
    EXPECT_EQ(door->GetSharedMaterial(), paint);
    engine::Material* again = door->GetMaterial();
    EXPECT_NE(again, paint.get());
    // Had the first instance been freed, a new one could land at the same address and this
    // comparison would mean nothing.
    EXPECT_NE(again, first.get());
}

TEST_F(MeshRendererMaterials, RemovingAnOverlaySlotKeepsTheOtherSlotsOwnInstances) {
    engine::Material* mine = door->GetMaterial();
    auto overlay = std::make_shared<engine::Material>("Overlay");
    // An index equal to the current count appends a slot: the door has one, so the overlay goes
    // into slot 1.
    door->SetSharedMaterial(overlay, door->MaterialCount());
    ASSERT_EQ(door->MaterialCount(), 2);
    door->RemoveLastMaterial();
    ASSERT_EQ(door->MaterialCount(), 1);
    EXPECT_EQ(door->GetSharedMaterial().get(), mine);
    EXPECT_EQ(door->GetMaterial(), mine) << "still its own: no second copy";
    door->RemoveLastMaterial();
    door->RemoveLastMaterial();  // nothing left to remove
    EXPECT_EQ(door->MaterialCount(), 0);
}

TEST_F(MeshRendererMaterials, ACloneSharesUntilItAsksForItsOwn) {
    // The instance is made before cloning, so the clone starts out sharing that instance and not
    // the original paint.
    engine::Material* original = door->GetMaterial();
    engine::SceneObject* copy = world.Clone(door->GetObject());
    auto* cloned = copy->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetSharedMaterial().get(), original);
    engine::Material* own = cloned->GetMaterial();
    EXPECT_NE(own, original);
    // The source here was already called "Paint (Instance)", and the suffix is still not doubled.
    EXPECT_EQ(own->Name(), "Paint (Instance)");
}

TEST_F(MeshRendererMaterials, EmptyAndOutOfRangeSlotsGiveNull) {
    EXPECT_EQ(door->GetMaterial(3), nullptr);
    EXPECT_EQ(door->GetMaterial(-1), nullptr);
    // Setting slot 2 on a renderer with one slot grows it to three. Slot 1 is filled with null on
    // the way, and slot 0 keeps its paint.
    door->SetSharedMaterial(nullptr, 2);
    EXPECT_EQ(door->MaterialCount(), 3);
    EXPECT_EQ(door->GetMaterial(1), nullptr);
    EXPECT_EQ(door->GetMaterial(2), nullptr);
}

}  // namespace
