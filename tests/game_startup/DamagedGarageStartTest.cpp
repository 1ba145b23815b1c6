// The game starting on garage files it cannot use as they are: nested far too deep, or records
// whose catalogue or ad index is unusable. The game starts, says what happened, and the
// player's bytes are kept (set aside, or left in place).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

using Json = nlohmann::json;
using testsupport::RunSession;
using testsupport::TempDir;

constexpr const char* kGarageFile = "TallowbyData.json";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Deep(std::size_t levels, const std::string& inner = "1") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

const std::string kPlaceableCar =
    R"({"vehicleRegistryIndex":0,"vehiclePosition":{"x_value":5.0,"y_value":0.5,"z_value":30.0}})";

struct DamagedGarage {
    const char* name;
    std::string bytes;
    bool setAside;                  // moved aside whole (else left in place, read as it is)
    std::size_t records;            // records the garage starts with
    std::size_t placed;             // cars placed
    std::vector<std::string> said;  // what the log says, each part on one line
};

void PrintTo(const DamagedGarage& c, std::ostream* os) { *os << c.name; }

class DamagedGarageStart : public ::testing::TestWithParam<DamagedGarage> {};

TEST_P(DamagedGarageStart, TheGameStartsSaysWhatHappenedAndKeepsTheBytes) {
    const DamagedGarage& c = GetParam();
    TempDir dir;
    WriteFile(dir.Path() / kGarageFile, c.bytes);
    enginetest::LogCatcher log;
    const std::vector<Json> answers = RunSession(dir.Path(), "wait 2\nstate\n");
    ASSERT_EQ(answers.size(), 2u);
    const Json& state = answers[1];
    EXPECT_TRUE(state["game"]["running"]) << state.dump().substr(0, 400);
    EXPECT_EQ(state["garage"]["vehicles"].size(), c.records);
    EXPECT_EQ(state["vehicles"]["placed"].size(), c.placed);
    for (const std::string& part : c.said) EXPECT_TRUE(log.Contains(part)) << part;
    for (const std::string& line : log.lines) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);

    const std::filesystem::path aside = dir.Path() / (std::string(kGarageFile) + ".corrupt-1");
    if (c.setAside) {
        EXPECT_EQ(ReadFile(aside), c.bytes) << "the set-aside copy must be byte-identical";
        EXPECT_EQ(ReadFile(dir.Path() / kGarageFile), "[]");
        return;
    }
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadFile(dir.Path() / kGarageFile), c.bytes);
    // The next start reads the same file the same way, and leaves it too.
    const std::vector<Json> again = RunSession(dir.Path(), "wait 2\nstate\n");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["garage"]["vehicles"].size(), c.records);
    EXPECT_EQ(again[1]["vehicles"]["placed"].size(), c.placed);
    EXPECT_EQ(ReadFile(dir.Path() / kGarageFile), c.bytes);
}

const DamagedGarage kDamagedGarages[] = {
    {"HundredThousandLevels",
     Deep(100000),
     true,
     0,
     0,
     {"nested deeper than 64 levels", std::string(kGarageFile) + ".corrupt-1"}},
    {"DeepInsideARecord",
     "[" + kPlaceableCar + R"(,{"vehicleRegistryIndex":0,"totalCost":)" + Deep(5000) + "}]",
     true,
     0,
     0,
     {"nested deeper than 64 levels", std::string(kGarageFile) + ".corrupt-1"}},
    {"UnusableIndexes",
     "[" + kPlaceableCar + R"(,{"vehicleRegistryIndex":1.5},{"vehicleRegistryIndex":2147483648},)" +
         R"({"vehicleRegistryIndex":1,"onlineAdIndex":2147483647,"salePrice":900}])",
     false,
     4,
     1,
     {"record 1: /vehicleRegistryIndex: 1.5 is not one of the whole numbers",
      "record 2: /vehicleRegistryIndex: 2147483648 is not one of the whole numbers",
      "record 3: /onlineAdIndex: 2147483647 is not one of the whole numbers -1..1000000000",
      "saved car 3 holds a value this build cannot use (onlineAdIndex)"}},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedGarageStart, ::testing::ValuesIn(kDamagedGarages),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
