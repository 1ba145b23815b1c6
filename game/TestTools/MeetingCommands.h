#pragma once
// MeetingCommands: the automation console's view of the marketplace's meetings and the meeting
// points, and test helpers that stand in for the browser.
//   state -> "meetings"        every entry of the meeting list with its nine fields (blank ones
//                              too), the stored text, whether a meeting can be scheduled, the
//                              timer (running, game time of its next tick), and the outcome of
//                              the last scheduling
//   state -> "meetingPoints"   per point its name, bus stop, marker (shown) and spots (free or
//                              taken, seller and car)
//   meeting list               draws the listings as the browser does and keeps them
//   meeting schedule LISTING   schedules listing LISTING of the kept draw through the scheduling
//                              a listing detail runs (the outcome shows in "meetings" 2 to 4 s later)
//   meeting cancel INDEX       ends meeting INDEX and sends its seller away
//   meeting inspect INDEX      marks meeting INDEX's car inspected
//   pref get KEY               the stored preference (type and value), or that there is none
//   pref set KEY VALUE         stores VALUE under KEY, as the type the key holds (text for a new
//                              key); the game reads most values once, so it counts from the next start

namespace engine {
class World;
class Console;
}  // namespace engine

class MeetingCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
