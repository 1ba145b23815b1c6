/*
 * Exercises the SQLite-backed preferences store through its public calls, on real files in a
 * scratch folder. Values go in through the setters and come back through the getters, from the
 * same store, from one reopened on the file, from a second store, or from a plain SQLite
 * connection that sees what really reached the file. Later tests put damaged files, a dropped
 * table and competing threads in its way, and check both the fallback values and the captured log.
 * Where a test reopens a file, the first store is closed before, by a scope or a reset.
 */
#include "engine/storage/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/storage/MemoryPreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferences;
using enginetest::LogCatcher;
using storage_test::RawListing;
using storage_test::ReadRaw;
using storage_test::ScratchDir;
using storage_test::WriteRaw;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Uses EXPECT because ASSERT needs a function returning void, so a failed open still returns null
// and callers must check the pointer before using it. A successful open must also leave the error
// text empty, even when a damaged file was moved aside on the way.
std::unique_ptr<SqlitePreferences> OpenOrFail(const fs::path& file) {
    std::string error;
    auto store = SqlitePreferences::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    return store;
}

// A plain SQLite connection to look at the file the way another program would.
class RawDb {
public:
    // Opens without SQLITE_OPEN_CREATE, so a missing file fails the test here instead of turning
    // into a new empty database.
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A store may hold a lock on the file at this moment; SQLite then retries for up to 5
        // seconds before it reports SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 5000);
    }
    // sqlite3_close accepts null, so this also holds when no handle was made.
    ~RawDb() { sqlite3_close(db_); }
    // The object owns the handle, and a copy would close it a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The first column of the first row, as text ("" when there is none).
    std::string Query(const char* sql) {
        // Stays null when the prepare fails; the step is then skipped and finalizing null does
        // nothing, so the result is "".
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        std::string result;
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer belongs to the statement and dies with sqlite3_finalize, so the text is
            // copied first. A SQL NULL gives a null pointer, and numbers arrive as text: a count
            // of 1 reads as "1".
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        return result;
    }
    // Returns SQLite's result code unchecked, so the caller decides which outcome it expects.
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Must stay declared before file_, whose initializer calls scratch_.Path(); members are
    // initialized in the order of declaration.
    ScratchDir scratch_;
    fs::path file_ = scratch_.Path() / "prefs.db";
};

// ---- every type ---------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;

// The alternative held by the value chooses the setter in Set and the getter in ExpectStored.
struct Entry {
    std::string key;
    Value value;
};

// The limits and odd values of each type. Negative zero differs from zero in the sign bit alone,
// 1e-45f rounds to the smallest subnormal float, and "before\0after" is given its length, 6 + 1 +
// 5 = 12, because a plain literal would end at the NUL. Each call builds the same list again, so a
// test can write from one call and compare with another.
std::vector<Entry> EveryKindOfValue() {
    return {
        {"int.zero", 0},
        {"int.one", 1},
        {"int.negative", -42},
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"float.zero", 0.0f},
        {"float.negative_zero", -0.0f},
        {"float.tenth", 0.1f},
        {"float.money", 19999.99f},
        {"float.tiny", 1e-45f},
        {"float.min_normal", FLT_MIN},
        {"float.max", FLT_MAX},
        {"float.lowest", -FLT_MAX},
        {"float.inf", kInf},
        {"float.negative_inf", -kInf},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.plain", std::string("Volkswagen Golf")},
        {"string.utf8", std::string("Škoda Fabia – 1 200 € 🚗")},
        {"string.nul", std::string("before\0after", 12)},
        {"string.sql", std::string("'); DROP TABLE preferences; --")},
        {"string.long", std::string(200000, 'x')},
    };
}

// get_if gives null for the alternatives not held, so exactly one setter runs.
void Set(engine::PreferencesStore& store, const Entry& e) {
    if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
    if (auto* s = std::get_if<std::string>(&e.value)) store.SetString(e.key, *s);
}

// Reads the key back with the getter of the type it was stored as. The defaults passed in (12345,
// "default!") are not among the listed values, so a missing key cannot pass as a match.
void ExpectStored(engine::PreferencesStore& store, const Entry& e) {
    SCOPED_TRACE(e.key);
    EXPECT_TRUE(store.HasKey(e.key));
    if (auto* i = std::get_if<int>(&e.value)) {
        EXPECT_EQ(store.GetInt(e.key, 12345), *i);
    }
    if (auto* f = std::get_if<float>(&e.value)) {
        float got = store.GetFloat(e.key, 12345.0f);
        // NaN is unequal to itself, so being NaN is all that is asked of it; its bits may differ.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            // Compares bits, since -0.0f == 0.0f is true: a lost sign would go unnoticed with ==,
            // but 0x80000000 differs from 0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f)) << got;
        }
    }
    if (auto* s = std::get_if<std::string>(&e.value)) {
        EXPECT_EQ(store.GetString(e.key, "default!"), *s);
    }
}

// Writes the whole list before reading any of it, so a key that disturbed another would show up
// too.
TEST_F(SqlitePreferencesTest, GetSetEveryType) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    LogCatcher log;
    for (const Entry& e : EveryKindOfValue()) Set(*store, e);
    for (const Entry& e : EveryKindOfValue()) ExpectStored(*store, e);
    EXPECT_EQ(log.CountUnder("SqlitePreferences"), 0u) << log.All();
}

// Runs the same random steps on this store and on the in-memory one and demands equal answers
// after each step. The fixed seed repeats the sequence of draws on every run, so the step number
// in a failure can be found again.
TEST_F(SqlitePreferencesTest, BehavesLikeMemoryPreferences) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    engine::MemoryPreferences memory;
    std::mt19937 random(99);
    const char* keys[] = {"a", "b", "c", "d"};
    for (int step = 0; step < 400; ++step) {
        // Four keys for 400 steps make overwrites, changes of type and deletes of existing keys
        // frequent.
        std::string key = keys[random() % 4];
        // Draws 4 and 5 land in the default branch and change nothing, so those steps merely read
        // the same state again.
        switch (random() % 6) {
            case 0: {
                // The 32-bit draw is converted to int, so about half of the values are negative.
                int v = static_cast<int>(random());
                store->SetInt(key, v);
                memory.SetInt(key, v);
                break;
            }
            case 1: {
                // Dividing by 7 gives fractions that a float must round, for example 99999 / 7 =
                // 14285.571.
                float v = static_cast<float>(random() % 100000) / 7.0f;
                store->SetFloat(key, v);
                memory.SetFloat(key, v);
                break;
            }
            case 2: {
                // From 0 to 19 copies of one letter, so empty strings occur. The two draws may be
                // evaluated in either order, which does not matter because both stores receive the
                // same v.
                std::string v(random() % 20, static_cast<char>('a' + random() % 26));
                store->SetString(key, v);
                memory.SetString(key, v);
                break;
            }
            case 3:
                store->DeleteKey(key);
                memory.DeleteKey(key);
                break;
            default:
                break;
        }
        // Every key is read with every getter, whatever its type, so wrong-type reads and side
        // effects on the other three keys are compared as well.
        for (const char* k : keys) {
            ASSERT_EQ(store->HasKey(k), memory.HasKey(k)) << "step " << step;
            ASSERT_EQ(store->GetInt(k, -1), memory.GetInt(k, -1)) << "step " << step;
            ASSERT_EQ(store->GetFloat(k, -1.5f), memory.GetFloat(k, -1.5f)) << "step " << step;
            ASSERT_EQ(store->GetString(k, "none"), memory.GetString(k, "none")) << "step " << step;
        }
    }
}

TEST_F(SqlitePreferencesTest, MissingKeysReadTheDefault) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("nothing"));
    EXPECT_EQ(store->GetInt("nothing", 7), 7);
    EXPECT_EQ(store->GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("nothing", "dflt"), "dflt");
}

struct MismatchCase {
    const char* name;
    Value stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }

class TypeMismatch : public ::testing::TestWithParam<MismatchCase> {};

// A value is readable only as the type it was stored with; there is no conversion. For 3.0f,
// GetInt gives -9 and not 3, and GetString gives "dflt"; the string "5" likewise does not read as
// the int 5.
TEST_P(TypeMismatch, ReadsTheDefault) {
    ScratchDir scratch;
    auto store = OpenOrFail(scratch.Path() / "prefs.db");
    ASSERT_NE(store, nullptr);
    Set(*store, {"k", GetParam().stored});
    const Value& v = GetParam().stored;
    if (!std::holds_alternative<int>(v)) {
        EXPECT_EQ(store->GetInt("k", -9), -9);
    }
    if (!std::holds_alternative<float>(v)) {
        EXPECT_EQ(store->GetFloat("k", -9.5f), -9.5f);
    }
    if (!std::holds_alternative<std::string>(v)) {
        EXPECT_EQ(store->GetString("k", "dflt"), "dflt");
    }
    // HasKey ignores the type: the key exists although two of the getters answer with their
    // default.
    EXPECT_TRUE(store->HasKey("k"));
}

// The whole float and the numeric strings are values that SQLite itself would readily convert. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TypeMismatch,
                         ::testing::Values(MismatchCase{"int", 5}, MismatchCase{"zero_int", 0},
                                           MismatchCase{"float", 5.0f}, MismatchCase{"whole_float", 3.0f},
                                           MismatchCase{"numeric_string", std::string("5")},
                                           MismatchCase{"float_string", std::string("2.5")}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqlitePreferencesTest, ASetReplacesTheTypeToo) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("k", 5);
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "five");
    store->SetFloat("k", 5.5f);
    EXPECT_EQ(store->GetString("k", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("k", 0.0f), 5.5f);
    // One row after three sets: a set replaces the key's row and does not add another for the new
    // type.
    EXPECT_EQ(RawDb(file_).Query("SELECT count(*) FROM preferences"), "1");
}

// ---- the file -----------------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, PersistsAcrossCloseAndReopen) {
    {
        // This scope closes the store, so what is read below can come only from the file.
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        for (const Entry& e : EveryKindOfValue()) Set(*store, e);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    auto again = OpenOrFail(file_);
    ASSERT_NE(again, nullptr);
    for (const Entry& e : EveryKindOfValue()) ExpectStored(*again, e);
    EXPECT_FALSE(again->HasKey("deleted"));
}

TEST_F(SqlitePreferencesTest, UsesTheWalJournal) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
    // WAL mode is recorded in the database file, so a connection that never asked for it reports
    // it too.
    EXPECT_EQ(RawDb(file_).Query("PRAGMA journal_mode"), "wal");
    // Must be checked while the store is open, because SQLite normally deletes the -wal file when
    // the last connection closes.
    EXPECT_TRUE(fs::exists(scratch_.Path() / "prefs.db-wal"));
}

TEST_F(SqlitePreferencesTest, AFileOfAnOlderVersionInTheRollbackJournalIsTakenOver) {
    // Made by a plain connection in SQLite's default journal, as a first version might have.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // Pins the table layout and the type codes that existing files hold: the row with type 1
        // must read through GetInt and the row with type 3 through GetString.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY "
                               "NOT NULL, type INTEGER NOT NULL, value); INSERT INTO preferences VALUES "
                               "('Coins', 1, 77), ('Name', 3, 'Ada')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The store needs the file to itself to switch the journal to WAL, so this connection has
        // to be gone first.
        sqlite3_close(db);
    }
    LogCatcher log;
    {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins", 0), 77);
        EXPECT_EQ(store->GetString("Name", ""), "Ada");
        store->SetInt("Coins", 78);
        EXPECT_EQ(RawDb(file_).Query("PRAGMA journal_mode"), "wal");
    }
    // The second open meets a file already in WAL mode and must find the new 78 next to the
    // untouched name.
    auto again = OpenOrFail(file_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("Coins", 0), 78);
    EXPECT_EQ(again->GetString("Name", ""), "Ada");
    EXPECT_EQ(log.CountUnder("SqlitePreferences"), 0u) << log.All();
}

TEST_F(SqlitePreferencesTest, EachSetIsCommittedWhenItReturns) {
    // A set is visible to another connection (and so on disk, in the WAL) as soon as it
    // returns: nothing is held back in an open transaction.
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    // Connected before the set; its query starts a new read transaction and so sees the latest
    // commit.
    RawDb other(file_);
    store->SetString("after", "written");
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'after'"), "written");
}

TEST_F(SqlitePreferencesTest, TheWalIsCheckpointedIntoTheDatabaseFile) {
    // Sets only append to the WAL; once it passes 1000 pages the store's checkpoint thread
    // copies it into the database file, which then grows by what was written.
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    LogCatcher log;
    // 1500 values of 200 bytes are 300,000 bytes, comfortably above the 200 * 1024 = 204,800 bytes
    // waited for below.
    const std::string value(200, 'v');
    for (int i = 0; i < 1500; ++i) store->SetString("key." + std::to_string(i), value);
    const auto before = fs::file_size(file_);
    std::uintmax_t size = before;
    // The copying happens on another thread, so the size is polled and the loop ends as soon as it
    // is large enough. The store has to stay open meanwhile: closing the last connection makes
    // SQLite checkpoint by itself, which would hide a thread that never ran.
    for (int wait = 0; wait < 1000 && size < 200 * 1024; ++wait) {  // up to 10 s on a slow disk
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        size = fs::file_size(file_);
    }
    EXPECT_GE(size, 200u * 1024) << "the database file is still " << before << " bytes: no checkpoint ran";
    EXPECT_EQ(store->GetString("key.1499", ""), value);
    EXPECT_EQ(log.CountUnder("SqlitePreferences"), 0u) << log.All();
}

TEST_F(SqlitePreferencesTest, CreatesItsFolder) {
    // Neither "a" nor "b" exists yet, so two levels have to be made.
    auto store = OpenOrFail(scratch_.Path() / "a" / "b" / "prefs.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 3);
    EXPECT_EQ(store->GetInt("x", 0), 3);
}

TEST_F(SqlitePreferencesTest, AnUnusablePathFailsWithAReason) {
    // A plain file stands where the path needs a folder, so the folder can be neither found nor
    // created.
    WriteRaw(scratch_.Path() / "file", "not a folder");
    LogCatcher log;
    std::string error;
    auto store = SqlitePreferences::Open(scratch_.Path() / "file" / "prefs.db", &error);
    EXPECT_EQ(store, nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_GE(log.CountUnder("SqlitePreferences"), 1u);
    // The error pointer is optional; with null the failure shows in the returned pointer alone.
    EXPECT_EQ(SqlitePreferences::Open(scratch_.Path() / "file" / "prefs.db", nullptr), nullptr);
}

TEST_F(SqlitePreferencesTest, DeleteKeyAndDeleteAll) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    for (const Entry& e : EveryKindOfValue()) Set(*store, e);
    store->DeleteKey("int.one");
    EXPECT_FALSE(store->HasKey("int.one"));
    EXPECT_TRUE(store->HasKey("int.zero"));
    // Deleting a key that was never set has to pass without effect.
    store->DeleteKey("never.there");

    store->DeleteAll();
    for (const Entry& e : EveryKindOfValue()) EXPECT_FALSE(store->HasKey(e.key)) << e.key;
    // Asks the file itself: the rows must be gone, not merely hidden by the store.
    EXPECT_EQ(RawDb(file_).Query("SELECT count(*) FROM preferences"), "0");
    store->SetInt("after", 9);
    EXPECT_EQ(store->GetInt("after", 0), 9);
    store.reset();

    auto again = OpenOrFail(file_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("after", 0), 9);
    EXPECT_FALSE(again->HasKey("string.plain"));
}

TEST_F(SqlitePreferencesTest, KeysWithQuotesAndSqlAreJustKeys) {
    // Keys that would change a statement if pasted into its text, that look like SQLite parameters
    // (?1, :key, @key, $key), or that LIKE would take as patterns. The two keys with a NUL, 3 + 1
    // + 6 = 10 bytes, differ only after it, so cutting them there would merge them. The empty key
    // counts as a key like the others.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "''",
        "key'with'quotes",
        "key\"with\"quotes",
        "'; DROP TABLE preferences; --",
        "\"); DELETE FROM preferences; --",
        "x' OR '1'='1",
        "%",
        "_",
        "a%",
        "?",
        "?1",
        ":key",
        "@key",
        "$key",
        "\\",
        ";",
        "--",
        "/* comment */",
        "",
        " ",
        std::string("nul\0inside", 10),
        std::string("nul\0INSIDE", 10),
        "ключ",
        "🔑",
        std::string(5000, 'k'),
    };
    {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        LogCatcher log;
        // Each key gets its own number, its index plus 100, so two keys mixed up would show as a
        // wrong value and not just as a missing one.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
            EXPECT_TRUE(store->HasKey(keys[i])) << i;
        }
        EXPECT_FALSE(store->HasKey("anything else")) << "'%' and '_' are no wildcards";
        // Pasted into a WHERE clause this key would match every row; here just its own row may go,
        // which the next lines and the count below confirm.
        store->DeleteKey("x' OR '1'='1");
        EXPECT_FALSE(store->HasKey("x' OR '1'='1"));
        EXPECT_TRUE(store->HasKey("'"));
        EXPECT_EQ(log.CountUnder("SqlitePreferences"), 0u) << log.All();
    }
    RawDb raw(file_);
    // One of the 27 keys was deleted, so 26 rows remain.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM preferences"), std::to_string(keys.size() - 1));
    EXPECT_EQ(raw.Query("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
}

// ---- damaged files ------------------------------------------------------------------------

std::string Garbage(std::size_t size, unsigned seed) {
    // The same size and seed give the same bytes each time, which lets a test build the content
    // again to compare it instead of keeping a copy.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

// Opening a file that is no database must succeed: the old bytes move to prefs.db.corrupt-1, a log
// line names that file, and an empty store takes over the path. The reopen at the end shows that
// the replacement is a lasting database.
TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreWorks) {
    ScratchDir scratch;
    const fs::path file = scratch.Path() / "prefs.db";
    WriteRaw(file, GetParam().bytes);
    LogCatcher log;
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("SqlitePreferences", "prefs.db.corrupt-1")) << log.All();

    // Comparing inside EXPECT_TRUE keeps a failure from printing up to 100,000 bytes of garbage.
    EXPECT_TRUE(ReadRaw(scratch.Path() / "prefs.db.corrupt-1") == GetParam().bytes) << "kept byte for byte";
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetString("fresh", "yes");
    EXPECT_EQ(store->GetString("fresh", ""), "yes");
    store.reset();
    auto again = OpenOrFail(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString("fresh", ""), "yes");
}

std::string ValidHeaderThenGarbage() {
    std::string bytes("SQLite format 3", 16);  // the 16-byte magic, its NUL included
    // The magic is right but the header fields after it are random, so recognizing the first 16
    // bytes is not enough to accept the file.
    return bytes + Garbage(8192, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(DamageCase{"garbage_4k", Garbage(4096, 1)},
                      DamageCase{"garbage_100k", Garbage(100000, 2)},
                      DamageCase{"garbage_10_bytes", Garbage(10, 3)},
                      DamageCase{"text", "this is not a database, it is a shopping list\n"},
                      DamageCase{"json", R"({"volume":0.5,"language":"en"})"},
                      DamageCase{"sqlite_header_then_garbage", ValidHeaderThenGarbage()}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqlitePreferencesTest, ADatabaseWithDamagedPagesIsMovedAside) {
    {
        // Closing the store at the end of this scope brings the WAL into prefs.db, so the bytes
        // read below are the whole database. 500 values of 100 bytes fill well over three pages of
        // 4096.
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 500; ++i) store->SetString("key." + std::to_string(i), std::string(100, 'v'));
    }
    // Keep the first page (the header and the schema), spoil the table's pages.
    std::string bytes = ReadRaw(file_);
    // Also guards the subtraction below, which would wrap around for a file shorter than one page.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The garbage is as long as what it replaces, so the file keeps its size and its header still
    // fits; the damage shows only when the table's own pages are examined.
    const std::string garbage = Garbage(bytes.size() - 4096, 5);
    bytes.replace(4096, garbage.size(), garbage);
    WriteRaw(file_, bytes);

    LogCatcher log;
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("SqlitePreferences", "damaged")) << log.All();
    EXPECT_TRUE(ReadRaw(scratch_.Path() / "prefs.db.corrupt-1") == bytes);
    EXPECT_FALSE(store->HasKey("key.1"));
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh", 0), 1);
}

TEST_F(SqlitePreferencesTest, EachDamagedFileGetsTheNextFreeNumber) {
    LogCatcher log;
    // Number 1 is taken before the first damage, so the two damaged files must become 2 and 3 and
    // the old one must keep its content.
    WriteRaw(scratch_.Path() / "prefs.db.corrupt-1", "an older one");
    WriteRaw(file_, Garbage(3000, 11));
    {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
    }
    EXPECT_EQ(ReadRaw(scratch_.Path() / "prefs.db.corrupt-1"), "an older one");
    EXPECT_TRUE(ReadRaw(scratch_.Path() / "prefs.db.corrupt-2") == Garbage(3000, 11));

    // Overwrites the fresh database that the open above left at this path, damaging it a second
    // time.
    WriteRaw(file_, Garbage(3000, 12));
    {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
    }
    EXPECT_TRUE(ReadRaw(scratch_.Path() / "prefs.db.corrupt-3") == Garbage(3000, 12));
}

TEST_F(SqlitePreferencesTest, ADamagedFileTakesItsJournalFilesAlong) {
    LogCatcher log;
    const std::string wal = Garbage(5000, 21);
    WriteRaw(file_, Garbage(4096, 20));
    // SQLite pairs a WAL with its database by name, so one left behind would lie beside the new
    // prefs.db as if it belonged to it.
    WriteRaw(scratch_.Path() / "prefs.db-wal", wal);
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ReadRaw(scratch_.Path() / "prefs.db.corrupt-1-wal") == wal)
        << ::testing::PrintToString(RawListing(scratch_.Path()));
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x", 0), 1);
}

TEST_F(SqlitePreferencesTest, AHealthyFileIsNeverMovedAside) {
    {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        store->SetInt("x", 1);
    }
    // Several reopens, so that closing and opening again is also shown not to be taken for damage.
    for (int i = 0; i < 3; ++i) {
        auto store = OpenOrFail(file_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("x", 0), 1);
    }
    for (const std::string& name : RawListing(scratch_.Path())) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
}

// ---- errors after Open --------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, SqliteErrorsAreLoggedAndReadsFallBackToTheDefault) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 5);
    // Removes the table through another connection while the store is open, so its next statements
    // fail with an SQLite error.
    ASSERT_EQ(RawDb(file_).Exec("DROP TABLE preferences"), SQLITE_OK);

    LogCatcher log;
    // The stored 5 is gone with the table; each getter returns the caller's default and HasKey
    // answers false, with the reason going to the log.
    EXPECT_EQ(store->GetInt("x", -1), -1);
    EXPECT_TRUE(log.Contains("SqlitePreferences", "GetInt \"x\" failed")) << log.All();
    EXPECT_EQ(store->GetFloat("x", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("x", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("x"));
    store->SetInt("y", 1);
    EXPECT_TRUE(log.Contains("SqlitePreferences", "SetInt \"y\" failed")) << log.All();
    store->DeleteAll();
    EXPECT_TRUE(log.Contains("SqlitePreferences", "DeleteAll failed")) << log.All();
    EXPECT_TRUE(log.Contains("SqlitePreferences", "no such table")) << log.All();
}

// ---- several connections ------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, ASecondConnectionSeesCommittedValues) {
    auto first = OpenOrFail(file_);
    auto second = OpenOrFail(file_);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // Reading before the first set matters: a store that remembered the missing key would still
    // answer -1 after the other one has written 80.
    EXPECT_EQ(second->GetInt("volume", -1), -1);
    first->SetInt("volume", 80);
    EXPECT_EQ(second->GetInt("volume", -1), 80);
    second->SetString("language", "de");
    EXPECT_EQ(first->GetString("language", ""), "de");
    first->SetInt("volume", 30);
    EXPECT_EQ(second->GetInt("volume", -1), 30);
    second->DeleteKey("volume");
    EXPECT_FALSE(first->HasKey("volume"));
    first->DeleteAll();
    EXPECT_FALSE(second->HasKey("language"));
}

// One thread counts up through the first store while another writes through the second, which this
// thread reads at the same time. SQLite lets one connection write at a time, so the writers must
// wait for each other; the empty log at the end shows that no call gave up.
TEST_F(SqlitePreferencesTest, ConcurrentWritersAndReadersAcrossConnections) {
    auto writerStore = OpenOrFail(file_);
    auto readerStore = OpenOrFail(file_);
    ASSERT_NE(writerStore, nullptr);
    ASSERT_NE(readerStore, nullptr);
    writerStore->SetInt("counter", 0);

    LogCatcher log;
    constexpr int kLast = 300;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= kLast; ++i) writerStore->SetInt("counter", i);
        done = true;
    });
    std::thread otherWriter([&] {
        for (int i = 0; i < 100; ++i) readerStore->SetString("other." + std::to_string(i % 10), "v");
    });
    int last = 0;
    int reads = 0;
    // Asks for at least one read even if the writer finishes before the loop begins.
    while (!done || reads == 0) {
        int seen = readerStore->GetInt("counter", -1);
        ASSERT_GE(seen, last) << "a committed value went back";
        last = seen;
        ++reads;
    }
    writer.join();
    otherWriter.join();
    // With both writers joined nothing changes any more, so the exact last value is due.
    EXPECT_EQ(readerStore->GetInt("counter", -1), kLast);
    EXPECT_EQ(writerStore->GetString("other.3", ""), "v");
    EXPECT_EQ(log.CountUnder("SqlitePreferences"), 0u) << log.All();
}

TEST_F(SqlitePreferencesTest, OneStoreIsSafeFromManyThreads) {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t. Each thread
        // has its own keys, such as "t2.17", so it must read back its own number however the
        // threads interleave.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                store->SetInt(key, i);
                EXPECT_EQ(store->GetInt(key, -1), i);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads times 50 keys make 200 rows; a smaller count would mean a lost write.
    EXPECT_EQ(RawDb(file_).Query("SELECT count(*) FROM preferences"), "200");
}

}  // namespace
