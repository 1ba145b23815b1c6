// The store's crash promise, shown on the game itself: a game process on pipes answers
// "testpanel coins 1" lines, each answer carrying the coins it has just stored, and is killed
// with SIGKILL at a random moment. Whatever it answered before dying must be in the store when
// it is opened again, and the file must open as a sound database (never moved aside).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "General/GeneralData.h"
#include "Scene/GameSession.h"
#include "engine/storage/SqlitePreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;
using storage_test::RawListing;
using storage_test::ScratchDir;

// The game binary, headless, with its console on a socket (commands in) and a pipe (answers
// out); its log goes to /dev/null. Killed and reaped however the test ends.
class GameProcess {
public:
    explicit GameProcess(const fs::path& dataDir) {
        int in[2];
        int out[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            if (::dup2(in[1], 0) < 0 || ::dup2(out[1], 1) < 0 || null < 0 || ::dup2(null, 2) < 0)
                ::_exit(126);
            ::execl(USEDCARS_BINARY, USEDCARS_BINARY, "--headless", "--data-dir", dataDir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(in[1]);
        ::close(out[1]);
        toGame_ = in[0];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        Kill();
        if (feeder_.joinable()) feeder_.join();
        if (toGame_ >= 0) ::close(toGame_);
        if (fromGame_ >= 0) ::close(fromGame_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    // Sends `line` once; false when the game is gone.
    bool Send(const std::string& line) const {
        std::size_t sent = 0;
        while (sent < line.size()) {
            ssize_t n = ::send(toGame_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Sends `line` over and over, from a thread of its own, until the game is gone.
    void Feed(std::string line) {
        feeder_ = std::thread([this, line = std::move(line)] {
            while (Send(line)) {
            }
        });
    }

    // The next answer line; nullopt once the game is gone and every answer has been read.
    std::optional<std::string> ReadLine() {
        for (;;) {
            std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            ssize_t n = ::read(fromGame_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // SIGKILL and reap; true when the game died of that signal (and not on its own before).
    bool Kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string buffer_;
    std::thread feeder_;
};

// The coins an answer of "testpanel coins N" reports as stored.
int AnsweredCoins(const std::string& line) {
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line;
    if (!answer.is_object() || !answer.contains("coins") || !answer["coins"].is_number_integer()) {
        ADD_FAILURE() << "no coins in the answer " << line;
        return -1;
    }
    return answer["coins"].get<int>();
}

// The coins in the game's store, read the way the game reads them. Fails the test if the
// file does not open as it is (a damaged file would be moved aside and logged).
int StoredCoins(const fs::path& dataDir) {
    enginetest::LogCatcher log;
    std::string error;
    auto store = engine::SqlitePreferences::Open(dataDir / GameSession::PreferencesFileName, &error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_FALSE(log.Contains("SqlitePreferences", "damaged")) << "the store was found damaged";
    if (!store) return -1;
    GeneralData::ResetForTests();
    GeneralData::SetPreferences(store.get());
    const int coins = GeneralData::Instance().Coins();
    GeneralData::ResetForTests();
    return coins;
}

bool HasFileMovedAside(const fs::path& dataDir) {
    for (const std::string& name : RawListing(dataDir)) {
        if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// Several instances, so ctest runs them side by side; each kills the same data folder's game a
// few times, so every start after the first also recovers a WAL left by a kill.
class PreferencesKill : public ::testing::TestWithParam<unsigned> {};

TEST_P(PreferencesKill, EveryAnsweredWriteSurvivesASigkill) {
    ScratchDir scratch;
    const fs::path dataDir = scratch.Path() / "data";
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> delayMicros(0, 25000);
    int lastAnswered = 10;  // a new player's coins
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameProcess game(dataDir);
        ASSERT_TRUE(game.Started());
        game.Feed("testpanel coins 1\n");
        // Up and answering (start-up takes a while), then killed somewhere in the stream.
        std::optional<std::string> first = game.ReadLine();
        ASSERT_TRUE(first.has_value()) << "the game answered nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(game.Kill()) << "the game stopped on its own";

        // Answers written before the kill count as acknowledged, read or not.
        int answers = 0;
        int answered = AnsweredCoins(*first);
        for (std::optional<std::string> line = first; line; line = game.ReadLine(), ++answers) {
            answered = AnsweredCoins(*line);
        }
        ASSERT_GT(answered, lastAnswered) << "each answer adds a coin to the last round's";
        EXPECT_EQ(answered, lastAnswered + answers) << "one coin per answer, none skipped";

        const int stored = StoredCoins(dataDir);
        // At least every answered write; at most the one in flight when the kill came.
        EXPECT_GE(stored, answered);
        EXPECT_LE(stored, answered + 1);
        EXPECT_FALSE(HasFileMovedAside(dataDir));
        lastAnswered = stored;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PreferencesKill, ::testing::Range(1u, 9u));

// The wipe of the test panel leaves the store's -wal and -shm files alone (deleting them under
// the open store would lose or damage it) and empties the store through the store: a wiped
// store read after a kill holds the new player's values, not the old ones from the WAL.
TEST(PreferencesKillWipe, AWipeEmptiesTheStoreWithItsWalFilesInPlace) {
    ScratchDir scratch;
    const fs::path dataDir = scratch.Path() / "data";
    const fs::path wal = dataDir / (std::string(GameSession::PreferencesFileName) + "-wal");
    {
        GameProcess game(dataDir);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.Send("testpanel coins 500\n"));
        std::optional<std::string> answer = game.ReadLine();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(AnsweredCoins(*answer), 510);
        ASSERT_TRUE(game.Kill());
    }
    ASSERT_TRUE(fs::exists(wal)) << "a killed store leaves its WAL";
    {
        GameProcess game(dataDir);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.Send("testpanel wipe\ntestpanel coins 1\n"));
        std::optional<std::string> wiped = game.ReadLine();
        ASSERT_TRUE(wiped.has_value());
        EXPECT_EQ(nlohmann::json::parse(*wiped, nullptr, false).value("ok", false), true) << *wiped;
        std::optional<std::string> answer = game.ReadLine();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(AnsweredCoins(*answer), 11);
        EXPECT_TRUE(fs::exists(wal)) << "the wipe deleted the open store's WAL";
        ASSERT_TRUE(game.Kill());
    }
    EXPECT_EQ(StoredCoins(dataDir), 11);
    EXPECT_FALSE(HasFileMovedAside(dataDir));
}

}  // namespace
