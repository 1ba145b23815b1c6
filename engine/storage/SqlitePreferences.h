#pragma once
// SqlitePreferences: a PreferencesStore kept in one SQLite database file.
//
// One table, preferences(key TEXT PRIMARY KEY, type INTEGER, value), read and written only
// through prepared statements with bound parameters: keys are outside input and never
// become SQL text. A key stored with another type reads as the default, as in
// MemoryPreferences; a NaN float is stored as NULL and reads back as a NaN.
//
// Durability: WAL journal with synchronous=NORMAL. Every set is its own committed transaction
// before it returns: written into the WAL, so a crash or a kill of the game never takes back a
// value the game has acted on. The WAL is fsynced only at checkpoints, so a set costs no disk
// flush; a power loss or an OS crash may drop the commits since the last checkpoint, never
// damage the file. Checkpoints (copying the WAL into the database, with the disk flushes) run
// on a thread of the store's own, through a second connection, once the WAL holds 1000 pages,
// so that no set waits for them either; if that connection cannot be opened, SQLite's
// automatic checkpoint inside the set that crosses 1000 pages is kept (logged). If the file
// system cannot do WAL, the rollback journal is used with synchronous=FULL (logged): every
// set then waits for the disk, as safe.
//
// A file that is not a database, whose database is damaged, or whose preferences table has
// other columns than these three (another program's) is moved aside at Open to
// "<name>.corrupt-N" (N the first free number from 1; its -wal/-shm/-journal companions
// follow it with the same new name), logged, and a fresh store is opened in its place: the
// damaged file is never deleted; MovedAside names where it went. Errors from SQLite after
// Open are logged (label "SqlitePreferences") and a read then returns its default; a set
// that fails returns false, with the reason in plain words as WriteProblem. Several stores, in one process or
// in several, may use the same file: each sees what the others have committed; one waits up to 5 s for
// another's write to finish.
//
// All members may be called from any thread; calls are serialised.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferences : public PreferencesStore {
public:
    // Opens (creating it and its folder if needed) the store in `file`; nullptr with *error
    // (when given) set to the reason when it cannot be opened even after moving a damaged file
    // aside.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file, std::string* error);
    // Every value of the store in `file`, read without writing anything (for a folder that
    // cannot be written); nullopt with *error set when the file cannot be read. A missing file
    // holds no values.
    static std::optional<MemoryPreferences::Values> ReadAll(const std::filesystem::path& file,
                                                            std::string* error);
    // An SQLite result code as the player is told it ("the disk is full").
    static std::string PlainReason(int rc);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string WriteProblem() const override;
    std::string Unreadable(const std::string& key, PreferenceType type) override;

    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file found at Open was moved, when one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

private:
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };
    enum class Kind : int;

    class Checkpointer;

    SqlitePreferences(std::filesystem::path file, sqlite3* db, Statements statements);

    // Runs the get statement for `key` and calls onValue(statement) when the key holds a value
    // of `kind`; an SQLite error is logged and onValue is not called.
    template <typename OnValue>
    void Read(const char* operation, const std::string& key, Kind kind, OnValue&& onValue);
    template <typename Bind>
    bool Write(const char* operation, const std::string& key, Kind kind, Bind&& bindValue);
    void RunKeyStatement(const char* operation, sqlite3_stmt* statement, const std::string& key);
    void Report(const char* operation, const std::string& key, int rc) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Statements statements_;
    mutable std::mutex mutex_;
    std::string writeProblem_;
    std::optional<std::filesystem::path> movedAside_;
    std::unique_ptr<Checkpointer> checkpointer_;  // null without WAL, or when it could not start
};

}  // namespace engine
