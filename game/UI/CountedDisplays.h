#pragma once
// CountedDisplays: the displays the wallet or the experience animation is counting, one record
// each: what the display shows, the serial of the newest change on it, its running count, its
// delayed count and its pulse (which the owner prepares and restarts).
//
// A change schedules a count from where the display stands to its new value. A second change
// on the same display takes it over where its digits are when its own count begins, so the
// display never jumps, and a count of an older change that has not begun yet never will. Only
// the newest change on a display may finish it: write the settled value, hand the display back
// to its change notices (canChangeText) and stop its pulse. When the owner's newest change of
// all finishes, Newest() clears and the end action runs. Counts are tweens in game time owned
// by the owner's object; the records are shared with the callbacks, which check the owner and
// the record are still there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UI/CounterPulse.h"
#include "engine/scene/Ref.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
}

// View: a RefreshTextValue or a subclass (defined for RefreshTextValue and ExperiencePointsView).
template <class View>
class CountedDisplays {
public:
    struct Record {
        engine::Ref<View> display;
        int displayed = 0;                       // what the display shows
        std::uint64_t newest = 0;                // serial of the newest change on this display
        engine::TweenHandle count;               // the count writing the display now
        engine::DelayedCallHandle pendingCount;  // a count waiting for its delay
        CounterPulse pulse;                      // _targetPanel_scaleAnim of this display
    };
    // Shows `value` on a display.
    using Write = void (*)(View& display, int value);
    // The stored total a finished count leaves on its display, read when it finishes.
    using Settled = int (*)();

    // `owner` owns the counts and must outlive this object (make it a member of the owner);
    // `countName` names the delayed counts; `newestFinished` may be empty.
    CountedDisplays(engine::Component& owner, std::string countName, Write write, Settled settled,
                    std::function<void()> newestFinished = {})
        : owner_(owner),
          countName_(std::move(countName)),
          write_(write),
          settled_(settled),
          newestFinished_(std::move(newestFinished)) {}
    CountedDisplays(const CountedDisplays&) = delete;
    CountedDisplays& operator=(const CountedDisplays&) = delete;

    // The display of the newest change, until its count finishes; or null.
    View* Newest() const { return newest_.Get(); }
    // Whether a count is running or waiting to start on `display`.
    bool IsCounting(const View& display) const;
    // Writes `value` on Newest(), if any.
    void WriteNewest(int value);

    // Makes `display` the newest and returns its record; a new record shows `shownValue`, one
    // still counting is returned as it is.
    std::shared_ptr<Record> Track(View& display, int shownValue);
    // A new change on `record`: after `delay` seconds (at once when not positive) counts from
    // where the display then stands to `to` over `duration`.
    void Schedule(const std::shared_ptr<Record>& record, float delay, float duration, int to);

private:
    void StartCount(const std::shared_ptr<Record>& record, std::uint64_t serial, float duration, int to);
    void FinishCount(const std::shared_ptr<Record>& record, std::uint64_t serial);

    engine::Component& owner_;
    std::string countName_;
    Write write_;
    Settled settled_;
    std::function<void()> newestFinished_;
    engine::Ref<View> newest_;
    std::vector<std::shared_ptr<Record>> records_;
    std::uint64_t serial_ = 0;
};

class RefreshTextValue;
class ExperiencePointsView;
extern template class CountedDisplays<RefreshTextValue>;
extern template class CountedDisplays<ExperiencePointsView>;
