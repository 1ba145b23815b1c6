#pragma once
// Application: the process around the game. It owns the platform services (device facts,
// data folder, preferences store, log file), the world and the automation console, installs
// the game and runs the frame loop: headless, frames advance only through console commands
// (a fixed real step per frame, so equal seeds and inputs give equal runs); in a window the
// WindowRunner drives the same world with the wall clock.
//
// It also owns the renderer (a world service, headless or on the window's context) and the
// `screenshot FILE` command: FILE is either a name inside the data folder ("shots/a.png",
// checked by DataFolder::Resolve, written atomically) or an absolute path the console's user
// gives, written exactly there; it must end in ".png". Headless, the main camera is drawn
// off-screen at the device's screen size; in a window, the frame source the runner installs
// takes the window's own frame.

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/automation/Console.h"
#include "engine/core/DeviceFacts.h"
#include "engine/render/CaptureResult.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {
class Renderer;
}

namespace app {

class Application {
public:
    explicit Application(const CommandLine& commandLine);
    ~Application();

    // Finds the assets folder, sets up the services and builds the game scene; false (with a
    // message on standard error) when no assets folder is found or the data folder cannot be
    // made. A data folder that cannot be written (read-only, full) still starts the game, its
    // settings held in memory and the player told.
    bool Start();
    // Reads console commands until end of input or `quit`, answering each on `out`.
    int RunConsole(std::istream& in, std::ostream& out);

    engine::World& World() { return *world_; }
    engine::Console& Console() { return *console_; }
    engine::Renderer& Renderer() { return *renderer_; }
    engine::DeviceFacts& Device() { return device_; }
    const CommandLine& Options() const { return commandLine_; }

    // Where screenshots come from while a window is open (null: render off-screen again).
    using FrameSource = std::function<engine::CaptureResult()>;
    void SetFrameSource(FrameSource source) { frameSource_ = std::move(source); }

private:
    // Tells the player and the save status what the start found: a settings file set aside or
    // unreadable, settings held in memory only, a folder that cannot be written.
    void ReportStorage(const std::string& settingsProblem,
                       const std::optional<std::filesystem::path>& settingsKeptAs, bool settingsUnread);
    engine::CommandResult Screenshot(const engine::Console::Args& args);
    // The full path for a screenshot name, or nullopt with *error set.
    std::optional<std::filesystem::path> ScreenshotPath(const std::string& name, std::string* error) const;

    CommandLine commandLine_;
    engine::DeviceFacts device_;
    std::unique_ptr<engine::DataFolder> dataFolder_;
    std::unique_ptr<engine::PreferencesStore> preferences_;
    std::unique_ptr<engine::AudioDevice> audio_;  // outlives the world
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Console> console_;
    std::unique_ptr<engine::Renderer> renderer_;
    FrameSource frameSource_;
    bool installed_ = false;
};

}  // namespace app
