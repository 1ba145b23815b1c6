/*
 * Brings up the engine services and the game, runs console commands from a stream and takes
 * everything down again. Start works in order of need: device facts, assets folder, data folder
 * and log, settings, then the world with its services, the console, the game and its scene.
 * Storage trouble met on the way is held in locals, because it can be told through SaveStatus only
 * after the game is installed. The screenshot command joins the console, the renderer and the data
 * folder, and draws either through an installed frame source or off-screen.
 */
#include "app/Application.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "General/GameAssets.h"
#include "General/SaveStatus.h"
#include "Scene/GameSession.h"
#include "UI/NotchAwareUI.h"
#include "app/AssetsSearch.h"
#include "engine/audio/AudioPump.h"
#include "engine/automation/CommandResult.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Renderer.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"

namespace app {

// Only copies the options. World(), Console() and Renderer() dereference pointers that stay null
// until Start has created their objects.
Application::Application(const CommandLine& commandLine) : commandLine_(commandLine) {}

Application::~Application() {
    // What could not be saved is written again while the game still stands; then the world
    // goes: its components may still write preferences while tearing down.
    if (installed_ && world_) GameSession::Quitting();
    // The console was built on a reference to the world, so it goes first.
    console_.reset();
    world_.reset();
    renderer_.reset();
    if (installed_) GameSession::Uninstall();
    preferences_.reset();
    engine::Log::CloseFile();
}

bool Application::Start() {
    device_ = engine::DeviceFacts::FromSystem();
    // Overrides come after the system's facts so that they win, and in command-line order, so a
    // later one is applied on top of an earlier one. The first bad value ends the start before any
    // folder is touched.
    for (const auto& [name, value] : commandLine_.deviceOverrides) {
        std::string error;
        if (!device_.ApplyOverride(name, value, &error)) {
            std::cerr << "usedcars: --" << name << ": " << error << "\n";
            return false;
        }
    }

    AssetsFound assets =
        FindAssetsFolder(AssetsSearch::ForThisBuild(commandLine_.assetsDir, ExecutableDir()), IsAssetsFolder);
    if (!assets.folder) {
        std::cerr << "usedcars: " << assets.Message() << "\n";
        return false;
    }
    GameAssets::SetRoot(*assets.folder);
    // Run from the build tree, the content is the source tree's and what the build made from
    // it (the baked navigation mesh) sits in the build tree.
    if (assets.rule == AssetsRule::BuildTree)
        GameAssets::SetBakedRoot(ExecutableDir() / USEDCARS_BUILD_TREE_BAKED);

    std::filesystem::path root = commandLine_.dataDir.empty() ? engine::DataFolder::DefaultRoot("usedcars")
                                                              : std::filesystem::path(commandLine_.dataDir);
    std::error_code ec;
    // The error code is not consulted: what counts is whether a folder stands there afterwards,
    // which also accepts one that existed before.
    std::filesystem::create_directories(root, ec);
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "usedcars: cannot use the data folder " << root << "\n";
        return false;
    }
    dataFolder_ = std::make_unique<engine::DataFolder>(root);
    // The log file is set before the first Write in this method, so the choice of assets folder is
    // recorded in it.
    engine::Log::SetFile(root / GameSession::LogFileName);
    engine::Log::Write("Assets", assets.Message());

    // A folder that cannot be written (read-only, full) still starts the game: the settings
    // read from it, or the defaults, are held in memory and the player is told.
    const std::filesystem::path preferencesFile = root / GameSession::PreferencesFileName;
    std::string error;
    std::string settingsProblem;
    std::optional<std::filesystem::path> settingsKeptAs;
    bool settingsUnread = false;
    // Three outcomes are told apart here: the store opens; it opens but an unreadable file was
    // moved aside (settingsKeptAs); or it does not open, and the values are read once into memory
    // or, failing that, left at defaults (settingsUnread).
    if (auto preferences = engine::SqlitePreferences::Open(preferencesFile, &error)) {
        settingsKeptAs = preferences->MovedAside();
        preferences_ = std::move(preferences);
    } else {
        settingsProblem = dataFolder_->WriteProblem();
        // In this branch settingsProblem must not stay empty, since ReportStorage takes an empty
        // text to mean that the settings store is working.
        if (settingsProblem.empty()) settingsProblem = "the settings file cannot be opened";
        std::string readError;
        std::optional<engine::MemoryPreferences::Values> values =
            engine::SqlitePreferences::ReadAll(preferencesFile, &readError);
        settingsUnread = !values;
        engine::Log::Write("Preferences", "cannot open " + preferencesFile.string() + " (" + error +
                                              "); the settings " + (values ? "read from it" : "defaults") +
                                              " are held in memory for this session");
        // This moves the values out, so the log line and settingsUnread, which test them, have to
        // come first.
        preferences_ = std::make_unique<engine::MemoryPreferences>(
            values ? std::move(*values) : engine::MemoryPreferences::Values{}, settingsProblem);
    }

    // The seed is optional rather than zero by default, so `--seed 0` counts as a given seed.
    // Without the flag a new one is drawn on each start, and runs differ.
    std::uint64_t seed = commandLine_.seed ? *commandLine_.seed : std::random_device{}();
    // The world is handed raw pointers to services that this object owns, so those members must
    // live until world_ is reset in the destructor.
    world_ = std::make_unique<engine::World>(seed);
    world_->SetService<engine::DataFolder>(dataFolder_.get());
    world_->SetService<engine::PreferencesStore>(preferences_.get());
    world_->SetService<engine::DeviceFacts>(&device_);
    audio_ = std::make_unique<engine::AudioDevice>(commandLine_.headless ? engine::AudioBackend::Silent
                                                                         : engine::AudioBackend::Sdl);
    world_->SetService<engine::AudioDevice>(audio_.get());
    world_->AddSystem<engine::AudioPump>(*world_, *audio_);
    renderer_ = std::make_unique<engine::Renderer>();
    world_->SetService<engine::Renderer>(renderer_.get());
    console_ = std::make_unique<engine::Console>(*world_, commandLine_.frameSeconds);
    console_->AddCommand("screenshot", "screenshot FILE",
                         [this](const engine::Console::Args& args) { return Screenshot(args); });
    NotchAwareUI::ApplyDeviceFacts(*world_);  // the screen, dpi, safe-area and orientation flags
    GameSession::Install(*world_, *console_);
    // Set only once Install has returned, so the destructor calls Quitting and Uninstall only for
    // a game that was installed. It stays set if loading the scene below fails, and the game is
    // still uninstalled.
    installed_ = true;
    ReportStorage(settingsProblem, settingsKeptAs, settingsUnread);
    return world_->LoadSceneNow(GameSession::GameSceneIndex);
}

void Application::ReportStorage(const std::string& settingsProblem,
                                const std::optional<std::filesystem::path>& settingsKeptAs,
                                bool settingsUnread) {
    SaveStatus& status = SaveStatus::Instance();
    // At most one of the first two messages is told: settingsKeptAs comes from a store that
    // opened, settingsUnread from one that did not.
    if (settingsKeptAs) {
        status.Tell("Your settings and progress could not be read. The file is kept as " +
                    settingsKeptAs->filename().string() + " in the data folder, and the game starts afresh.");
    }
    if (settingsUnread) {
        status.Tell(
            "Your settings and progress could not be read, so the game starts afresh. The file is left "
            "as it is.");
    }
    // A settings problem takes precedence, and the folder is then not reported as a second
    // failure. Only when the settings store works is the folder itself probed.
    if (!settingsProblem.empty()) {
        status.Failed(SaveStatus::kSettings, settingsProblem);
    } else if (std::string problem = dataFolder_->WriteProblem(); !problem.empty()) {
        // The retry captures its own copy of the DataFolder, not this object, so it does not
        // depend on how long the Application lives. While the folder still has a problem the retry
        // does nothing and the failure stands.
        engine::DataFolder folder = *dataFolder_;
        status.Failed(SaveStatus::kDataFolder, problem);
        status.SetRetry(SaveStatus::kDataFolder, [folder] {
            if (folder.WriteProblem().empty()) SaveStatus::Instance().Succeeded(SaveStatus::kDataFolder);
        });
    }
    status.TakeUnanswered();  // told at start, not the failure of a command
}

std::optional<std::filesystem::path> Application::ScreenshotPath(const std::string& name,
                                                                 std::string* error) const {
    // Only this copy is lowercased, so "Shot.PNG" is accepted and keeps its own case on disk. The
    // cast to unsigned char is needed because std::tolower is undefined for negative values.
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Five characters is the shortest name with something before the extension: "a.png" passes,
    // ".png" alone does not. The size test also keeps `size() - 4` from wrapping around.
    if (lower.size() < 5 || lower.compare(lower.size() - 4, 4, ".png") != 0) {
        *error = "screenshot: the file name must end in .png";
        return std::nullopt;
    }
    std::filesystem::path path(name);
    // An absolute path is only normalised; a relative one has to be accepted by the data folder.
    if (path.is_absolute()) return path.lexically_normal();
    std::optional<std::filesystem::path> resolved = dataFolder_->Resolve(name);
    if (!resolved)
        *error =
            "screenshot: '" + engine::Console::Echo(name) + "' is not a plain name inside the data folder";
    return resolved;
}

engine::CommandResult Application::Screenshot(const engine::Console::Args& args) {
    if (args.size() != 1) {
        return engine::CommandResult::Error(
            "usage: screenshot FILE (a .png name in the data folder, or an absolute path)");
    }
    std::string error;
    std::optional<std::filesystem::path> path = ScreenshotPath(args[0], &error);
    if (!path) return engine::CommandResult::Error(error);

    // A set frame source means that a window is open. Otherwise the interface is collected at the
    // device's screen size and drawn with the world at that same size.
    bool fromWindow = static_cast<bool>(frameSource_);
    engine::CaptureResult shot;
    if (fromWindow) {
        shot = frameSource_();
    } else {
        engine::UIDrawList overlay;
        glm::vec2 screen(static_cast<float>(device_.screenWidth), static_cast<float>(device_.screenHeight));
        engine::Renderer::CollectScreenInterface(*world_, screen, overlay);
        shot = renderer_->CaptureFrame(*world_, device_.screenWidth, device_.screenHeight, &overlay);
    }
    if (!shot.Ok()) {
        engine::Log::Write("Screenshot", shot.error);
        return engine::CommandResult::Error("screenshot: " + shot.error);
    }
    std::vector<std::uint8_t> png = engine::EncodePng(*shot.image, &error);
    // An empty buffer is how a failed encoding shows; the reason is then in `error`.
    if (png.empty()) return engine::CommandResult::Error("screenshot: " + error);

    // The same test as in ScreenshotPath, so both agree on the kind of name. For a relative name
    // WriteBytes is given the name itself, while the resolved path serves only for messages and
    // the answer.
    if (std::filesystem::path(args[0]).is_absolute()) {
        std::ofstream file(*path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing before the test flushes the buffered bytes, so a full disk shows up in the
        // stream state. A file that could not be opened fails the same test.
        file.close();
        if (!file)
            return engine::CommandResult::Error("screenshot: cannot write " +
                                                engine::Console::Echo(path->string()));
    } else if (!dataFolder_->WriteBytes(args[0], png)) {
        return engine::CommandResult::Error("screenshot: cannot write " +
                                            engine::Console::Echo(path->string()));
    }
    return engine::CommandResult::Ok({{"file", path->string()},
                                      {"width", shot.image->Width()},
                                      {"height", shot.image->Height()},
                                      {"source", fromWindow ? "window" : "offscreen"}});
}

int Application::RunConsole(std::istream& in, std::ostream& out) {
    std::string line;
    // Quit is tested before reading, so input after a `quit` line stays unread. Each answer is
    // flushed so that a program driving the console through a pipe gets it before sending its next
    // command.
    while (!console_->QuitRequested() && std::getline(in, line)) {
        std::string answer = console_->Execute(line);
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    return 0;
}

}  // namespace app
