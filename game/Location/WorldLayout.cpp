#include "Location/WorldLayout.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "General/Enums.h"
#include "General/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace {

using Json = nlohmann::json;

const std::set<std::string, std::less<>> kNodeKeys = {
    "name",    "template", "position", "heading", "tag",    "active", "solids", "floors",
    "trigger", "parts",    "hide",     "marker",  "region", "label",  "size",   "children"};

bool IsNumberArray(const Json& value, std::size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

glm::vec3 ToVec3(const Json& value) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

glm::vec2 ToVec2(const Json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

}  // namespace

bool WorldLayout::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Write(kLabel, "cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

void WorldLayout::Problem(const std::string& where, const std::string& what) {
    ++problems_;
    engine::Log::Write(kLabel, source_ + " " + where + ": " + what);
}

bool WorldLayout::Parse(std::string_view text, std::string_view source) {
    objects_.clear();
    problems_ = 0;
    source_ = std::string(source);
    std::string error;
    std::optional<Json> root = engine::ParseJson(text, &error);
    if (!root) {
        engine::Log::Write(kLabel, source_ + " is not valid JSON: " + error);
        return false;
    }
    if (!root->is_object() || !root->contains("objects") || !(*root)["objects"].is_array()) {
        engine::Log::Write(kLabel, source_ + " has no \"objects\" array");
        return false;
    }

    // Readers for one value: they log a value of the wrong shape and leave the default.
    auto vec3 = [this](const Json& obj, const char* key, const std::string& where, glm::vec3& out) {
        const Json* v = engine::FindMember(obj, key);
        if (v == nullptr) return false;
        if (!IsNumberArray(*v, 3)) {
            Problem(where, std::string("'") + key + "' must be three numbers");
            return false;
        }
        out = ToVec3(*v);
        return true;
    };
    auto vec2 = [this](const Json& obj, const char* key, const std::string& where, glm::vec2& out) {
        const Json* v = engine::FindMember(obj, key);
        if (v == nullptr) return false;
        if (!IsNumberArray(*v, 2)) {
            Problem(where, std::string("'") + key + "' must be two numbers");
            return false;
        }
        out = ToVec2(*v);
        return true;
    };
    auto number = [this](const Json& obj, const char* key, const std::string& where, float& out) {
        const Json* v = engine::FindMember(obj, key);
        if (v == nullptr) return false;
        if (!v->is_number()) {
            Problem(where, std::string("'") + key + "' must be a number");
            return false;
        }
        out = v->get<float>();
        return true;
    };
    auto textOf = [this](const Json& obj, const char* key, const std::string& where, std::string& out) {
        const Json* v = engine::FindMember(obj, key);
        if (v == nullptr) return false;
        if (!v->is_string()) {
            Problem(where, std::string("'") + key + "' must be text");
            return false;
        }
        out = v->get<std::string>();
        return true;
    };
    auto unknownKeys = [this](const Json& obj, const std::set<std::string, std::less<>>& known,
                              const std::string& where) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!known.contains(it.key())) Problem(where, "unknown key '" + it.key() + "'");
        }
    };
    auto box = [&](const Json& value, const std::string& where, WorldBox& out) {
        if (!value.is_object()) {
            Problem(where, "a box must be an object with \"center\" and \"size\"");
            return false;
        }
        unknownKeys(value, {"center", "size"}, where);
        vec3(value, "center", where, out.center);
        if (!vec3(value, "size", where, out.size)) {
            Problem(where, "a box needs a \"size\"");
            return false;
        }
        return true;
    };

    std::function<void(const Json&, const std::string&, WorldNode&)> node;
    node = [&](const Json& value, const std::string& path, WorldNode& out) {
        textOf(value, "name", path, out.name);
        if (out.name.empty()) {
            Problem(path, "an object needs a \"name\"; called \"Unnamed\"");
            out.name = "Unnamed";
        }
        const std::string where = path + " '" + out.name + "'";
        out.where = where;
        unknownKeys(value, kNodeKeys, where);
        textOf(value, "template", where, out.templateName);
        vec3(value, "position", where, out.position);
        number(value, "heading", where, out.heading);
        textOf(value, "tag", where, out.tag);
        if (const Json* v = engine::FindMember(value, "active")) {
            if (v->is_boolean()) {
                out.active = v->get<bool>();
            } else {
                Problem(where, "'active' must be true or false");
            }
        }
        auto list = [&](const char* key) -> const Json* {
            const Json* v = engine::FindMember(value, key);
            if (v != nullptr && !v->is_array()) {
                Problem(where, std::string("'") + key + "' must be a list");
                return nullptr;
            }
            return v;
        };
        if (const Json* solids = list("solids")) {
            for (std::size_t i = 0; i < solids->size(); ++i) {
                WorldBox b;
                if (box((*solids)[i], where + " solids[" + std::to_string(i) + "]", b))
                    out.solids.push_back(b);
            }
        }
        if (const Json* floors = list("floors")) {
            for (std::size_t i = 0; i < floors->size(); ++i) {
                const Json& f = (*floors)[i];
                const std::string at = where + " floors[" + std::to_string(i) + "]";
                if (!f.is_object()) {
                    Problem(at, "a floor must be an object");
                    continue;
                }
                unknownKeys(f, {"center", "size", "thickness"}, at);
                WorldFloor floor;
                vec3(f, "center", at, floor.center);
                if (!vec2(f, "size", at, floor.size)) {
                    Problem(at, "a floor needs a \"size\" (x and z)");
                    continue;
                }
                number(f, "thickness", at, floor.thickness);
                floor.thickness = std::max(0.05f, floor.thickness);
                out.floors.push_back(floor);
            }
        }
        if (const Json* trigger = engine::FindMember(value, "trigger")) {
            WorldBox b;
            if (box(*trigger, where + " trigger", b)) out.trigger = b;
        }
        if (const Json* parts = list("parts")) {
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const Json& p = (*parts)[i];
                const std::string at = where + " parts[" + std::to_string(i) + "]";
                WorldPartSolid part;
                if (!p.is_object() || !textOf(p, "child", at, part.child)) {
                    Problem(at, "a part needs a \"child\" name");
                    continue;
                }
                Json rest = p;
                rest.erase("child");
                if (box(rest, at, part.box)) out.partSolids.push_back(part);
            }
        }
        if (const Json* hide = list("hide")) {
            for (const Json& h : *hide) {
                if (h.is_string()) {
                    out.hiddenParts.push_back(h.get<std::string>());
                } else {
                    Problem(where, "'hide' lists child names");
                }
            }
        }
        if (textOf(value, "marker", where, out.marker)) {
            const auto& names = MarkerNames();
            if (std::find(names.begin(), names.end(), out.marker) == names.end()) {
                Problem(where, "unknown marker '" + out.marker + "' ignored");
                out.marker.clear();
            }
        }
        if (textOf(value, "region", where, out.region) && !EnumFromName<Regions>(out.region)) {
            Problem(where, "unknown region '" + out.region + "' ignored");
            out.region.clear();
        }
        textOf(value, "label", where, out.label);
        vec3(value, "size", where, out.size);
        if (const Json* children = list("children")) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                const std::string at = where + " children[" + std::to_string(i) + "]";
                if (!(*children)[i].is_object()) {
                    Problem(at, "an object must be a JSON object; skipped");
                    continue;
                }
                WorldNode child;
                node((*children)[i], at, child);
                out.children.push_back(std::move(child));
            }
        }
    };

    unknownKeys(*root, {"version", "camera", "sun", "objects"}, "top level");
    if (const Json* camera = engine::FindMember(*root, "camera")) {
        if (camera->is_object()) {
            unknownKeys(*camera, {"position", "lookAt", "fieldOfView"}, "camera");
            vec3(*camera, "position", "camera", camera_.position);
            vec3(*camera, "lookAt", "camera", camera_.lookAt);
            number(*camera, "fieldOfView", "camera", camera_.fieldOfView);
        } else {
            Problem("camera", "must be an object");
        }
    }
    if (const Json* sun = engine::FindMember(*root, "sun")) {
        if (sun->is_object()) {
            unknownKeys(*sun, {"direction"}, "sun");
            glm::vec3 direction = sunDirection_;
            if (vec3(*sun, "direction", "sun", direction) && glm::dot(direction, direction) > 1e-6f) {
                sunDirection_ = glm::normalize(direction);
            }
        } else {
            Problem("sun", "must be an object");
        }
    }
    const Json& objects = (*root)["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = "objects[" + std::to_string(i) + "]";
        if (!objects[i].is_object()) {
            Problem(at, "an object must be a JSON object; skipped");
            continue;
        }
        WorldNode n;
        node(objects[i], at, n);
        objects_.push_back(std::move(n));
    }
    return true;
}

std::vector<std::string> WorldLayout::TemplateNames() const {
    std::vector<std::string> names;
    std::function<void(const WorldNode&)> visit = [&](const WorldNode& n) {
        if (!n.templateName.empty() && std::find(names.begin(), names.end(), n.templateName) == names.end()) {
            names.push_back(n.templateName);
        }
        for (const WorldNode& child : n.children) visit(child);
    };
    for (const WorldNode& n : objects_) visit(n);
    return names;
}

const std::vector<std::string>& WorldLayout::MarkerNames() {
    static const std::vector<std::string> names = {"ParkingSpot",  "SaleBay",   "StandPoint",  "SellerSpot",
                                                   "MeetingPoint", "BusStop",   "MapPoint",    "Region",
                                                   "RepairShop",   "RepairBay", "PhotoStudio", "Bed"};
    return names;
}

std::string WorldLayout::DefaultPath() { return GameAssets::File("world/world.json").string(); }
