/*
 * Drives the marketplace's meetings from the console, reports them and the meeting points, and
 * reads or writes single preferences. A list command draws listings and keeps them, and schedule
 * picks from that kept draw by number, so numbers stay valid from one command to the next. The
 * outcome of a scheduling arrives through a callback, which stores it where the meetings section
 * can read it later. One Kept object, shared by the command, the section and the callback, carries
 * this state. The preference command stands apart and works only on the store service.
 */
#include "TestTools/MeetingCommands.h"

#include <memory>
#include <string>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/GeneralData.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "TestTools/ListingFields.h"
#include "Vehicle/EmptySpot.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferencesStore.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// What the console keeps between commands: the last draw and the last scheduling's outcome.
struct Kept {
    // LISTING numbers are positions in this draw's otherListings, and stay so until the next list
    // command replaces it.
    MarketplaceListings::Draw draw;
    // Tells a draw that came out empty from no draw at all, so an empty result is not drawn again
    // by schedule.
    bool drawn = false;
    // Null until the first scheduling reports back. It is written only by the callback, and a new
    // draw does not clear it.
    Json lastSchedule = nullptr;
};

// Null for an unset reference or a position with nothing under it; otherwise the first child is
// taken as the occupant.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

Json NameOf(const engine::SceneObject* object) {
    return object != nullptr ? Json(object->Name()) : Json(nullptr);
}

// Gives the hit points alone, in the order the parts are held, so a part is known only by its
// position.
Json Parts(const std::vector<VehiclePartIntegrity>& parts) {
    Json list = Json::array();
    for (const VehiclePartIntegrity& part : parts) list.push_back(part.hitPoints);
    return list;
}

Json Card(const engine::World& world, const VehicleAdData& card) {
    return ListingFields::Of(world, card, card.DamagedPartsCount(), "MeetingCommands");
}

Json Cards(const engine::World& world, const std::vector<VehicleAdData>& cards) {
    Json list = Json::array();
    for (const VehicleAdData& card : cards) list.push_back(Card(world, card));
    return list;
}

// The position in "entries" is the INDEX that cancel and inspect take. The manager's own list and
// the value held by GeneralData are both given, so a difference between the two can be seen.
Json Meetings(const std::shared_ptr<Kept>& kept) {
    const OnlinePortalManager* manager = OnlinePortalManager::Instance();
    if (manager == nullptr) return {{"present", false}};
    Json entries = Json::array();
    for (const ScheduledMeeting& m : manager->ScheduledMeetings()) {
        entries.push_back({{"meetingPointIndex", m.meetingPointIndex},
                           {"locationIndex", m.locationIndex},
                           {"vehicleRegistryIndex", m.vehicleRegistryIndex},
                           {"initialPrice", m.initialPrice},
                           {"dirtyValue", m.dirtyValue},
                           {"isvehicleInspected", m.isvehicleInspected},
                           {"vehiclePartsIntegrity", Parts(m.vehiclePartsIntegrity)},
                           {"remainingTime", m.remainingTime},
                           {"bestPrice", m.bestPrice}});
    }
    // A negative next tick time means none is set and is shown as null; 0.0 still counts as a
    // time.
    return {{"present", true},
            {"entries", entries},
            {"stored", GeneralData::Instance().ScheduledMeetings()},
            {"canSchedule", manager->CanScheduleMeeting()},
            {"lastScheduledMeetingPoint", manager->LastScheduledMeetingPoint()},
            {"timerRunning", manager->TimerRunning()},
            {"nextTickAt", manager->NextTickAt() >= 0.0 ? Json(manager->NextTickAt()) : Json(nullptr)},
            {"scheduling", manager->SchedulingInProgress()},
            {"lastSchedule", kept->lastSchedule}};
}

Json MeetingPoints() {
    const MeetingPointsHandler* handler = MeetingPointsHandler::Instance();
    if (handler == nullptr) return {{"present", false}};
    Json points = Json::array();
    for (int i = 0; i < handler->Count(); ++i) {
        const MeetingPoint* point = handler->GetMeetingPoint(i);
        // Null points are skipped, so the "index" field carries the handler's number: if point 1
        // of three is null, the array has two entries, with indices 0 and 2.
        if (point == nullptr) continue;
        Json spots = Json::array();
        for (int s = 0; s < point->SpotCount(); ++s) {
            const EmptySpot* spot = point->SpotAt(s);
            // Skipped spots leave no gap and the entries carry no number, so a spot is known by
            // its path.
            if (spot == nullptr) continue;
            // The point's verdict on the spot, its car count and the objects standing there are
            // read separately, so one can be checked against the others.
            spots.push_back({{"spot", spot->GetObject().Path()},
                             {"free", point->IsSpotFree(*spot)},
                             {"carsInBox", point->NumberOfCarsOnLocation(*spot)},
                             {"seller", NameOf(FirstChild(spot->vendorPosition))},
                             {"car", NameOf(FirstChild(spot->vehiclePosition))},
                             {"inspectCamera", spot->vc_inspect.Get() != nullptr}});
        }
        const engine::SceneObject* stop = point->BusStopPosition();
        points.push_back({{"index", i},
                          {"name", point->MeetingPointName()},
                          {"path", point->GetObject().Path()},
                          {"busStop", stop != nullptr ? Json(stop->Path()) : Json(nullptr)},
                          {"markerShown", point->OffScreenIconShown()},
                          {"currentSpot", point->FreeLocationIndex()},
                          {"spots", spots}});
    }
    return {
        {"present", true}, {"freeMeetingPointIndex", handler->FreeMeetingPointIndex()}, {"points", points}};
}

// Turns the whole outcome into JSON values at once, so the stored result does not depend on the
// outcome object after the callback returns. Kinds not tested by name fall through to noFreePoint.
Json Outcome(const engine::World& world, const OnlinePortalManager::ScheduleOutcome& outcome) {
    using Kind = OnlinePortalManager::ScheduleOutcome::Kind;
    const char* kind = outcome.kind == Kind::Scheduled        ? "scheduled"
                       : outcome.kind == Kind::NotEnoughCoins ? "notEnoughCoins"
                       : outcome.kind == Kind::TwoMeetings    ? "twoMeetings"
                                                              : "noFreePoint";
    return {{"outcome", kind},
            {"title", outcome.title},
            {"message", outcome.message},
            {"outOfCoins", outcome.outOfCoins},
            {"meetingIndex", outcome.meetingIndex},
            {"meetingPoint", outcome.meetingPointName},
            {"card", Card(world, outcome.card)}};
}

// Handles list first because it takes no argument, then the commands that take one number. Bad
// input is answered with an error before the manager is asked to change anything. The manager must
// be present even for a usage message.
CommandResult Meeting(engine::World& world, const std::shared_ptr<Kept>& kept,
                      const engine::Console::Args& args) {
    const char* usage = "usage: meeting list | schedule LISTING | cancel INDEX | inspect INDEX";
    OnlinePortalManager* manager = OnlinePortalManager::Instance();
    if (manager == nullptr) return CommandResult::Error("no marketplace in the scene");
    if (args.size() == 1 && args[0] == "list") {
        // Each list command makes a new draw, so numbers read from an earlier list no longer
        // apply.
        kept->draw = manager->DrawListings();
        kept->drawn = true;
        return CommandResult::Ok({{"meetingCards", Cards(world, kept->draw.meetingCards)},
                                  {"listings", Cards(world, kept->draw.otherListings)}});
    }
    if (args.size() != 2) return CommandResult::Error(usage);
    int number = 0;
    if (args[0] == "schedule") {
        // Lets schedule work without a list before it. The draw is then kept, so further schedule
        // commands count in the same listings.
        if (!kept->drawn) {
            kept->draw = manager->DrawListings();
            kept->drawn = true;
        }
        const int count = static_cast<int>(kept->draw.otherListings.size());
        // Must precede the parsing, whose upper bound would otherwise be -1.
        if (count == 0) return CommandResult::Error("no listings to schedule");
        if (!engine::Console::ParseInt(args[1], 0, count - 1, &number))
            return CommandResult::Error("LISTING must be a whole number from 0 to " +
                                        std::to_string(count - 1) + ", not '" +
                                        engine::Console::Echo(args[1]) + "'");
        // A reference into the kept draw, not a copy. The callback below captures the shared state
        // and the world instead, so it does not rely on this reference.
        const VehicleAdData& card = kept->draw.otherListings[static_cast<std::size_t>(number)];
        // Refused here, before the manager is asked, so the last outcome stays as it was.
        if (card.soldOut) return CommandResult::Error("listing " + std::to_string(number) + " is sold out");
        engine::World* w = &world;
        // The callback may run after this command has returned. Holding the shared pointer keeps
        // the place it writes to alive until then.
        const bool started =
            manager->ScheduleMeeting(card, [kept, w](const OnlinePortalManager::ScheduleOutcome& o) {
                kept->lastSchedule = Outcome(*w, o);
            });
        if (!started) return CommandResult::Error("a scheduling is already running");
        // Until the callback has run, lastSchedule is still the outcome of the scheduling before,
        // or null if there was none. While "scheduling" is true, read the meetings section again
        // later for the new one.
        return CommandResult::Ok({{"listing", Card(world, card)},
                                  {"scheduling", manager->SchedulingInProgress()},
                                  {"lastSchedule", kept->lastSchedule}});
    }
    // The bounds come from the list as it stands now: with two meetings, INDEX may be 0 or 1.
    const int size = static_cast<int>(manager->ScheduledMeetings().size());
    if (args[0] == "cancel" || args[0] == "inspect") {
        if (size == 0) return CommandResult::Error("no meetings in the list");
        if (!engine::Console::ParseInt(args[1], 0, size - 1, &number))
            return CommandResult::Error("INDEX must be a whole number from 0 to " + std::to_string(size - 1) +
                                        ", not '" + engine::Console::Echo(args[1]) + "'");
        if (args[0] == "cancel") {
            manager->RemoveMeetingAndRemoveSeller(number);
        } else {
            manager->SetMeetingInspected(number);
        }
        // Listed again after the change, so take the next INDEX from this reply and not from an
        // older one.
        return CommandResult::Ok({{"meetings", Meetings(kept)}});
    }
    return CommandResult::Error(usage);
}

// Finds the type by trying: an empty answer from Unreadable is taken to mean that the key reads as
// that type. Int is tried before float, and string is what remains, so a key that fails the first
// test and passes the second is reported as a float.
Json Preference(engine::PreferencesStore& store, const std::string& key) {
    // This answer has no "type" field, and Pref relies on that to know that the key is new.
    if (!store.HasKey(key)) return {{"key", key}, {"exists", false}};
    if (store.Unreadable(key, engine::PreferenceType::Int).empty())
        return {{"key", key}, {"exists", true}, {"type", "int"}, {"value", store.GetInt(key, 0)}};
    if (store.Unreadable(key, engine::PreferenceType::Float).empty())
        return {{"key", key}, {"exists", true}, {"type", "float"}, {"value", store.GetFloat(key, 0.0f)}};
    return {{"key", key}, {"exists", true}, {"type", "string"}, {"value", store.GetString(key, "")}};
}

CommandResult Pref(engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: pref get KEY | pref set KEY VALUE [int|float|string]";
    // The store is an optional service of the world, so it is checked before the arguments are.
    auto* store = world.GetService<engine::PreferencesStore>();
    if (store == nullptr) return CommandResult::Error("no preferences store");
    if (args.size() == 2 && args[0] == "get") return CommandResult::Ok(Preference(*store, args[1]));
    if ((args.size() != 3 && args.size() != 4) || args[0] != "set") return CommandResult::Error(usage);
    const std::string& key = args[1];
    const std::string& value = args[2];
    // The type: as asked, else the one the key holds, else what the value reads as (so a number
    // set before the game first wrote its key is not stored as text the game cannot read).
    std::string type;
    if (args.size() == 4) {
        // An asked type wins over the one the key holds, so this form can change a key's type.
        type = args[3];
        if (type != "int" && type != "float" && type != "string")
            return CommandResult::Error("TYPE must be int, float or string, not '" +
                                        engine::Console::Echo(type) + "'");
    } else if (const Json held = Preference(*store, key); held.contains("type")) {
        type = held["type"].get<std::string>();
    } else {
        int whole = 0;
        float real = 0.0f;
        // Whole numbers are tried first, since they would read as floats too: "12" becomes an int,
        // "1.5" a float and "on" a string.
        type = engine::Console::ParseInt(value, &whole)    ? "int"
               : engine::Console::ParseFloat(value, &real) ? "float"
                                                           : "string";
    }
    bool stored = false;
    // The value is parsed again because an asked or held type says nothing about the text. Setting
    // "abc" on a key that holds an int ends in an error, with nothing written.
    if (type == "int") {
        int number = 0;
        if (!engine::Console::ParseInt(value, &number))
            return CommandResult::Error(key + " holds a whole number, not '" + engine::Console::Echo(value) +
                                        "'");
        stored = store->SetInt(key, number);
    } else if (type == "float") {
        float number = 0.0f;
        if (!engine::Console::ParseFloat(value, &number))
            return CommandResult::Error(key + " holds a number, not '" + engine::Console::Echo(value) + "'");
        stored = store->SetFloat(key, number);
    } else {
        stored = store->SetString(key, value);
    }
    // The setters report failure by returning false, and the store then supplies the reason.
    if (!stored) return CommandResult::Error("not stored: " + store->WriteProblem());
    // Read back from the store instead of echoing the input, so the reply shows the type and value
    // the key now holds.
    return CommandResult::Ok(Preference(*store, key));
}

}  // namespace

void MeetingCommands::Register(engine::World& world, engine::Console& console) {
    engine::World* w = &world;
    // One object for the command and the meetings section, so the section sees outcomes of
    // schedulings the command started. It lives as long as any handler or callback still holds it.
    auto kept = std::make_shared<Kept>();
    console.AddCommand("meeting", "meeting list | schedule LISTING | cancel INDEX | inspect INDEX",
                       [w, kept](const engine::Console::Args& args) { return Meeting(*w, kept, args); });
    console.AddCommand("pref", "pref get KEY | pref set KEY VALUE [int|float|string]",
                       [w](const engine::Console::Args& args) { return Pref(*w, args); });
    console.AddStateSection("meetings", [kept] { return Meetings(kept); });
    console.AddStateSection("meetingPoints", [] { return MeetingPoints(); });
}
