// What a preference write costs the frame: one set through the SQLite store (WAL journal,
// synchronous=NORMAL: committed, no disk flush), the same through the game's own path (the
// cached coin counter and its observers), and for reference one commit of the same row with
// synchronous=FULL, which waits for the disk. The frame budget at 60 Hz is 16.7 ms; a set
// should cost well under 0.1 ms. Each benchmark keeps its database in a fresh temporary
// folder, on the file system that holds the temporary directory.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "General/GeneralData.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("usedcars_bench_" + std::to_string(::getpid()) + "_" + name)) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path File() const { return path_ / "preferences.sqlite"; }

private:
    fs::path path_;
};

void BM_PreferenceSetThroughTheStore(benchmark::State& state) {
    TempFolder folder("store");
    auto store = engine::SqlitePreferences::Open(folder.File(), nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // The slowest set too: SQLite's automatic checkpoint (every 1000 WAL pages) runs inside
    // the set that crosses the mark and is the one write that waits for the disk.
    int value = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt("Coins", ++value);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (took.count() > slowest) slowest = took.count();
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_PreferenceSetThroughTheStore)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSetThroughTheGame(benchmark::State& state) {
    TempFolder folder("game");
    auto store = engine::SqlitePreferences::Open(folder.File(), nullptr);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    GeneralData::ResetForTests();
    GeneralData::SetPreferences(store.get());
    GeneralData& data = GeneralData::Instance();
    for (auto _ : state) data.SetCoins(data.Coins() + 1);
    GeneralData::ResetForTests();
}
BENCHMARK(BM_PreferenceSetThroughTheGame)->Unit(benchmark::kMicrosecond);

// The cost before: the same upsert as its own transaction, waiting for the disk.
void BM_ReferenceCommitWithFullSync(benchmark::State& state) {
    TempFolder folder("full");
    sqlite3* db = nullptr;
    if (sqlite3_open(folder.File().c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE preferences "
                     "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO preferences (key, type, value) VALUES ('Coins', 1, ?1) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &set, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(set, 1, ++value);
        sqlite3_step(set);
        sqlite3_reset(set);
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
}
BENCHMARK(BM_ReferenceCommitWithFullSync)->Unit(benchmark::kMicrosecond);

}  // namespace
