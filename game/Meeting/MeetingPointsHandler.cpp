/*
 * Chooses the meeting point for the next meeting. CheckForFreeMeetingPoint gets an order from
 * SearchOrder and takes the first point whose own CheckForFreeLocation succeeds, which also sets
 * that point's current spot.
 */
#include "Meeting/MeetingPointsHandler.h"

#include "General/GeneralData.h"
#include "Meeting/MeetingPoint.h"
#include "Vehicle/EmptySpot.h"
#include "engine/scene/World.h"

std::vector<int> MeetingPointsHandler::SearchOrder(int m, int v, int last,
                                                   const std::function<void(std::vector<int>&)>& shuffle) {
    std::vector<int> candidates;
    for (int i = 0; i < m; ++i) candidates.push_back(i);
    int start = 0;
    if (v >= 0 && v < m) {
        start = v;
    } else if (shuffle) {
        shuffle(candidates);
    }
    // The walk wraps round the end: m = 4, v = 2, last = 3 visits 2, 3, 0, 1 and gives 2, 0, 1. A
    // last of -1 matches no index and strikes nothing out.
    std::vector<int> order;
    for (int i = 0; i < m; ++i) {
        const int index = candidates[static_cast<std::size_t>((start + i) % m)];
        if (index != last) order.push_back(index);
    }
    return order;
}

bool MeetingPointsHandler::CheckForFreeMeetingPoint() {
    // Reset first, so after a failed search GetMeetingPoint(-1) gives none and not an earlier
    // result.
    _freeMeetingPointIndex = -1;
    const int last = lastScheduledMeetingPoint ? lastScheduledMeetingPoint() : -1;
    const int v = GeneralData::Instance().VehiclesBoughtFromMeeting();
    engine::World* world = GetWorld();
    const std::vector<int> order = SearchOrder(Count(), v, last, [world](std::vector<int>& list) {
        if (world != nullptr) world->GetRandom().Shuffle(list.begin(), list.end());
    });
    for (int index : order) {
        MeetingPoint* point = GetMeetingPoint(index);
        if (point == nullptr || !point->CheckForFreeLocation()) continue;
        _freeMeetingPointIndex = index;
        return true;
    }
    return false;
}

MeetingPoint* MeetingPointsHandler::GetMeetingPoint(int index) const {
    if (index == -1) index = _freeMeetingPointIndex;
    if (index < 0 || index >= Count()) return nullptr;
    return _meetingPoints[static_cast<std::size_t>(index)].Get();
}

bool MeetingPointsHandler::HasSpot(int point, int spot) const {
    // Refused here because GetMeetingPoint would take -1 as the last point found.
    if (point < 0) return false;
    const MeetingPoint* meetingPoint = GetMeetingPoint(point);
    return meetingPoint != nullptr && meetingPoint->SpotAt(spot) != nullptr;
}
