#pragma once
// Test support: the whole game, headless, in this process — the scene GameSession builds on the
// world layout in assets/ — driven through its automation console while the test reaches the
// scene's objects directly. Starting again on the same data folder is the player's next start.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "support/HeadlessSession.h"

namespace testsupport {

class GameInProcess {
public:
    explicit GameInProcess(std::filesystem::path dataDir, std::uint64_t seed = 3)
        : dataDir_(std::move(dataDir)) {
        Start(seed);
    }

    // Ends the running game (its scene and services) and starts it afresh on the same folder.
    void Restart(std::uint64_t seed = 3) {
        application_.reset();
        Start(seed);
    }

    // One console command; its answer parsed.
    nlohmann::json Run(const std::string& line) {
        return nlohmann::json::parse(application_->Console().Execute(line));
    }
    // Game time passes by whole frames (at normal speed, as much real time).
    void Wait(float seconds) { Run("wait " + std::to_string(seconds)); }
    // Until the saved cars are placed and the game runs.
    void UntilRunning() {
        for (int i = 0; i < 400 && !Run("state")["game"]["running"].get<bool>(); ++i)
            application_->Console().StepFrames(1);
        ASSERT_TRUE(Run("state")["game"]["running"].get<bool>());
    }

    engine::World& World() { return application_->World(); }
    app::Application& Application() { return *application_; }

private:
    void Start(std::uint64_t seed) {
        application_ = std::make_unique<app::Application>(HeadlessCommandLine(dataDir_, seed));
        ASSERT_TRUE(application_->Start());
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<app::Application> application_;
};

}  // namespace testsupport
