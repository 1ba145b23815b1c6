#pragma once
// Test support: a headless game session run in this process
// from a console script, answering one parsed JSON object per command.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "support/HeadlessGame.h"

namespace testsupport {

inline std::vector<nlohmann::json> RunSession(const std::filesystem::path& dataDir, const std::string& script,
                                              std::uint64_t seed = 5) {
    app::Application application(HeadlessCommandLine(dataDir, seed));
    EXPECT_TRUE(application.Start());
    std::istringstream in(script);
    std::ostringstream out;
    application.RunConsole(in, out);
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
}

}  // namespace testsupport
