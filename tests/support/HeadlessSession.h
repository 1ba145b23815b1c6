#pragma once
// Test support: a temporary data folder, and a headless game session run in this process
// from a console script, answering one parsed JSON object per command.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "usedcars-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The command line of a headless test game on `dataDir`.
inline app::CommandLine HeadlessCommandLine(const std::filesystem::path& dataDir, std::uint64_t seed = 5) {
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = dataDir.string();
    cl.seed = seed;
    cl.deviceOverrides.emplace_back("online", "");  // tests never probe the network
    return cl;
}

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
