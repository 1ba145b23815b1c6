// The off-screen GL library is opened by the first capture, not at start: a headless run that
// never captures does not load it (nor the LLVM it brings), and one that does still captures.
// The program's loader reports which libraries it initialises (LD_DEBUG=libs, on standard error).

#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

namespace {

// Standard output and standard error of a headless run given `script`, with the loader's report.
std::string RunHeadless(const std::filesystem::path& dataDir, const std::string& script, int* status) {
    const std::string command = "printf '" + script + "' | LD_DEBUG=libs '" + std::string(USEDCARS_BINARY) +
                                "' --headless --online --seed 3 --data-dir '" + dataDir.string() + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    *status = pclose(pipe);
    return out;
}

TEST(OffscreenLibrary, IsOpenedByTheFirstCaptureOnly) {
    testsupport::TempDir dir;
    int status = -1;
    const std::string plain = RunHeadless(dir.Path(), "state\\nquit\\n", &status);
    EXPECT_EQ(status, 0) << plain;
    ASSERT_NE(plain.find("\"ok\":true"), std::string::npos) << plain;
    ASSERT_NE(plain.find("calling init:"), std::string::npos) << "the loader reported nothing:\n" << plain;
    EXPECT_EQ(plain.find("libOSMesa"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("libLLVM"), std::string::npos) << plain;

    const std::string captured = RunHeadless(dir.Path(), "screenshot shot.png\\nquit\\n", &status);
    EXPECT_EQ(status, 0) << captured;
    EXPECT_NE(captured.find("libOSMesa"), std::string::npos) << captured;
    EXPECT_NE(captured.find("\"source\":\"offscreen\""), std::string::npos) << captured;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "shot.png"));
}

}  // namespace
