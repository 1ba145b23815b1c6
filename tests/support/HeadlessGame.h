#pragma once
// Support for tests and benchmarks (no test framework): a temporary folder removed with its
// owner, and the command line of a headless game on a data folder.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CommandLine.h"

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "usedcars-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The command line of a headless game on `dataDir`, which never probes the network.
inline app::CommandLine HeadlessCommandLine(const std::filesystem::path& dataDir, std::uint64_t seed = 5) {
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = dataDir.string();
    cl.seed = seed;
    cl.deviceOverrides.emplace_back("online", "");
    return cl;
}

}  // namespace testsupport
