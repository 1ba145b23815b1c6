#pragma once
// PreferencesStore: the persistent key-value store of integers, floats and strings.
//
// Reads take a default that is returned when the key is missing or was stored with another
// type. Every set is committed before it returns true: a crash or a kill of the process after
// that never loses it (SqlitePreferences says what a power loss may drop). A set that returns
// false was not stored; WriteProblem then says why in plain words ("the disk is full").
// Unreadable says why a stored value did not read (a read then gave its default), so that the
// caller can tell a missing value from a damaged one. SqlitePreferences keeps one table in a
// database file; MemoryPreferences serves tests and a game whose data folder cannot be written.

#include <memory>
#include <string>

namespace engine {

enum class PreferenceType { Int, Float, String };

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Why the last set that returned false failed, in plain words; empty before any failure.
    virtual std::string WriteProblem() const = 0;
    // Why the value stored under `key` does not read as `type` (what it holds instead), or
    // empty when the key is missing or reads as that type.
    virtual std::string Unreadable(const std::string& key, PreferenceType type) = 0;
};

}  // namespace engine
