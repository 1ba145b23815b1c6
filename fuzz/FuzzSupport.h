#pragma once
// Shared by the fuzz targets: a quiet log, and the checks every parsed JSON value must pass.
// A check that fails aborts, which libFuzzer reports as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace fuzz {

// Log lines go nowhere: a fuzzer writes millions of them.
inline void QuietLog() {
    static const bool done = [] {
        engine::Log::SetEcho(false);
        engine::Log::SetSink([](const std::string&) {});
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void Check(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) Fail(what, detail);
}

// The text as bytes libFuzzer hands over.
inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whether `read` is what the compact writer promises for `written`: the same value, except that
// a number a float holds exactly reads back as that float (the writer gives floats their
// shortest text: 4017345.75 is written as the float's 4017345.8).
inline bool ReadsBackAs(const nlohmann::json& written, const nlohmann::json& read) {
    if (written.is_number_float() && read.is_number()) {
        const double d = written.get<double>();
        const auto f = static_cast<float>(d);
        if (static_cast<double>(f) == d) return static_cast<float>(read.get<double>()) == f;
        return read.is_number_float() && read.get<double>() == d;
    }
    if (written.is_array()) {
        if (!read.is_array() || read.size() != written.size()) return false;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (!ReadsBackAs(written[i], read[i])) return false;
        }
        return true;
    }
    if (written.is_object()) {
        if (!read.is_object() || read.size() != written.size()) return false;
        for (auto it = written.begin(); it != written.end(); ++it) {
            auto found = read.find(it.key());
            if (found == read.end() || !ReadsBackAs(it.value(), *found)) return false;
        }
        return true;
    }
    return written == read;
}

// A parsed value written compactly reads back as that value, and its preview is short.
inline void CheckRoundTrip(const nlohmann::json& value) {
    const std::string text = engine::DumpCompact(value);
    std::string error;
    std::optional<nlohmann::json> again = engine::ParseJson(text, &error);
    Check(again.has_value(), "the compact text of a parsed value does not parse:", error);
    Check(ReadsBackAs(value, *again), "the compact text reads back as another value:", text.substr(0, 200));
    Check(engine::PreviewJson(value).size() <= 63, "a preview is longer than its bound");
}

}  // namespace fuzz
