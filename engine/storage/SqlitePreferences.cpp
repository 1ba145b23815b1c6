#include "engine/storage/SqlitePreferences.h"

#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace fs = std::filesystem;

enum class SqlitePreferences::Kind : int { Int = 1, Float = 2, String = 3 };

namespace {

constexpr std::string_view kLabel = "SqlitePreferences";
constexpr int kBusyTimeoutMs = 5000;
// WAL pages after which the checkpoint thread copies the WAL into the database (SQLite's own
// automatic checkpoint uses the same mark).
constexpr int kCheckpointPages = 1000;
// Files SQLite keeps beside a database; they follow it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kGet = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHas = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr && sqlite3_extended_errcode(db) == rc) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message) text += std::string(" (") + message + ")";
    }
    return text + " [code " + std::to_string(rc) + "]";
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A key as it can be shown in a log line: quoted, control bytes as \xNN, long keys cut.
std::string Printable(std::string_view key) {
    constexpr std::size_t kMax = 120;
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < kMax; ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kMax) out += "...";
    return out + "\"";
}

void FinalizeAll(sqlite3_stmt** statements, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        sqlite3_finalize(statements[i]);
        statements[i] = nullptr;
    }
}

// Runs a statement that may return one row of text (a pragma); *text gets that text.
int RunSql(sqlite3* db, const char* sql, std::string* text = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (text && text->empty()) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            *text = value ? reinterpret_cast<const char*>(value) : "";
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Opened {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[5] = {};
    int rc = SQLITE_OK;
    bool damaged = false;  // not a sound store of ours: to be moved aside
    std::string error;
};

// The columns of the preferences table, in order ("" when there is no such table yet).
int TableColumns(sqlite3* db, std::string* columns) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(statement, 1);
        if (!columns->empty()) *columns += ", ";
        *columns += name ? reinterpret_cast<const char*>(name) : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the database and readies the table and statements. On failure db is closed and rc
// tells whether the file is damaged.
Opened TryOpen(const fs::path& file) {
    Opened o;
    auto fail = [&](int rc, const std::string& what) {
        o.rc = rc;
        o.damaged = o.damaged || IsDamage(rc);
        o.error = what + ": " + Describe(o.db, rc);
        FinalizeAll(o.statements, std::size(o.statements));
        sqlite3_close_v2(o.db);
        o.db = nullptr;
        return std::move(o);
    };
    int rc = sqlite3_open_v2(file.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    // Until the file has proved to be a sound database, closing must not checkpoint: that would
    // write the WAL's pages into a damaged file and delete the WAL, which has to be kept aside
    // with it. Switched back on below, once the checks have passed.
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(o.db, 1);
    sqlite3_busy_timeout(o.db, kBusyTimeoutMs);

    // Another program's database, with a table of that name and other columns, is kept as it
    // is: checked before anything (the journal mode) is written into the file.
    // (A WAL file in a read-only folder cannot be read yet: the steps below tell why.)
    auto foreignTable = [&](int* rcOut) {
        std::string columns;
        *rcOut = TableColumns(o.db, &columns);
        if (*rcOut != SQLITE_OK || columns.empty() || columns == "key, type, value") return false;
        o.damaged = true;
        o.error = "its preferences table has the columns (" + columns + ")";
        return true;
    };
    if (foreignTable(&rc)) return fail(SQLITE_ERROR, o.error);
    if (IsDamage(rc)) return fail(rc, "cannot read its tables");
    std::string mode;
    if ((rc = RunSql(o.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
        return fail(rc, "cannot set the journal");
    const bool wal = mode == "wal";
    if (!wal) {
        Log::Write(kLabel, file.string() + ": WAL journal not available here (journal mode " + mode +
                               "), using it with synchronous=FULL");
    }
    // In WAL mode NORMAL syncs only at checkpoints: a commit is in the WAL (the OS holds it) when
    // the set returns, which a killed process cannot take back. A rollback journal keeps FULL,
    // as anything less there can damage the file on a power loss.
    if ((rc = RunSql(o.db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return fail(rc, "cannot set synchronous");
    // macOS only: a plain fsync there does not reach the disk's platters. A no-op elsewhere.
    if ((rc = RunSql(o.db, "PRAGMA fullfsync=ON")) != SQLITE_OK) return fail(rc, "cannot set fullfsync");
    if ((rc = RunSql(o.db, kCreateTable)) != SQLITE_OK) return fail(rc, "cannot create the table");
    if (foreignTable(&rc)) return fail(SQLITE_ERROR, o.error);
    if (rc != SQLITE_OK) return fail(rc, "cannot read its tables");
    std::string check;
    if ((rc = RunSql(o.db, "PRAGMA quick_check", &check)) != SQLITE_OK)
        return fail(rc, "cannot check the database");
    if (check != "ok") return fail(SQLITE_CORRUPT, "the database check failed: " + check);

    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    const char* sql[] = {kGet, kSet, kHas, kDelete, kDeleteAll};
    for (std::size_t i = 0; i < std::size(sql); ++i) {
        rc = sqlite3_prepare_v3(o.db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &o.statements[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc, std::string("cannot prepare \"") + sql[i] + "\"");
    }
    return o;
}

// Moves a damaged database and its companion files aside; the new name, or nullopt.
std::optional<fs::path> MoveDamagedAside(const fs::path& file, std::string* error) {
    auto moved = MoveFileAside(file, error);
    if (!moved) return std::nullopt;
    for (const char* suffix : kCompanions) {
        fs::path companion = file;
        companion += suffix;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::path target = *moved;
        target += suffix;
        fs::rename(companion, target, ec);
        if (ec) {
            Log::Write(kLabel, "cannot move " + companion.string() + " aside: " + ec.message());
        }
    }
    return moved;
}

// Clears a statement's row and bindings when a call is done with it, so that no read
// transaction stays open and the next call starts clean.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

// Runs the WAL checkpoints on a thread of its own, through a connection of its own: a passive
// checkpoint never blocks the store's writes, which go on appending to the WAL meanwhile.
class SqlitePreferences::Checkpointer {
public:
    // Nullptr (and the reason in *error) when its connection cannot be opened.
    static std::unique_ptr<Checkpointer> Start(const fs::path& file, std::string* error) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            // Its close must never be the one that checkpoints (the store's own close does).
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_wal_autocheckpoint(db, 0);
            // NORMAL and FULL both flush the WAL before a checkpoint and the database after it.
            rc = RunSql(db, "PRAGMA synchronous=NORMAL");
        }
        if (rc != SQLITE_OK) {
            *error = Describe(db, rc);
            sqlite3_close_v2(db);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(new Checkpointer(file, db));
    }

    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_close_v2(db_);
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The store's WAL hook: called after each commit with the pages now in the WAL.
    static int OnCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int pages) {
        if (pages >= kCheckpointPages) static_cast<Checkpointer*>(self)->Wake();
        return SQLITE_OK;
    }

private:
    Checkpointer(fs::path file, sqlite3* db) : file_(std::move(file)), db_(db), thread_([this] { Run(); }) {}

    void Wake() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            due_ = true;
        }
        wake_.notify_one();
    }

    void Run() {
#ifdef __linux__
        // Waking it must not take the CPU from the thread that committed (the frame's).
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return due_ || stop_; });
                if (stop_) return;
                due_ = false;
            }
            // BUSY: another connection is checkpointing; the next commit asks again.
            int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
                Log::Write(kLabel, file_.string() + ": checkpoint failed: " + Describe(db_, rc));
            }
        }
    }

    fs::path file_;
    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the members above are ready
};

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SqlitePreferences> {
        Log::Write(kLabel, file.string() + ": " + why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return fail("cannot create its folder: " + ec.message());
    }

    Opened opened = TryOpen(file);
    std::optional<fs::path> movedAside;
    if (opened.db == nullptr && opened.damaged) {
        std::string moveError;
        auto moved = MoveDamagedAside(file, &moveError);
        if (!moved) return fail("damaged (" + opened.error + ") and cannot be moved aside: " + moveError);
        Log::Write(kLabel, file.string() + ": damaged (" + opened.error + "); moved aside to " +
                               moved->string() + ", starting a fresh store" +
                               (moveError.empty() ? "" : " (" + moveError + ")"));
        movedAside = moved;
        opened = TryOpen(file);
    }
    if (opened.db == nullptr) return fail(opened.error);

    Statements statements{opened.statements[0], opened.statements[1], opened.statements[2],
                          opened.statements[3], opened.statements[4]};
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(file, opened.db, statements));
    store->movedAside_ = std::move(movedAside);
    return store;
}

std::optional<MemoryPreferences::Values> SqlitePreferences::ReadAll(const fs::path& file,
                                                                    std::string* error) {
    MemoryPreferences::Values values;
    std::error_code ec;
    if (!fs::exists(file, ec)) return values;
    // Read-only first (sees what a killed writer left in the WAL); when even that needs a write
    // (the WAL's index cannot be made in a read-only folder), the file alone, as unchangeable.
    const std::string uri = "file:" + file.string();
    const std::string attempts[] = {uri + "?mode=ro", uri + "?immutable=1"};
    std::string lastError;
    for (const std::string& name : attempts) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM preferences", -1, &statement, nullptr);
        values.clear();
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(statement, 0);
            if (key == nullptr) continue;
            std::string k(reinterpret_cast<const char*>(key),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            const int valueType = sqlite3_column_type(statement, 2);
            switch (sqlite3_column_int(statement, 1)) {
                case static_cast<int>(Kind::Int): {
                    sqlite3_int64 v = sqlite3_column_int64(statement, 2);
                    if (valueType == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
                        values[k] = static_cast<int>(v);
                    break;
                }
                case static_cast<int>(Kind::Float):
                    if (valueType == SQLITE_NULL) values[k] = std::numeric_limits<float>::quiet_NaN();
                    if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                        values[k] = static_cast<float>(sqlite3_column_double(statement, 2));
                    break;
                case static_cast<int>(Kind::String):
                    if (valueType == SQLITE_TEXT) {
                        const unsigned char* text = sqlite3_column_text(statement, 2);
                        values[k] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                                static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
                    }
                    break;
                default:
                    break;
            }
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) {
            sqlite3_finalize(statement);
            sqlite3_close_v2(db);
            return values;
        }
        lastError = Describe(db, rc);
        sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }
    Log::Write(kLabel, file.string() + ": cannot be read: " + lastError);
    if (error) *error = lastError;
    return std::nullopt;
}

std::string SqlitePreferences::PlainReason(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the data folder is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the game has no permission to write its settings";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the settings file";
        case SQLITE_IOERR:
            return "the disk reported an error";
        case SQLITE_CANTOPEN:
            return "the settings file cannot be opened";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the settings file is damaged";
        default:
            return sqlite3_errstr(rc);
    }
}

SqlitePreferences::SqlitePreferences(fs::path file, sqlite3* db, Statements statements)
    : file_(std::move(file)), db_(db), statements_(statements) {
    std::string mode;
    if (RunSql(db_, "PRAGMA journal_mode", &mode) != SQLITE_OK || mode != "wal") return;
    std::string error;
    checkpointer_ = Checkpointer::Start(file_, &error);
    if (checkpointer_) {
        sqlite3_wal_hook(db_, &Checkpointer::OnCommit, checkpointer_.get());  // replaces the automatic one
    } else {
        Log::Write(kLabel, file_.string() + ": no checkpoint thread (" + error +
                               "), the WAL is checkpointed inside the set that fills it");
    }
}

SqlitePreferences::~SqlitePreferences() {
    // The checkpoints stop first; closing the store's own connection, the last one, then
    // checkpoints what is left.
    sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
    sqlite3_stmt* all[] = {statements_.get, statements_.set, statements_.has, statements_.remove,
                           statements_.removeAll};
    FinalizeAll(all, std::size(all));
    int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
        Log::Write(kLabel, file_.string() + ": close failed: " + Describe(db_, rc));
        sqlite3_close_v2(db_);
    }
}

void SqlitePreferences::Report(const char* operation, const std::string& key, int rc) const {
    Log::Write(kLabel, std::string(operation) + " " + Printable(key) + " failed: " + Describe(db_, rc) +
                           " in " + file_.string());
}

template <typename OnValue>
void SqlitePreferences::Read(const char* operation, const std::string& key, Kind kind, OnValue&& onValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = statements_.get;
    StatementUse use(statement);
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int64(statement, 0) == static_cast<int>(kind)) onValue(statement);
        return;
    }
    if (rc != SQLITE_DONE) Report(operation, key, rc);  // SQLITE_DONE: no such key
}

template <typename Bind>
bool SqlitePreferences::Write(const char* operation, const std::string& key, Kind kind, Bind&& bindValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = statements_.set;
    StatementUse use(statement);
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Report(operation, key, rc);
    writeProblem_ = PlainReason(rc);
    return false;
}

void SqlitePreferences::RunKeyStatement(const char* operation, sqlite3_stmt* statement,
                                        const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    StatementUse use(statement);
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Report(operation, key, rc);
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) {
    int result = defaultValue;
    Read("GetInt", key, Kind::Int, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return;
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
    });
    return result;
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) {
    float result = defaultValue;
    Read("GetFloat", key, Kind::Float, [&](sqlite3_stmt* s) {
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_NULL:  // how a NaN is kept: SQLite turns a bound NaN into NULL anyway
                result = std::numeric_limits<float>::quiet_NaN();
                break;
            case SQLITE_FLOAT:
            case SQLITE_INTEGER: {
                double v = sqlite3_column_double(s, 1);
                // A value written by SetFloat is a float; anything else out of range keeps the default.
                if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max())
                    result = static_cast<float>(v);
                break;
            }
            default:
                break;
        }
    });
    return result;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) {
    std::string result = defaultValue;
    Read("GetString", key, Kind::String, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return;
        const unsigned char* text = sqlite3_column_text(s, 1);
        int size = sqlite3_column_bytes(s, 1);
        result.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(size));
    });
    return result;
}

bool SqlitePreferences::SetInt(const std::string& key, int value) {
    return Write("SetInt", key, Kind::Int,
                 [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

bool SqlitePreferences::SetFloat(const std::string& key, float value) {
    return Write("SetFloat", key, Kind::Float, [value](sqlite3_stmt* s) {
        if (std::isnan(value)) return sqlite3_bind_null(s, 3);
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    return Write("SetString", key, Kind::String, [&value](sqlite3_stmt* s) {
        if (value.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
        return sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool SqlitePreferences::HasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = statements_.has;
    StatementUse use(statement);
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Report("HasKey", key, rc);
    return false;
}

std::string SqlitePreferences::WriteProblem() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writeProblem_;
}

std::string SqlitePreferences::Unreadable(const std::string& key, PreferenceType type) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = statements_.get;
    StatementUse use(statement);
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return {};
    const sqlite3_int64 storedKind = sqlite3_column_int64(statement, 0);
    const int valueType = sqlite3_column_type(statement, 1);
    const double number = sqlite3_column_double(statement, 1);
    std::string shown;
    switch (valueType) {
        case SQLITE_INTEGER:
            shown = std::to_string(sqlite3_column_int64(statement, 1));
            break;
        case SQLITE_FLOAT: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", number);
            shown = buf;
            break;
        }
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(statement, 1);
            shown = "the text " + Printable(text ? reinterpret_cast<const char*>(text) : "");
            break;
        }
        case SQLITE_BLOB:
            shown = "a blob of " + std::to_string(sqlite3_column_bytes(statement, 1)) + " bytes";
            break;
        default:
            shown = "nothing";
            break;
    }
    const int wanted = static_cast<int>(type) + 1;  // PreferenceType's order is Kind's
    if (storedKind != wanted) {
        static constexpr const char* kKinds[] = {"a whole number", "a decimal number", "a text"};
        const std::string as = storedKind >= 1 && storedKind <= 3
                                   ? std::string("stored as ") + kKinds[storedKind - 1]
                                   : "stored with the unknown type " + std::to_string(storedKind);
        return "holds " + shown + ", " + as;
    }
    switch (type) {
        case PreferenceType::Int:
            if (valueType == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(statement, 1);
                if (v >= INT_MIN && v <= INT_MAX) return {};
                return "holds " + shown + ", beyond the 32-bit range";
            }
            if (valueType == SQLITE_FLOAT) return "holds " + shown + ", not a whole number";
            return "holds " + shown + ", not a number";
        case PreferenceType::Float:
            if (valueType == SQLITE_NULL) return {};
            if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                if (std::isinf(number) || std::fabs(number) <= std::numeric_limits<float>::max()) return {};
                return "holds " + shown + ", beyond a float's range";
            }
            return "holds " + shown + ", not a number";
        case PreferenceType::String:
            return valueType == SQLITE_TEXT ? std::string() : "holds " + shown + ", not a text";
    }
    return {};
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    RunKeyStatement("DeleteKey", statements_.remove, key);
}

void SqlitePreferences::DeleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    StatementUse use(statements_.removeAll);
    int rc = sqlite3_step(statements_.removeAll);
    if (rc != SQLITE_DONE)
        Log::Write(kLabel, "DeleteAll failed: " + Describe(db_, rc) + " in " + file_.string());
}

}  // namespace engine
