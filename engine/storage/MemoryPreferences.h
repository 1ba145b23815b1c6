#pragma once
// MemoryPreferences: a PreferencesStore that lives in memory only (tests, tools, and the game
// when its data folder cannot be written).
//
// Made with a reason ("the data folder is read-only"), it holds every value set but reports
// each set as not stored (false, the reason as WriteProblem): the values live for the session
// only, and the caller knows it.

#include <map>
#include <string>
#include <utility>
#include <variant>

#include "engine/storage/PreferencesStore.h"

namespace engine {

class MemoryPreferences : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;

    MemoryPreferences() = default;
    MemoryPreferences(Values values, std::string notStoredReason)
        : values_(std::move(values)), notStored_(std::move(notStoredReason)) {}

    int GetInt(const std::string& key, int defaultValue) override { return Get<int>(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Get<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Get<std::string>(key, defaultValue);
    }
    bool SetInt(const std::string& key, int value) override { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Set(key, value); }
    bool SetString(const std::string& key, const std::string& value) override { return Set(key, value); }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

    std::string WriteProblem() const override { return notStored_; }
    std::string Unreadable(const std::string& key, PreferenceType type) override {
        auto it = values_.find(key);
        if (it == values_.end() || it->second.index() == static_cast<std::size_t>(type)) return {};
        static constexpr const char* kHolds[] = {"a whole number", "a decimal number", "a text"};
        return std::string("holds ") + kHolds[it->second.index()];
    }

    // Whether sets are only held for the session (made with a reason).
    bool HeldOnly() const { return !notStored_.empty(); }

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }
    template <typename T>
    bool Set(const std::string& key, T value) {
        values_[key] = std::move(value);
        return notStored_.empty();
    }
    Values values_;
    std::string notStored_;
};

}  // namespace engine
