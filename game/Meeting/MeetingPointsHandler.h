#pragma once
// MeetingPointsHandler: the meeting points in their fixed order (a meeting keeps its point by
// this index, so the order never changes) and the search for a point with a free spot.
//
// The search leaves out the point of the previous meeting. While the player has bought fewer
// cars at meetings than there are points it starts at the point that count names (the first
// purchases lead through the points one by one), and goes on from the start of the list up to
// where it began, so a full run of later points never makes "no room" while an earlier point has
// some; past that it searches in a random order.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class MeetingPoint;

class MeetingPointsHandler : public engine::Component {
public:
    static MeetingPointsHandler* Instance() { return instance_; }

    std::vector<engine::Ref<MeetingPoint>> _meetingPoints;
    // The point the previous meeting went to (-1: none); the marketplace fills it when it starts.
    std::function<int()> lastScheduledMeetingPoint;

    bool CheckForFreeMeetingPoint();
    // -1: the point chosen by the last search. None for an index outside the list.
    MeetingPoint* GetMeetingPoint(int index) const;
    int FreeMeetingPointIndex() const { return _freeMeetingPointIndex; }
    int Count() const { return static_cast<int>(_meetingPoints.size()); }
    // Whether spot `spot` of point `point` exists.
    bool HasSpot(int point, int spot) const;

    // The order the search takes the points in: `m` points, `v` purchases at meetings, the
    // previous meeting's point struck out. Shuffled (by `shuffle`) once v >= m.
    static std::vector<int> SearchOrder(int m, int v, int last,
                                        const std::function<void(std::vector<int>&)>& shuffle);

    std::string_view TypeName() const override { return "MeetingPointsHandler"; }

protected:
    void OnCreate() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline MeetingPointsHandler* instance_ = nullptr;
    int _freeMeetingPointIndex = -1;
};
