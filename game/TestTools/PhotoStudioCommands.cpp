/*
 * Lets a script run the photo studio, swipe its turntable and list the data folder. The studio is
 * looked up afresh for each command, and entering, photographing and going back answer with
 * State(), the same report the "studio" section gives, so the reply shows the result of the step.
 * Photo and swipe need the studio's panel to be open. Swipe advances the game itself while it
 * runs, so it holds its objects by Ref. Export and files go through DataFolder, whose Resolve
 * decides which names are accepted.
 */
#include "TestTools/PhotoStudioCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "General/ReferenceManager.h"
#include "Input/TouchInput.h"
#include "Location/GarageHandler.h"
#include "Other/PhotoCaptureManager.h"
#include "Other/PhotoCaptureView.h"
#include "Vehicle/Vehicle.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UIText.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

constexpr float kMaxSwipePixels = 5000.0f;
constexpr float kMaxSwipeSeconds = 60.0f;
// Caps the reply of "files"; ListFiles sets `cut` when entries remain at this number.
constexpr std::size_t kMaxListedFiles = 2000;

// Null both when there is no ReferenceManager and when it holds no studio, so callers need one
// check.
PhotoCaptureManager* Studio() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->photoCaptureManager.Get() : nullptr;
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o != nullptr && o->IsActiveInHierarchy();
}

Json State() {
    PhotoCaptureManager* studio = Studio();
    if (studio == nullptr) return nullptr;
    const Vehicle* car = studio->SelectedVehicle().Get();
    Json photos = Json::array();
    for (const std::vector<std::uint8_t>& png : studio->CapturedPhotos()) {
        // A photo that does not decode is still listed, with its byte count and a size of 0 by 0.
        // Each call decodes all the photos again, so the report costs more as they add up.
        std::optional<engine::Bitmap> picture = engine::DecodePng(png);
        photos.push_back({{"bytes", png.size()},
                          {"width", picture ? picture->Width() : 0},
                          {"height", picture ? picture->Height() : 0}});
    }
    Json panel = nullptr;
    // `panel` stays null while there is no view, which sets a panel that is not open apart from
    // one with empty texts.
    if (const PhotoCaptureView* view = studio->photoCaptureView()) {
        const engine::UIText* counter = view->_txt_photosTaken.Get();
        panel = {{"object", view->GetObject().Path()},
                 {"counter", counter != nullptr ? Json(counter->Text()) : Json(nullptr)},
                 {"memoryFull", Shown(view->_memoryFullObject)},
                 {"hint", Shown(view->_onBoardingInstruction)}};
    }
    return {{"inStudio", studio->InStudio()},
            {"car", car != nullptr ? Json(car->GetObject().Path()) : Json(nullptr)},
            {"savedVehicleDataIndex", car != nullptr ? car->savedVehicleDataIndex : -1},
            {"photosTaken", studio->ImageCount()},
            {"maxImages", studio->MaxImages()},
            {"canTakePhotos", studio->CanTakePhotos()},
            {"photos", photos},
            {"turntableYaw", studio->TurntableYaw()},
            {"horizontalInput", studio->HorizontalInput()},
            {"horizontalValue", studio->HorizontalValue()},
            {"panel", panel}};
}

CommandResult StudioCommand(engine::World& world, const engine::Console::Args& args) {
    const char* usage = "usage: studio enter SAVED | photo | back | export N NAME";
    PhotoCaptureManager* studio = Studio();
    if (studio == nullptr) return CommandResult::Error("the scene has no photo studio");
    if (args.empty()) return CommandResult::Error(usage);
    const std::string& what = args[0];
    if (what == "enter" && args.size() == 2) {
        int saved = 0;
        if (!engine::Console::ParseInt(args[1], 0, 1'000'000, &saved))
            return CommandResult::Error("'" + engine::Console::Echo(args[1]) + "' is not a saved index");
        const GarageHandler* garage = GarageHandler::Instance();
        Vehicle* car = garage != nullptr ? garage->GetvehicleFromSavedDataIndex(saved) : nullptr;
        if (car == nullptr)
            return CommandResult::Error("no placed car of saved index " + std::to_string(saved));
        if (!studio->SetupCar(*car))
            return CommandResult::Error(car->GetObject().Name() + " cannot go into the studio");
        return CommandResult::Ok(State());
    }
    if ((what == "photo" || what == "back") && args.size() == 1) {
        PhotoCaptureView* view = studio->photoCaptureView();
        if (view == nullptr && what == "back" && studio->InStudio()) {
            studio->ReleaseCar();  // the panel never opened: the car goes back all the same
            return CommandResult::Ok(State());
        }
        if (view == nullptr) return CommandResult::Error("the studio's panel is not open");
        if (what == "photo") {
            // Success is read from the count: 3 before and 4 after gives "taken" true, 3 and 3
            // gives false. A photo that was not taken is still an Ok reply, so scripts have to
            // look at "taken".
            const int before = studio->ImageCount();
            view->TakePhoto();
            Json state = State();
            state["taken"] = studio->ImageCount() > before;
            return CommandResult::Ok(state);
        }
        view->BackButtonClicked();
        return CommandResult::Ok(State());
    }
    if (what == "export" && args.size() == 3) {
        int index = 0;
        const int count = static_cast<int>(studio->CapturedPhotos().size());
        // The parse range is wide and the true bound is `count`: with 3 photos the last index is
        // 2, and with none each index is refused. The array accesses below rely on this check.
        if (!engine::Console::ParseInt(args[1], 0, 1'000'000, &index) || index >= count)
            return CommandResult::Error("no photo " + engine::Console::Echo(args[1]) + " (" +
                                        std::to_string(count) + " taken)");
        const auto* folder = world.GetService<engine::DataFolder>();
        if (folder == nullptr) return CommandResult::Error("no data folder");
        // Resolving first gives a refused name its own message, apart from a write that fails.
        if (!folder->Resolve(args[2]))
            return CommandResult::Error("refused name " + engine::Console::Echo(args[2]));
        engine::WriteReport report;
        if (!folder->WriteBytes(args[2], studio->CapturedPhotos()[static_cast<std::size_t>(index)], &report))
            return CommandResult::Error("the photo could not be written: " + report.reason);
        return CommandResult::Ok(
            {{"file", args[2]}, {"bytes", studio->CapturedPhotos()[static_cast<std::size_t>(index)].size()}});
    }
    return CommandResult::Error(usage);
}

CommandResult Swipe(engine::Console& console, const engine::Console::Args& args) {
    const char* usage = "usage: swipe DX SECONDS (DX from -5000 to 5000 pixels, SECONDS above 0 up to 60)";
    float dx = 0.0f;
    float seconds = 0.0f;
    // ParseFloat's range includes 0, so zero seconds needs the extra test at the end.
    if (args.size() != 2 || !engine::Console::ParseFloat(args[0], -kMaxSwipePixels, kMaxSwipePixels, &dx) ||
        !engine::Console::ParseFloat(args[1], 0.0f, kMaxSwipeSeconds, &seconds) || seconds <= 0.0f)
        return CommandResult::Error(usage);
    PhotoCaptureManager* studio = Studio();
    const PhotoCaptureView* view = studio != nullptr ? studio->photoCaptureView() : nullptr;
    if (view == nullptr || view->GetTouchInput() == nullptr)
        return CommandResult::Error("the studio's swipe area is not on screen");
    // StepFrames below runs the game, which may destroy the swipe area or the studio. Both are
    // therefore held by Ref and tested again afterwards, not used through the raw pointers.
    engine::Ref<TouchInput> area = view->GetTouchInput();
    engine::Ref<PhotoCaptureManager> held = studio;
    const float before = studio->TurntableYaw();
    // Rounds up to whole frames, with at least 1 so the division below is defined. At 60 frames a
    // second 0.5 s is 30 frames and 0.51 s is 31; the 1e-4 keeps a quotient such as 30.00001 from
    // becoming 31.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / console.FrameSeconds() - 1e-4f)));
    glm::vec2 at{1200.0f, 540.0f};
    area->OnPointerPress(at);
    for (int i = 0; i < frames && area.Get() != nullptr; ++i) {
        // The distance is spread evenly: 300 pixels over 30 frames is 10 a frame. The drag comes
        // before the frame step, so each frame runs with its share already delivered.
        const glm::vec2 step{dx / static_cast<float>(frames), 0.0f};
        at += step;
        area->OnDrag(at, step);
        console.StepFrames(1);
    }
    // Ends the press begun above, at the last point reached; an area that went away has nothing to
    // release.
    if (TouchInput* lifted = area.Get()) lifted->OnPointerRelease(at);
    if (held.Get() == nullptr) return CommandResult::Error("the studio went away during the swipe");
    return CommandResult::Ok({{"frames", frames},
                              {"turntableYawBefore", before},
                              {"turntableYaw", held->TurntableYaw()},
                              {"horizontalValue", held->HorizontalValue()}});
}

// Adds the files under `dir` (a relative name, "" for the root) to `out`, folders first walked.
void ListFiles(const engine::DataFolder& folder, const std::string& dir, Json& out, bool& cut) {
    for (const std::string& entry : folder.ListDirectory(dir)) {
        // When a nested call stops here, its caller's next entry meets the same test, so the whole
        // walk ends. Exactly 2000 files with no entry after them leave `cut` false.
        if (out.size() >= kMaxListedFiles) {
            cut = true;
            return;
        }
        const std::string name = dir.empty() ? entry : dir + "/" + entry;
        std::optional<std::filesystem::path> path = folder.Resolve(name);
        if (!path) continue;  // leads out of the folder (logged by the folder)
        std::error_code ec;
        if (std::filesystem::is_directory(*path, ec)) {
            ListFiles(folder, name, out, cut);
        } else if (std::filesystem::is_regular_file(*path, ec)) {
            const auto size = std::filesystem::file_size(*path, ec);
            // A file whose size cannot be read stays in the list with 0 bytes.
            out.push_back({{"file", name}, {"bytes", ec ? 0 : size}});
        }
    }
}

CommandResult Files(engine::World& world, const engine::Console::Args& args) {
    if (args.size() > 1) return CommandResult::Error("usage: files [DIR]");
    const auto* folder = world.GetService<engine::DataFolder>();
    if (folder == nullptr) return CommandResult::Error("no data folder");
    std::string dir = args.empty() ? std::string() : args[0];
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    // Trailing slashes are gone by now, so "Cars//" is looked up as "Cars". A lone "/" has become
    // empty and is refused, while no argument at all lists the root.
    if (!args.empty() && (dir.empty() || !folder->Resolve(dir)))
        return CommandResult::Error("refused folder " + engine::Console::Echo(args[0]) +
                                    ": it must be a folder inside the data folder");
    if (!dir.empty() && !folder->DirectoryExists(dir))
        return CommandResult::Error("no folder " + engine::Console::Echo(dir) + " in the data folder");
    Json files = Json::array();
    bool cut = false;
    ListFiles(*folder, dir, files, cut);
    return CommandResult::Ok({{"dir", dir}, {"files", files}, {"cut", cut}});
}

}  // namespace

void PhotoStudioCommands::Register(engine::World& world, engine::Console& console) {
    // The callbacks keep the addresses of the world and the console, so both have to outlive the
    // commands.
    engine::World* w = &world;
    engine::Console* c = &console;
    console.AddCommand("studio", "studio enter SAVED | photo | back | export N NAME",
                       [w](const engine::Console::Args& args) { return StudioCommand(*w, args); });
    console.AddCommand("swipe", "swipe DX SECONDS",
                       [c](const engine::Console::Args& args) { return Swipe(*c, args); });
    console.AddCommand("files", "files [DIR]",
                       [w](const engine::Console::Args& args) { return Files(*w, args); });
    console.AddStateSection("studio", [] { return State(); });
}
