// The crash promise, shown on the game itself: a game process on pipes is fed saving commands
// (coins go to the preferences store, test cars to the garage file, with frames between them),
// each answer carrying what it has just stored, and is killed with SIGKILL at a random moment.
// After every kill both files must read as they are (the store opens as a sound database, the
// garage file parses record by record, neither is moved aside), whatever was answered before
// the kill must be in them, and no temporary file may be left but the killed writer's own,
// which the next write of that file removes. A quiet last start must leave none at all.
//
// USEDCARS_KILL_ROUNDS sets the kills per seed (tools/kill_soak.sh runs many); the data folder
// starts afresh every few rounds so the garage stays small.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "General/GeneralData.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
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
            ::execl(USEDCARS_BINARY, USEDCARS_BINARY, "--headless", "--online", "--data-dir", dataDir.c_str(),
                    nullptr);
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
    pid_t Pid() const { return pid_; }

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

    // Sends line(0), line(1), ... from a thread of its own until the game is gone.
    void Feed(std::function<std::string(std::size_t)> line) {
        feeder_ = std::thread([this, line = std::move(line)] {
            for (std::size_t i = 0; Send(line(i)); ++i) {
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

nlohmann::json ParseAnswer(const std::string& line) {
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(answer.is_object()) << "not an answer: " << line;
    return answer.is_object() ? answer : nlohmann::json::object();
}

// The coins an answer of "testpanel coins N" reports as stored.
int AnsweredCoins(const std::string& line) {
    nlohmann::json answer = ParseAnswer(line);
    EXPECT_TRUE(answer.value("ok", false)) << line;
    if (!answer.contains("coins") || !answer["coins"].is_number_integer()) {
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

// The records of the garage file, read the way the game reads them: the file must parse as a
// list and every record must read without mending. -1 (failed) when it does not; 0 when the
// game was killed before its first write.
int StoredCars(const fs::path& dataDir) {
    const fs::path file = dataDir / std::string(SavedDataHandler::kSaveFileName);
    if (!fs::exists(file)) return 0;
    nlohmann::json list = nlohmann::json::parse(storage_test::ReadRaw(file), nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        ADD_FAILURE() << "the garage file does not parse as a list: "
                      << storage_test::ReadRaw(file).substr(0, 200);
        return -1;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool mended = false;
        enginetest::LogCatcher log;
        SavedVehicleData::FromJson(list[i], "record " + std::to_string(i), &mended);
        EXPECT_FALSE(mended) << "record " << i << " of the garage file is damaged: " << list[i].dump();
    }
    return static_cast<int>(list.size());
}

bool HasFileMovedAside(const fs::path& dataDir) {
    for (const std::string& name : RawListing(dataDir)) {
        if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// The temporary files of the folder's atomic writes.
std::vector<std::string> TempFiles(const fs::path& dataDir) {
    std::vector<std::string> temps;
    for (const std::string& name : RawListing(dataDir)) {
        if (name.find(".~tmp-") != std::string::npos) temps.push_back(name);
    }
    return temps;
}

bool IsTempOf(const std::string& name, pid_t writer) {
    return name.find(".~tmp-" + std::to_string(writer) + "-") != std::string::npos;
}

int KillRounds() {
    const char* rounds = std::getenv("USEDCARS_KILL_ROUNDS");
    const int n = rounds != nullptr ? std::atoi(rounds) : 0;
    return n > 0 ? n : 4;
}

// Rounds on one data folder before it starts afresh.
constexpr int kRoundsPerFolder = 4;

// Test cars one round places; with kRoundsPerFolder rounds each has a place of its own.
constexpr int kCarsPerRound = 6;

// The line of a round that places its first test car.
constexpr std::size_t kFirstCarLine = 3;

// The command sent as line `i` of a round: a wait for the start-up, then coins, frames and
// the round's test cars, each on a place of its own along the main street, then coins only.
std::string KillScriptLine(std::size_t i, int round) {
    if (i == 0) return "wait 1.5\n";
    const std::size_t cycle = (i - 1) / 5;
    switch ((i - 1) % 5) {
        case 2:
            if (cycle < kCarsPerRound) {
                const int place = (round % kRoundsPerFolder) * kCarsPerRound + static_cast<int>(cycle);
                return "testpanel car " + std::to_string(place % 5) + " " + std::to_string(-80 + place * 7) +
                       " 20 270\n";
            }
            return "testpanel coins 1\n";
        case 1:
        case 4:
            return "frames 2\n";
        default:
            return "testpanel coins 1\n";
    }
}

// Several instances, so ctest runs them side by side; each kills the game on one data folder a
// few times, so every start after the first also recovers what a kill left: the store's WAL
// and a temporary file of the garage.
class SaveKill : public ::testing::TestWithParam<unsigned> {};

TEST_P(SaveKill, EveryAnsweredChangeSurvivesASigkill) {
    const char* seed = std::getenv("USEDCARS_KILL_SEED");
    std::mt19937 random(GetParam() * 7919u + (seed != nullptr ? static_cast<unsigned>(std::atoi(seed)) : 0u));
    // Half the kills come in the first few milliseconds, while the test cars are written.
    std::uniform_int_distribution<int> soonMicros(0, 30000);
    std::uniform_int_distribution<int> laterMicros(0, 300000);
    const int rounds = KillRounds();
    std::optional<ScratchDir> scratch;
    fs::path dataDir;
    int lastCoins = 0;
    int lastCars = 0;
    int carsAnswered = 0;
    std::vector<std::string> leftover;  // temporary files found after the last kill
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % kRoundsPerFolder == 0) {
            scratch.reset();
            scratch.emplace();
            dataDir = scratch->Path() / "data";
            lastCoins = 10;  // a new player's coins
            lastCars = 0;
            leftover.clear();
        }
        GameProcess game(dataDir);
        ASSERT_TRUE(game.Started());
        game.Feed([round](std::size_t i) { return KillScriptLine(i, round); });
        // Mostly up and answering, then killed somewhere in the stream after the round's first
        // test car was answered (so every folder's garage file is written under the kills, however
        // slow the machine); the last round of each folder is killed during the start-up itself.
        const bool duringStartUp = round % kRoundsPerFolder == kRoundsPerFolder - 1;
        std::vector<std::string> early;  // answers read before the kill
        if (!duringStartUp) {
            while (early.size() <= kFirstCarLine) {
                std::optional<std::string> line = game.ReadLine();
                ASSERT_TRUE(line.has_value())
                    << "the game stopped answering after " << early.size() << " lines";
                early.push_back(*line);
            }
        }
        const int delay = random() % 2 == 0 ? soonMicros(random) : laterMicros(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const pid_t killed = game.Pid();
        ASSERT_TRUE(game.Kill()) << "the game stopped on its own";

        // Answers written before the kill count as acknowledged, read or not.
        int coins = lastCoins;
        int cars = lastCars;
        std::size_t index = 0;
        auto next = [&]() -> std::optional<std::string> {
            if (index < early.size()) return early[index];
            return game.ReadLine();
        };
        for (std::optional<std::string> line = next(); line; ++index, line = next()) {
            const std::string command = KillScriptLine(index, round);
            if (command.rfind("testpanel coins", 0) == 0) {
                EXPECT_EQ(AnsweredCoins(*line), coins + 1) << "one coin per answer, none skipped";
                coins = AnsweredCoins(*line);
            } else if (command.rfind("testpanel car", 0) == 0) {
                const nlohmann::json answer = ParseAnswer(*line);
                if (!answer.value("ok", false)) continue;  // refused (still loading, no room): nothing stored
                EXPECT_EQ(answer.value("savedVehicleDataIndex", -1), cars) << *line;
                ++cars;
                ++carsAnswered;
            } else {
                EXPECT_TRUE(ParseAnswer(*line).value("ok", false)) << command << " -> " << *line;
            }
        }

        // At least every answered change; at most the one in flight when the kill came.
        const int storedCoins = StoredCoins(dataDir);
        EXPECT_GE(storedCoins, coins);
        EXPECT_LE(storedCoins, coins + 1);
        const int storedCars = StoredCars(dataDir);
        EXPECT_GE(storedCars, cars);
        EXPECT_LE(storedCars, cars + 1);
        EXPECT_FALSE(HasFileMovedAside(dataDir));
        // A write cut short leaves the killed game's temporary file; the next write of that
        // file clears it, so one left by an earlier kill may stay only while the garage has
        // not been written since.
        const std::vector<std::string> temps = TempFiles(dataDir);
        const bool garageWritten = cars > lastCars;
        for (const std::string& name : temps) {
            const bool earlier = std::find(leftover.begin(), leftover.end(), name) != leftover.end();
            EXPECT_TRUE(IsTempOf(name, killed) || (earlier && !garageWritten))
                << name << " is left over" << (garageWritten ? " after a write of the garage" : "");
        }
        leftover = temps;
        lastCoins = storedCoins;
        lastCars = storedCars;
    }
    if (rounds >= kRoundsPerFolder) {
        EXPECT_GT(carsAnswered, 0) << "no test car was ever stored: the garage file was not tried";
    }

    // A quiet start on what the last kill left writes both files again and leaves nothing behind.
    GameProcess game(dataDir);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Send("wait 2\ntestpanel car 0\ntestpanel coins 1\nquit\n"));
    std::vector<nlohmann::json> answers;
    for (std::optional<std::string> line = game.ReadLine(); line; line = game.ReadLine())
        answers.push_back(ParseAnswer(*line));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2].value("coins", -1), lastCoins + 1);
    EXPECT_EQ(StoredCoins(dataDir), lastCoins + 1);
    ASSERT_TRUE(answers[1].value("ok", false)) << "the garage was not written: " << answers[1].dump();
    EXPECT_EQ(StoredCars(dataDir), lastCars + 1);
    EXPECT_EQ(TempFiles(dataDir), std::vector<std::string>());
    EXPECT_FALSE(HasFileMovedAside(dataDir));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SaveKill, ::testing::Range(1u, 9u));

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
