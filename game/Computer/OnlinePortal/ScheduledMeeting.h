#pragma once
// ScheduledMeeting: one entry of the marketplace's meeting list, and the text the list is kept
// as in the preferences store ("ScheduledMeetings").
//
// The text is the real meetings (meetingPointIndex >= 0) joined by "&"; one meeting is its nine
// fields joined by ",": point, spot, catalogue index, asking price, dirt, "True"/"False" for
// inspected, the parts' hit points joined by "_", minutes left and the lowest price.
//
// The stored text is untrusted: Parse never crashes on any text. An integer is ASCII digits with
// an optional sign, within 32 bits, nothing else (no spaces, locale-free). A piece is skipped,
// with a log line, when it has fewer than nine fields, a field that is not a number, a truth value
// other than true/false (any case), minutes left below 1, an unknown catalogue index, a meeting
// point or spot the scene does not have, or the same (point, spot) as an earlier piece. Fields
// beyond the ninth are ignored. A parts list of the wrong length, or a part that is not a number,
// loads intact, with the catalogue entry's part types; the meeting is kept.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "General/SavedVehicleData.h"

class VehicleRegistryData;

struct ScheduledMeeting {
    int meetingPointIndex = -1;  // -1: a blank record, the slot of a meeting that ended
    int locationIndex = -1;
    int vehicleRegistryIndex = -1;
    int initialPrice = -1;
    int dirtyValue = -1;
    bool isvehicleInspected = false;
    std::vector<VehiclePartIntegrity> vehiclePartsIntegrity;
    int remainingTime = -1;
    int bestPrice = -1;

    bool IsReal() const { return meetingPointIndex >= 0; }
    static ScheduledMeeting Blank() { return {}; }
    bool operator==(const ScheduledMeeting&) const = default;
};

class ScheduledMeetingsCodec {
public:
    ScheduledMeetingsCodec() = delete;
    static constexpr const char* kLabel = "OnlinePortalManager";

    // Whether the scene has spot `spot` in meeting point `point`.
    using SpotExists = std::function<bool(int point, int spot)>;

    static std::string Write(const std::vector<ScheduledMeeting>& meetings);
    // The valid pieces in stored order. `skipped`, when given, receives one reason per piece left out.
    static std::vector<ScheduledMeeting> Parse(std::string_view text, const VehicleRegistryData& catalogue,
                                               const SpotExists& spotExists,
                                               std::vector<std::string>* skipped = nullptr);

    // The stored integer grammar: optional '+' or '-', then one or more ASCII digits, fitting 32 bits.
    static std::optional<int> ParseInteger(std::string_view text);
    // "true" or "false" in any case.
    static std::optional<bool> ParseTruth(std::string_view text);
};
