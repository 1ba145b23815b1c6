/*
 * Turns the list of meetings into one line of text and back. Write joins the records with '&', ','
 * and '_', and Parse splits on the same characters in the same field order, so the two have to
 * change together. Parse tests each piece on its own, first its fields, then the catalogue, the
 * scene and the spots already taken, and a piece that fails does not stop the ones after it.
 * ParseInteger and ParseTruth answer bad text with an empty optional, which Parse turns into a
 * skip. No state is kept between calls.
 */
#include "Computer/OnlinePortal/ScheduledMeeting.h"

#include <cstdint>
#include <set>
#include <utility>

#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"

namespace {

// Empty pieces are kept: "a,,b" gives three pieces, and an empty text gives one empty piece, not
// none. Field positions in Parse depend on this. The pieces are views into `text`, so they are
// valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Changes ASCII capitals only, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// What a piece can show of itself in a log line, cut short.
std::string Shown(std::string_view piece) {
    constexpr std::size_t kMax = 80;
    std::string shown(piece.substr(0, kMax));
    if (piece.size() > kMax) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace

// Strips one sign, then builds the magnitude in 64 bits and applies the sign at the end. A sign
// with nothing after it is refused, as is a second sign, because only digits are accepted from
// there on.
std::optional<int> ScheduledMeetingsCodec::ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is one above the largest int so that "-2147483648" can get through; an
        // unsigned "2147483648" also passes here and is refused by the range test below. Testing
        // after each digit keeps a very long run of digits from overflowing the 64-bit value.
        if (value > std::int64_t{2147483648}) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::int64_t{2147483647} || value < -std::int64_t{2147483648}) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> ScheduledMeetingsCodec::ParseTruth(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string ScheduledMeetingsCodec::Write(const std::vector<ScheduledMeeting>& meetings) {
    std::string text;
    bool first = true;
    for (const ScheduledMeeting& m : meetings) {
        // Blank records are dropped, so positions are not kept across a save: meeting, blank,
        // meeting reads back as two neighbouring entries.
        if (!m.IsReal()) continue;
        // The separator depends on what has been written, not on the loop position, so a blank
        // record at the start leaves no stray '&'.
        if (!first) text += '&';
        first = false;
        text += std::to_string(m.meetingPointIndex) + ',' + std::to_string(m.locationIndex) + ',' +
                std::to_string(m.vehicleRegistryIndex) + ',' + std::to_string(m.initialPrice) + ',' +
                std::to_string(m.dirtyValue) + ',' + (m.isvehicleInspected ? "True" : "False") + ',';
        // A car with no parts writes nothing here, but the commas on both sides remain and the
        // piece still has nine fields.
        for (std::size_t j = 0; j < m.vehiclePartsIntegrity.size(); ++j) {
            if (j > 0) text += '_';
            text += std::to_string(m.vehiclePartsIntegrity[j].hitPoints);
        }
        text += ',' + std::to_string(m.remainingTime) + ',' + std::to_string(m.bestPrice);
    }
    return text;
}

std::vector<ScheduledMeeting> ScheduledMeetingsCodec::Parse(std::string_view text,
                                                            const VehicleRegistryData& catalogue,
                                                            const SpotExists& spotExists,
                                                            std::vector<std::string>* skipped) {
    std::vector<ScheduledMeeting> meetings;
    // Without this, Split would give one empty piece and an empty list would be logged as a
    // skipped meeting.
    if (text.empty()) return meetings;
    // Holds the spots of accepted pieces only. It is filled by the last of the checks, so a piece
    // refused for another reason does not block a later one at the same spot.
    std::set<std::pair<int, int>> taken;
    for (std::string_view piece : Split(text, '&')) {
        // Only reports the reason; each use must be followed by `continue`, or the bad piece would
        // go on being read.
        auto skip = [&](const std::string& why) {
            const std::string line = "ScheduledMeetings > meeting " + Shown(piece) + " skipped: " + why;
            engine::Log::Write(kLabel, line);
            if (skipped != nullptr) skipped->push_back(line);
        };
        const std::vector<std::string_view> fields = Split(piece, ',');
        if (fields.size() < 9) {
            skip("fewer than nine fields");
            continue;
        }
        const std::optional<int> remaining = ParseInteger(fields[7]);
        if (!remaining || *remaining < 1) {
            skip("no minutes left");
            continue;
        }
        std::optional<int> numbers[6];
        // Maps the six plain number fields to `numbers`, so numbers[5] is field 8, the lowest
        // price. Fields 5, 6 and 7 (inspected, parts, minutes) have rules of their own and are
        // read separately.
        const int numberFields[6] = {0, 1, 2, 3, 4, 8};
        bool allNumbers = true;
        for (int i = 0; i < 6; ++i) {
            numbers[i] = ParseInteger(fields[numberFields[i]]);
            allNumbers = allNumbers && numbers[i].has_value();
        }
        if (!allNumbers) {
            skip("a field that is not a whole number");
            continue;
        }
        const std::optional<bool> inspected = ParseTruth(fields[5]);
        if (!inspected) {
            skip("the inspected flag is neither True nor False");
            continue;
        }
        ScheduledMeeting m;
        m.meetingPointIndex = *numbers[0];
        m.locationIndex = *numbers[1];
        m.vehicleRegistryIndex = *numbers[2];
        m.initialPrice = *numbers[3];
        m.dirtyValue = *numbers[4];
        m.isvehicleInspected = *inspected;
        m.remainingTime = *remaining;
        m.bestPrice = *numbers[5];
        if (!catalogue.IsValidIndex(m.vehicleRegistryIndex)) {
            skip("no catalogue entry " + std::to_string(m.vehicleRegistryIndex));
            continue;
        }
        // Negative indexes are refused before the callback sees them. An empty `spotExists`
        // refuses every meeting, since no spot can be confirmed.
        if (m.meetingPointIndex < 0 || m.locationIndex < 0 || !spotExists ||
            !spotExists(m.meetingPointIndex, m.locationIndex)) {
            skip("no spot " + std::to_string(m.locationIndex) + " at meeting point " +
                 std::to_string(m.meetingPointIndex));
            continue;
        }
        // `second` is false when the pair is already in the set, so the first meeting stored for a
        // spot wins.
        if (!taken.insert({m.meetingPointIndex, m.locationIndex}).second) {
            skip("spot " + std::to_string(m.locationIndex) + " of meeting point " +
                 std::to_string(m.meetingPointIndex) + " is an earlier meeting's");
            continue;
        }
        const VehicleRegistry& entry =
            catalogue.vehicleRegistries[static_cast<std::size_t>(m.vehicleRegistryIndex)];
        // The text stores hit points but no part types, so the types come from the catalogue
        // entry. The copy is then reset to intact, which is the value a part keeps when its stored
        // number cannot be used.
        if (entry.vehiclePartsIntegrity) m.vehiclePartsIntegrity = *entry.vehiclePartsIntegrity;
        for (VehiclePartIntegrity& part : m.vehiclePartsIntegrity)
            part.hitPoints = VehiclePartIntegrity::kIntactHitPoints;
        const std::vector<std::string_view> values = Split(fields[6], '_');
        if (values.size() == m.vehiclePartsIntegrity.size()) {
            for (std::size_t j = 0; j < values.size(); ++j) {
                // Parts are read one by one: with three parts, "80_x_40" gives 80, intact, 40.
                if (std::optional<int> hit = ParseInteger(values[j]))
                    m.vehiclePartsIntegrity[j].hitPoints = *hit;
            }
        } else {
            engine::Log::Write(kLabel, "ScheduledMeetings > meeting " + Shown(piece) + " has " +
                                           std::to_string(values.size()) + " part values for " +
                                           std::to_string(m.vehiclePartsIntegrity.size()) +
                                           " parts; its parts load intact");
        }
        meetings.push_back(std::move(m));
    }
    return meetings;
}
