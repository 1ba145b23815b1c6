#pragma once
// PhotoStudioCommands: the automation console's view of the photo studio and the data folder.
//   state -> "studio"   whether a car is in the studio, the car (path, saved index), photos
//                       taken and allowed, whether more may be taken, each photo's size (bytes,
//                       pixels), the turntable's heading and turning speeds, and the panel's
//                       counter text, memory-full message and hint when it is open
//   studio enter SAVED  the player's car of saved index SAVED into the studio, as the ad editor's
//                       take-photos button does
//   studio photo        the panel's shutter button; studio back its back button
//   studio export N NAME
//                       writes photo N (from 0) as it is kept, PNG bytes, to NAME in the data folder
//   swipe DX SECONDS    drags the studio's swipe area DX pixels sideways (-5000 to 5000) over
//                       SECONDS (up to 60) of frames, then lifts the finger; answers the headings
//   files [DIR]         every file under the data folder (or its folder DIR) with its size;
//                       a DIR that leaves the data folder is refused

namespace engine {
class World;
class Console;
}  // namespace engine

class PhotoStudioCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
