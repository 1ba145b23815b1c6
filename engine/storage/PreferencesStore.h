#pragma once
// PreferencesStore: the persistent key-value store of integers, floats and strings.
//
// Reads take a default that is returned when the key is missing or was stored with another
// type. Every set is committed before it returns: a crash or a kill of the process after
// that never loses it (SqlitePreferences says what a power loss may drop). SqlitePreferences
// keeps one table in a database file; MemoryPreferences serves tests.

#include <memory>
#include <string>

namespace engine {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
