/*
 * Runs integer counts on displays and lets a newer change take over from an older one. A caller
 * gets a record from Track and passes it to Schedule, which stamps it with a serial and leads, at
 * once or after a delay, to StartCount and then FinishCount. Both compare serials, so an overtaken
 * change drops out. Callbacks hold records weakly, and one erased from records_ turns them into
 * no-ops.
 */
#include "UI/CountedDisplays.h"

#include <algorithm>

#include "UI/ExperiencePointsView.h"
#include "UI/RefreshTextValue.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

template <class View>
bool CountedDisplays<View>::IsCounting(const View& display) const {
    // FinishCount erases a record when its count is done, so having a record is what counting
    // means here. It starts with Track, before Schedule is called.
    return std::any_of(records_.begin(), records_.end(),
                       [&display](const auto& record) { return record->display == &display; });
}

template <class View>
void CountedDisplays<View>::WriteNewest(int value) {
    // Touches only the display, not the record's displayed value, so a running count goes on from
    // its own number.
    if (View* display = newest_.Get()) write_(*display, value);
}

template <class View>
std::shared_ptr<typename CountedDisplays<View>::Record> CountedDisplays<View>::Track(View& display,
                                                                                     int shownValue) {
    newest_ = &display;
    std::erase_if(records_, [](const auto& record) { return !record->display; });
    for (const std::shared_ptr<Record>& record : records_) {
        if (record->display == &display) return record;
    }
    auto record = std::make_shared<Record>();
    record->display = &display;
    // Has to agree with what is written on the display, because the first count reads its starting
    // point from here.
    record->displayed = shownValue;
    write_(display, shownValue);
    records_.push_back(record);
    return record;
}

template <class View>
void CountedDisplays<View>::Schedule(const std::shared_ptr<Record>& record, float delay, float duration,
                                     int to) {
    // serial_ runs across all displays, while record->newest keeps the latest one for this
    // display. FinishCount needs both.
    const std::uint64_t serial = ++serial_;
    record->newest = serial;
    // Only the waiting count is cancelled. One already running keeps moving the digits until
    // StartCount replaces it.
    record->pendingCount.Cancel();  // an older change that has not begun counting never will
    if (delay <= 0.0f) {
        StartCount(record, serial, duration, to);
        return;
    }
    engine::Ref<engine::Component> owner(&owner_);
    std::weak_ptr<Record> weakRecord = record;
    record->pendingCount = engine::Tweens(owner_.GetWorldRef())
                               .DelayedCall(
                                   delay,
                                   [this, owner, weakRecord, serial, duration, to] {
                                       std::shared_ptr<Record> pending = weakRecord.lock();
                                       // The owner is tested before StartCount uses this object,
                                       // which lives inside the owner.
                                       if (owner && pending) StartCount(pending, serial, duration, to);
                                   },
                                   engine::TimeMode::Game, &owner_.GetObject(), countName_);
}

template <class View>
void CountedDisplays<View>::StartCount(const std::shared_ptr<Record>& record, std::uint64_t serial,
                                       float duration, int to) {
    if (record->newest != serial) return;
    // An older count still running hands the digits over where they are.
    record->count.Kill();
    engine::Ref<engine::Component> owner(&owner_);
    std::weak_ptr<Record> weakRecord = record;
    // Copied so that the setter depends on the record alone and not on this object.
    const Write write = write_;
    record->count = engine::Tweens(owner_.GetWorldRef())
                        .To(
                            [weakRecord] {
                                std::shared_ptr<Record> counting = weakRecord.lock();
                                return counting ? counting->displayed : 0;
                            },
                            [weakRecord, write](int value) {
                                std::shared_ptr<Record> counting = weakRecord.lock();
                                if (!counting) return;
                                // Stored on every step, so a count that takes over begins here:
                                // stopped at 150 on the way to 200, the display goes on from 150
                                // to the new target.
                                counting->displayed = value;
                                if (View* display = counting->display.Get()) write(*display, value);
                            },
                            to, duration)
                        .SetEase(engine::Ease::Linear)
                        .SetOwner(&owner_.GetObject())
                        .OnComplete([this, owner, weakRecord, serial] {
                            std::shared_ptr<Record> counted = weakRecord.lock();
                            if (owner && counted) FinishCount(counted, serial);
                        });
}

template <class View>
void CountedDisplays<View>::FinishCount(const std::shared_ptr<Record>& record, std::uint64_t serial) {
    if (record->newest != serial) return;  // a newer change owns the display now
    if (View* display = record->display.Get()) {
        // Reads the stored total now instead of using the count's target. If the count ran to 500
        // but the total is 520 by then, the display ends on 520.
        write_(*display, settled_());
        display->canChangeText = true;
    }
    record->pulse.Stop();
    // The completion callback holds its own shared pointer, so the record outlives this erase
    // until the call returns.
    std::erase(records_, record);
    // With change 1 on display A and change 2 on B, A's finish settles A, but 1 is not serial_, so
    // B stays the newest and the end action waits for it.
    if (serial == serial_) {
        // Cleared before the end action runs, so a change started inside that action can set a new
        // newest display without losing it.
        newest_.Reset();
        if (newestFinished_) newestFinished_();
    }
}

// The wallet's counters and the experience views.
template class CountedDisplays<RefreshTextValue>;
// The member bodies are visible only in this file, so another View type needs its own line here
// and an extern declaration in the header.
template class CountedDisplays<ExperiencePointsView>;
