// The console's hold on the world props: the highlight command and the "props" state.

#include <gtest/gtest.h>

#include <string>

#include "General/ReferenceManager.h"
#include "Other/ObjectHighlightController.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

// Console lines are sent to a running game, and their JSON answers are checked against the door's
// own highlight controller, so a reply that claims success without an effect would fail. The
// highlight is turned on, read back through the props state, turned off and read again, and
// malformed or misdirected commands must then be refused.
TEST(PropsConsole, HighlightShowsAndHidesTheDoorsFillAndStateListsTheProps) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    ObjectHighlightController* door = ReferenceManager::Instance()->doorHighlighter.Get();
    ASSERT_NE(door, nullptr);

    auto on = game.Run("highlight Garage/Building/Door on");
    ASSERT_TRUE(on["ok"]) << on.dump();
    EXPECT_TRUE(on["shown"]);
    EXPECT_TRUE(door->IsHighlightActive());
    auto props = game.Run("state props")["props"];
    EXPECT_EQ(props["highlights"], nlohmann::json::array({"Garage/Building/Door"}));
    EXPECT_EQ(props["zone"]["active"], false);
    EXPECT_FLOAT_EQ(props["zone"]["radius"].get<float>(), 4.0f);
    bool foundCone = false;
    for (const auto& prop : props["breakables"]) {
        EXPECT_TRUE(prop["kinematic"]) << prop.dump();
        EXPECT_FALSE(prop["knockedOver"]) << prop.dump();
        EXPECT_TRUE(prop["active"]) << prop.dump();
        foundCone = foundCone || prop["path"] == "District/Breakables/Cone_0";
    }
    EXPECT_TRUE(foundCone);

    EXPECT_FALSE(game.Run("highlight Garage/Building/Door off")["shown"]);
    EXPECT_FALSE(door->IsHighlightActive());
    EXPECT_EQ(game.Run("state props")["props"]["highlights"], nlohmann::json::array());

    // In order: the on/off word missing, an unknown word in its place, a path that names no
    // object, and the door's parent, which exists but cannot be highlighted itself.
    const std::string bad[] = {"highlight Garage/Building/Door", "highlight Garage/Building/Door maybe",
                               "highlight Nowhere on", "highlight Garage/Building on"};
    for (const std::string& line : bad) EXPECT_FALSE(game.Run(line)["ok"]) << line;
}

}  // namespace
