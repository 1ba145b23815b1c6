#pragma once
// ListingCommands: the automation console's view of the marketplace browser and its listing
// detail, and a way to open a listing whose card is scrolled out of sight.
//   state -> "marketplace"   whether a browser is open and its sections are filled; the cheap,
//                            featured and other cards and the meeting cards with their fields;
//                            the listing detail: shown, the card (list and position, catalogue
//                            index), the texts shown, inspected, the lock cover, price row and
//                            inspect button, the schedule and cancel buttons (shown, usable),
//                            the meeting alert (shown, title, description, buttons shown), the
//                            waiting panel, the inspection pop-up, the countdown text and the
//                            last scheduling's outcome
//   listing open other|meeting N
//                            presses card N of the browser's other listings (cheap and featured
//                            copies included) or of its meeting cards, as a tap on it would;
//                            the detail's and the alerts' buttons are tapped by path
//                            ("tap CarDetail/ScheduleMeeting", "tap AlertClose", ...)

namespace engine {
class World;
class Console;
}  // namespace engine

class ListingCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
