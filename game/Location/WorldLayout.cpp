/*
 * Turns the world's JSON text into a tree of WorldNode values in one pass from the root down.
 * LoadFile reads the whole file into memory and hands it to Parse, which reads the camera and the
 * sun and then runs ReadNode on each usable entry of "objects". ReadNode fills one node through
 * the small helpers and descends through ReadChildren, which calls it again. Most helpers pass a
 * field's present value as the fallback of its read, so the defaults live in the structs. A list
 * entry that cannot be used is skipped and the next one is read.
 */
#include "Location/WorldLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "General/Enums.h"
#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

using engine::JsonArray;
using engine::JsonObject;

// Lower limit for a floor's slab: a thickness of 0 or -1 in the file becomes 0.05.
constexpr float kMinFloorThickness = 0.05f;

// A box: "center" (optional) and "size" (needed); nullopt, logged, without a usable size.
std::optional<WorldBox> ReadBox(JsonObject& in) {
    WorldBox box;
    box.center = in.Read("center", box.center);
    std::optional<glm::vec3> size = in.Need<glm::vec3>("size");
    if (!size) return std::nullopt;
    box.size = *size;
    return box;
}

// When there is no list, the test of it ends the loop before Size is called; the other list
// helpers rely on the same test.
void ReadSolids(JsonObject& in, WorldNode& out) {
    std::optional<JsonArray> list = in.Array("solids");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        std::optional<JsonObject> item = list->Object(i);
        if (!item) continue;
        if (std::optional<WorldBox> box = ReadBox(*item)) out.solids.push_back(*box);
    }
}

void ReadFloors(JsonObject& in, WorldNode& out) {
    std::optional<JsonArray> list = in.Array("floors");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        std::optional<JsonObject> item = list->Object(i);
        if (!item) continue;
        WorldFloor floor;
        floor.center = item->Read("center", floor.center);
        std::optional<glm::vec2> size = item->Need<glm::vec2>("size");
        floor.thickness = std::max(kMinFloorThickness, item->Read("thickness", floor.thickness));
        // Tested only after thickness has been read too, so a floor dropped for its size still has
        // its other members looked at.
        if (!size) continue;
        floor.size = *size;
        out.floors.push_back(floor);
    }
}

// The result of ReadBox is assigned as it comes, so a trigger without a usable size leaves the
// node with no trigger.
void ReadTrigger(JsonObject& in, WorldNode& out) {
    if (std::optional<JsonObject> trigger = in.Object("trigger")) out.trigger = ReadBox(*trigger);
}

// Colliders on named template children: {"child": name, "center": ..., "size": ...}.
void ReadPartSolids(JsonObject& in, WorldNode& out) {
    std::optional<JsonArray> list = in.Array("parts");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        std::optional<JsonObject> item = list->Object(i);
        if (!item) continue;
        std::optional<std::string> child = item->Need<std::string>("child");
        std::optional<WorldBox> box = ReadBox(*item);
        // Both members are read before either is tested, so an entry lacking both gets both looked
        // up in one run.
        if (child && box) out.partSolids.push_back({*child, *box});
    }
}

void ReadHiddenParts(JsonObject& in, WorldNode& out) {
    std::optional<JsonArray> list = in.Array("hide");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        if (std::optional<std::string> name = list->Read<std::string>(i)) out.hiddenParts.push_back(*name);
    }
}

// The marker and region names, kept only when the game knows them.
void ReadMarkerAndRegion(JsonObject& in, WorldNode& out) {
    // The comparison is exact, case included: "Bed" passes and "bed" does not. The empty string
    // handed in as the fallback means no marker.
    out.marker =
        in.ReadName("marker", std::string(), [](std::string_view name) -> std::optional<std::string> {
            const auto& names = WorldLayout::MarkerNames();
            if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
            return std::string(name);
        });
    // Checked against the Regions enum but stored as text, so code that needs the enum value has
    // to convert it again.
    out.region =
        in.ReadName("region", std::string(), [](std::string_view name) -> std::optional<std::string> {
            if (!EnumFromName<Regions>(name)) return std::nullopt;
            return std::string(name);
        });
}

// Declared ahead because ReadChildren and ReadNode call each other.
void ReadNode(JsonObject& in, WorldNode& out);

// Each child is read with its whole subtree before it is moved into the list, which keeps the
// order of the file.
void ReadChildren(JsonObject& in, WorldNode& out) {
    std::optional<JsonArray> list = in.Array("children");
    for (std::size_t i = 0; list && i < list->Size(); ++i) {
        std::optional<JsonObject> item = list->Object(i);
        if (!item) continue;
        WorldNode child;
        ReadNode(*item, child);
        out.children.push_back(std::move(child));
    }
}

void ReadNode(JsonObject& in, WorldNode& out) {
    out.name = in.Read("name", std::string());
    if (out.name.empty()) {
        in.Complain("name", "an object needs a name; called \"Unnamed\"");
        out.name = "Unnamed";
    }
    // Set once the name is settled, since the name is part of it; a nameless object shows up as
    // 'Unnamed'.
    out.where = in.Reader().Where(in.Path()) + " '" + out.name + "'";
    out.templateName = in.Read("template", out.templateName);
    out.position = in.Read("position", out.position);
    out.heading = in.Read("heading", out.heading);
    out.tag = in.Read("tag", out.tag);
    out.active = in.Read("active", out.active);
    ReadSolids(in, out);
    ReadFloors(in, out);
    ReadTrigger(in, out);
    ReadPartSolids(in, out);
    ReadHiddenParts(in, out);
    ReadMarkerAndRegion(in, out);
    out.label = in.Read("label", out.label);
    out.size = in.Read("size", out.size);
    out.mass = in.Read("mass", out.mass, {0.0f, 10000.0f});
    ReadChildren(in, out);
}

void ReadCamera(JsonObject& root, WorldView& camera) {
    std::optional<JsonObject> in = root.Object("camera");
    if (!in) return;
    camera.position = in->Read("position", camera.position);
    camera.lookAt = in->Read("lookAt", camera.lookAt);
    // The range leaves out 0 and 180 degrees, at which a perspective projection has no usable
    // shape.
    camera.fieldOfView = in->Read("fieldOfView", camera.fieldOfView, {1.0f, 179.0f});
}

void ReadSun(JsonObject& root, glm::vec3& direction) {
    std::optional<JsonObject> in = root.Object("sun");
    if (!in) return;
    std::optional<glm::vec3> read = in->Find<glm::vec3>("direction");
    // A vector of almost no length cannot be normalized, so its squared length must exceed 1e-6, a
    // length of 0.001. {0, -2, 0} becomes {0, -1, 0}, while {0, 0, 0} leaves the direction as it
    // was.
    if (read && glm::dot(*read, *read) > 1e-6f) direction = glm::normalize(*read);
}

}  // namespace

bool WorldLayout::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Write(kLabel, "cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only the file name goes on as the source, so log lines read "world.json" whatever folder the
    // path names.
    return Parse(text.str(), std::filesystem::path(path).filename().string());
}

bool WorldLayout::Parse(std::string_view text, std::string_view source) {
    // Cleared before anything can fail, so a failed parse leaves an empty layout and not the
    // objects of an earlier one.
    objects_.clear();
    problems_ = 0;
    const std::string name(source);
    std::string error;
    std::optional<nlohmann::json> document = engine::ParseJson(text, &error);
    if (!document) {
        engine::Log::Write(kLabel, name + " is not valid JSON: " + error);
        return false;
    }
    // Because this check has passed, the root and its "objects" array are used below without being
    // tested again.
    const nlohmann::json* list = engine::FindMember(*document, "objects");
    if (list == nullptr || !list->is_array()) {
        engine::Log::Write(kLabel, name + " has no \"objects\" array");
        return false;
    }
    engine::JsonReader reader(kLabel, name);
    {
        std::optional<JsonObject> root = reader.Root(*document);
        // The value is not used; asking for it keeps "version" from counting as an unknown member.
        root->Read("version", 1);
        ReadCamera(*root, camera_);
        ReadSun(*root, sunDirection_);
        std::optional<JsonArray> objects = root->Array("objects");
        for (std::size_t i = 0; i < objects->Size(); ++i) {
            std::optional<JsonObject> item = objects->Object(i);
            if (!item) continue;
            WorldNode node;
            ReadNode(*item, node);
            objects_.push_back(std::move(node));
        }
    }  // the root's unknown members are warned about here, before the count is taken
    problems_ = reader.ProblemCount();
    return true;
}

std::vector<std::string> WorldLayout::TemplateNames() const {
    std::vector<std::string> names;
    // A std::function, because the lambda has to call itself. It takes a node before its children:
    // a tree A(B, A) followed by C gives A, B, C.
    std::function<void(const WorldNode&)> visit = [&](const WorldNode& n) {
        if (!n.templateName.empty() && std::find(names.begin(), names.end(), n.templateName) == names.end()) {
            names.push_back(n.templateName);
        }
        for (const WorldNode& child : n.children) visit(child);
    };
    for (const WorldNode& n : objects_) visit(n);
    return names;
}

// ReadMarkerAndRegion checks against this list, so a marker kind missing here is dropped when the
// layout is read.
const std::vector<std::string>& WorldLayout::MarkerNames() {
    static const std::vector<std::string> names = {
        "ParkingSpot", "SaleBay",    "StandPoint", "SellerSpot",  "MeetingPoint", "BusStop",  "MapPoint",
        "Region",      "RepairShop", "RepairBay",  "PhotoStudio", "Bed",          "Breakable"};
    return names;
}

std::string WorldLayout::DefaultPath() { return GameAssets::File("world/world.json").string(); }
