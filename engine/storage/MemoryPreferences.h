#pragma once
// MemoryPreferences: a PreferencesStore that lives in memory only (tests, tools).

#include <map>
#include <string>
#include <variant>

#include "engine/storage/PreferencesStore.h"

namespace engine {

class MemoryPreferences : public PreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue) override { return Get<int>(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Get<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Get<std::string>(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace engine
