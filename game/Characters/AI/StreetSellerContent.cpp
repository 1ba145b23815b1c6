/*
 * Turns the sellers' JSON file into a StreetSellerContent value. Default reads the file through
 * LoadFromFile, which parses the text and hands the tree to FromJson; that fills the sellers, the
 * chair and the district in turn. The content starts out with its defaults and the readers
 * overwrite just what they find usable, so a failure at one step leaves the rest valid. Problems
 * go to the caller's list when one is passed.
 */
#include "Characters/AI/StreetSellerContent.h"

#include <fstream>
#include <sstream>

#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

// Entry g is the key whose table goes into groupRatios[g], so "group_1" fills entry 0; the order
// here must match that array.
constexpr const char* kGroupNames[StreetSellerContent::kGroups] = {"group_1", "group_2", "group_3",
                                                                   "group_4"};

// The shape is checked before the conversion, so std::stoul sees exactly six hex digits and can
// neither throw nor overflow. "#FF8000" gives 0xFF8000, while "FF8000" or "#F80" is complained
// about. An absent colour and a malformed one both return nullopt, which leaves the person's own
// shirt.
std::optional<unsigned> ReadRgb(engine::JsonObject& in, const char* name) {
    std::optional<std::string> text = in.Find<std::string>(name);
    if (!text) return std::nullopt;
    const bool shaped = text->size() == 7 && (*text)[0] == '#' &&
                        text->find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        in.Complain(name, "expected a colour \"#RRGGBB\", found \"" + *text + "\"");
        return std::nullopt;
    }
    return static_cast<unsigned>(std::stoul(text->substr(1), nullptr, 16));
}

void ReadSellers(engine::JsonObject& root, StreetSellerContent& content) {
    std::optional<engine::JsonArray> list = root.Array("sellers");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        std::optional<engine::JsonObject> in = list->Object(i);
        if (!in) continue;
        SellerLook look;
        std::optional<std::string> name = in->Need<std::string>("template");
        look.person = in->Read("person", look.person, {0, 3});
        look.shirtRgb = ReadRgb(*in, "shirt");
        look.male = in->Read("male", look.male);
        if (std::optional<engine::JsonObject> hands = in->Object("seatedHands")) {
            look.rightHand = hands->Read("right", look.rightHand);
            look.leftHand = hands->Read("left", look.leftHand);
        }
        // The name is tested only after the other fields are read, so their problems are reported
        // even for a seller who is then dropped.
        if (!name || name->empty()) continue;  // complained: a seller without a name is left out
        content.sellers.push_back(std::move(look));
        content.sellers.back().templateName = *name;
    }
}

void ReadDistrict(engine::JsonObject& root, StreetSellerContent& content) {
    std::optional<engine::JsonObject> district = root.Object("district");
    if (!district) return;
    content.maxVendorsToSpawn = district->Read("maxVendorsToSpawn", content.maxVendorsToSpawn, {0, 1000});
    std::optional<engine::JsonObject> ratios = district->Object("groupRatios");
    // A group without a readable table is passed over and keeps its single default entry.
    for (int g = 0; ratios && g < StreetSellerContent::kGroups; ++g) {
        std::optional<engine::JsonArray> levels = ratios->Array(kGroupNames[g]);
        if (!levels) continue;
        std::vector<int> table;
        for (std::size_t k = 0; k < levels->Size(); ++k) {
            std::optional<int> ratio = levels->Read<int>(k);
            // A bad share is replaced, not skipped, because the position in the table is the
            // player level. For example, [10, 150, 30] becomes 10, 25, 30, and level 2 still gets
            // 30.
            if (ratio && (*ratio < 0 || *ratio > 100)) {
                levels->Complain(k, "a share must lie in 0..100; taken as " +
                                        std::to_string(StreetSellerContent::kDefaultRatio));
                ratio.reset();
            }
            table.push_back(ratio.value_or(StreetSellerContent::kDefaultRatio));
        }
        // An empty table is not stored, so a group has at least the entry for level 0.
        if (table.empty()) {
            ratios->Complain(kGroupNames[g], "an empty table; the share stays " +
                                                 std::to_string(StreetSellerContent::kDefaultRatio));
            continue;
        }
        content.groupRatios[static_cast<std::size_t>(g)] = std::move(table);
    }
}

}  // namespace

// A root that cannot be read returns the untouched defaults. An empty seller list is complained
// about but is still a valid result, since the chair and district settings remain usable.
StreetSellerContent StreetSellerContent::FromJson(const nlohmann::json& json, const std::string& source,
                                                  std::vector<std::string>* problems) {
    StreetSellerContent content;
    engine::JsonReader reader(kLabel, source, problems);
    std::optional<engine::JsonObject> root = reader.Root(json);
    if (!root) return content;
    ReadSellers(*root, content);
    content.chairTemplate = root->Read("chair", content.chairTemplate);
    ReadDistrict(*root, content);
    if (content.sellers.empty())
        reader.Complain("/sellers", "no seller templates; no street sellers will show");
    return content;
}

StreetSellerContent StreetSellerContent::LoadFromFile(const std::filesystem::path& path,
                                                      std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    // Both ways of failing end here: the line is logged, added to the caller's list if there is
    // one, and default content is returned, so callers get a usable value without catching
    // anything.
    auto fail = [&](const std::string& why) {
        const std::string line = path.string() + " " + why + "; no street sellers, default district";
        engine::Log::Write(kLabel, line);
        if (problems != nullptr) problems->push_back(line);
        return StreetSellerContent{};
    };
    if (!in) return fail("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text.str(), &error);
    if (!json) return fail("is not valid JSON (" + error + ")");
    return FromJson(*json, path.filename().string(), problems);
}

std::filesystem::path StreetSellerContent::DefaultPath() {
    return GameAssets::File("characters/street_sellers.json");
}

const StreetSellerContent& StreetSellerContent::Default() {
    // The static is initialised once, on the first call, so later changes to the file are not seen
    // while the program runs, and the returned reference stays valid until exit.
    static const StreetSellerContent content = LoadFromFile(DefaultPath());
    return content;
}
