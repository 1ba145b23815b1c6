#include "app/Application.h"

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "General/GameSession.h"
#include "engine/core/Log.h"
#include "engine/storage/SqlitePreferences.h"

namespace app {

Application::Application(const CommandLine& commandLine) : commandLine_(commandLine) {}

Application::~Application() {
    // The world goes first: its components may still write preferences while tearing down.
    console_.reset();
    world_.reset();
    if (installed_) GameSession::Uninstall();
    preferences_.reset();
    engine::Log::CloseFile();
}

bool Application::Start() {
    device_ = engine::DeviceFacts::FromSystem();
    for (const auto& [name, value] : commandLine_.deviceOverrides) {
        std::string error;
        if (!device_.ApplyOverride(name, value, &error)) {
            std::cerr << "usedcars: --" << name << ": " << error << "\n";
            return false;
        }
    }

    std::filesystem::path root =
        commandLine_.dataDir.empty() ? engine::DataFolder::DefaultRoot("usedcars")
                                     : std::filesystem::path(commandLine_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "usedcars: cannot use the data folder " << root << "\n";
        return false;
    }
    dataFolder_ = std::make_unique<engine::DataFolder>(root);
    engine::Log::SetFile(root / GameSession::LogFileName);

    std::string error;
    auto preferences = engine::SqlitePreferences::Open(root / GameSession::PreferencesFileName, &error);
    if (!preferences) {
        std::cerr << "usedcars: cannot open the preferences: " << error << "\n";
        return false;
    }
    preferences_ = std::move(preferences);

    std::uint64_t seed = commandLine_.seed ? *commandLine_.seed : std::random_device{}();
    world_ = std::make_unique<engine::World>(seed);
    world_->SetService<engine::DataFolder>(dataFolder_.get());
    world_->SetService<engine::PreferencesStore>(preferences_.get());
    world_->SetService<engine::DeviceFacts>(&device_);
    console_ = std::make_unique<engine::Console>(*world_, commandLine_.frameSeconds);
    GameSession::Install(*world_, *console_);
    installed_ = true;
    return world_->LoadSceneNow(GameSession::GameSceneIndex);
}

int Application::RunConsole(std::istream& in, std::ostream& out) {
    std::string line;
    while (!console_->QuitRequested() && std::getline(in, line)) {
        std::string answer = console_->Execute(line);
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    return 0;
}

}  // namespace app
