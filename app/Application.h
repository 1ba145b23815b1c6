#pragma once
// Application: the process around the game. It owns the platform services (device facts,
// data folder, preferences store, log file), the world and the automation console, installs
// the game and runs the frame loop: headless, frames advance only through console commands
// (a fixed real step per frame, so equal seeds and inputs give equal runs).

#include <istream>
#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "engine/automation/Console.h"
#include "engine/core/DeviceFacts.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"

namespace app {

class Application {
public:
    explicit Application(const CommandLine& commandLine);
    ~Application();

    // Sets up the services and builds the game scene; false (with a message on standard
    // error) when the data folder or the preferences cannot be opened.
    bool Start();
    // Reads console commands until end of input or `quit`, answering each on `out`.
    int RunConsole(std::istream& in, std::ostream& out);

    engine::World& World() { return *world_; }
    engine::Console& Console() { return *console_; }

private:
    CommandLine commandLine_;
    engine::DeviceFacts device_;
    std::unique_ptr<engine::DataFolder> dataFolder_;
    std::unique_ptr<engine::PreferencesStore> preferences_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Console> console_;
    bool installed_ = false;
};

}  // namespace app
