/*
 * Turns nlohmann JSON values into compact text and reads such text back, with complaints that
 * carry the place of the bad value. For writing, DumpCompact and PreviewJson both run a Writer,
 * one recursive walk that appends to a caller's string and tracks its path for warnings; a preview
 * adds a length limit. For reading, ParseJson checks the text before nlohmann sees it,
 * JsonReader::Root opens the first view, and views open their children. Views hold pointers to the
 * reader and the parsed document, so both must outlive them; their complaints all end in
 * JsonReader::Complain.
 */
#include "engine/storage/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Heads the writer's own warnings; a JsonReader logs under the label it was given.
constexpr std::string_view kLabel = "JsonRecord";
// Deeper nesting than any record has; past it the dump writes null (logged) instead of
// recursing further.
constexpr int kMaxDepth = 512;

// Whole values below this are written in plain digits ("100000.0"), larger ones as to_chars
// chooses (an exponent once that is shorter: "1e+20").
constexpr double kPlainWholeLimit = 1e16;

// Expects a finite value: its callers filter out NaN and infinities first. to_chars without a
// precision gives the shortest text that reads back as the same F, so the choice of float or
// double decides how many digits appear.
template <class F>
std::string FormatShortest(F value) {
    char buf[64];
    std::to_chars_result r;
    // Left to itself to_chars takes the shorter notation and would turn 100000 into "1e+05", so
    // whole values below the limit are forced to fixed. That is at most 16 digits and a sign, well
    // within buf.
    if (std::trunc(value) == value && std::fabs(value) < static_cast<F>(kPlainWholeLimit)) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, value);
    }
    std::string text(buf, r.ptr);
    // Without a point or an exponent the text would read back as an integer: "100000" becomes
    // "100000.0", while "1e+20" stays. Large whole values can also arrive here in plain digits,
    // when those are shorter than the exponent form.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// One step of the path to a value, for log lines.
struct PathStep {
    // Points at the key inside the value being written, which is not changed during the walk; the
    // step is popped before the walk moves on.
    const std::string* key = nullptr;  // a member's name, or
    std::size_t index = 0;             // an array element's index
};

// Writes a value as compact text. A preview writer (a `limit` given) is quiet and stops
// walking once the text is longer than the limit.
class Writer {
public:
    // The default limit is npos, which no text size exceeds, so a full dump never stops early.
    explicit Writer(std::string& out, std::size_t limit = std::string::npos)
        : out_(out), limit_(limit), quiet_(limit != std::string::npos) {}

    template <class Json>
    void Value(const Json& j, int depth) {
        using Type = nlohmann::detail::value_t;
        // The walk stops only once the text is longer than the limit, so a text within the limit
        // is known to be complete. PreviewJson relies on this.
        if (out_.size() > limit_) return;
        // The outermost value has depth 0, so a container at depth 512 is still opened but each of
        // its elements, even a plain number, becomes null.
        if (depth > kMaxDepth) {
            Warn("nesting deeper than " + std::to_string(kMaxDepth) + " written as null");
            out_ += "null";
            return;
        }
        switch (j.type()) {
            case Type::null:
                out_ += "null";
                break;
            case Type::boolean:
                out_ += j.template get<bool>() ? "true" : "false";
                break;
            case Type::number_integer:
                Integer(j.template get<std::int64_t>());
                break;
            case Type::number_unsigned:
                Integer(j.template get<std::uint64_t>());
                break;
            case Type::number_float:
                Float(j.template get<double>());
                break;
            case Type::string:
                String(j.template get_ref<const std::string&>());
                break;
            case Type::array: {
                out_ += '[';
                std::size_t index = 0;
                for (const auto& element : j) {
                    // The closing bracket is still added after an early stop; this does no harm
                    // because PreviewJson cuts the overlong text anyway.
                    if (out_.size() > limit_) break;
                    if (index != 0) out_ += ',';
                    path_.push_back({nullptr, index});
                    Value(element, depth + 1);
                    path_.pop_back();
                    ++index;
                }
                out_ += ']';
                break;
            }
            case Type::object: {
                out_ += '{';
                bool first = true;
                for (auto it = j.cbegin(); it != j.cend() && out_.size() <= limit_; ++it) {
                    if (!first) out_ += ',';
                    first = false;
                    const std::string& key = it.key();
                    // Pushed before the key is written, so that a warning about bad bytes in the
                    // key itself already names this member.
                    path_.push_back({&key, 0});
                    String(key);
                    out_ += ':';
                    Value(it.value(), depth + 1);
                    path_.pop_back();
                }
                out_ += '}';
                break;
            }
            case Type::binary:
                Warn("binary value written as null");
                out_ += "null";
                break;
            case Type::discarded:
            default:
                Warn("discarded value written as null");
                out_ += "null";
                break;
        }
    }

private:
    template <class I>
    void Integer(I value) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, r.ptr);
    }

    // Chooses between float and double digits. The double 0.10000000149011612 survives the trip
    // through float, so it is written as the float's "0.1"; 16777217 does not, because float
    // rounds it to 16777216, so it is written as a double, "16777217.0".
    void Float(double d) {
        // JSON has no notation for NaN or infinity, so a number stands in for them. The range test
        // in the next branch must come before its cast: converting a double beyond float's range
        // is undefined.
        if (!std::isfinite(d)) {
            Warn(std::string(std::isnan(d) ? "NaN" : "an infinity") + " written as 0.0");
            out_ += "0.0";
        } else if (std::fabs(d) <= std::numeric_limits<float>::max() &&
                   static_cast<double>(static_cast<float>(d)) == d) {
            out_ += FormatShortest(static_cast<float>(d));
        } else {
            out_ += FormatShortest(d);
        }
    }

    // Copies valid sequences whole and replaces each bad byte on its own: a string ending in the
    // cut-off sequence E2 82 gets two U+FFFD. However many bytes are replaced, there is one
    // warning per string.
    void String(const std::string& s) {
        out_ += '"';
        bool replaced = false;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const std::size_t n = s.size();
        for (std::size_t i = 0; i < n && out_.size() <= limit_;) {
            unsigned char c = p[i];
            if (c < 0x80) {
                switch (c) {
                    case '"':
                        out_ += "\\\"";
                        break;
                    case '\\':
                        out_ += "\\\\";
                        break;
                    case '\b':
                        out_ += "\\b";
                        break;
                    case '\f':
                        out_ += "\\f";
                        break;
                    case '\n':
                        out_ += "\\n";
                        break;
                    case '\r':
                        out_ += "\\r";
                        break;
                    case '\t':
                        out_ += "\\t";
                        break;
                    default:
                        if (c < 0x20) {
                            char buf[8];
                            std::snprintf(buf, sizeof buf, "\\u%04x", c);
                            out_ += buf;
                        } else {
                            out_ += static_cast<char>(c);
                        }
                }
                ++i;
                continue;
            }
            std::size_t length = Utf8SequenceLength(p + i, n - i);
            if (length == 0) {
                out_ += "\xEF\xBF\xBD";  // U+FFFD for the byte that cannot start a valid sequence
                replaced = true;
                ++i;
            } else {
                out_.append(s, i, length);
                i += length;
            }
        }
        out_ += '"';
        if (replaced) Warn("bytes that are not UTF-8 written as U+FFFD");
    }

    // The length of the valid UTF-8 sequence of two to four bytes at p, or 0.
    static std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t available) {
        // Tests the byte k places after the lead. The bounds check comes first, so a sequence cut
        // off by the end of the string fails instead of reading past it.
        auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return k < available && p[k] >= lo && p[k] <= hi;
        };
        unsigned char c = p[0];
        // The lead byte fixes the length, and some leads narrow the second byte's range. C0 and
        // C1, E0 before a byte below A0, and F0 before one below 90 would be overlong forms; F4
        // before a byte above 8F, and leads from F5 up, would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;  // no UTF-16 surrogates
        if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    // Joins the open steps into a place such as "/Ads/3"; an empty path, meaning the outermost
    // value, shows as "/". Unlike the readers' paths, keys are not escaped here.
    void Warn(const std::string& what) {
        if (quiet_) return;
        std::string where;
        for (const PathStep& step : path_) {
            where += '/';
            where += step.key ? *step.key : std::to_string(step.index);
        }
        Log::Write(kLabel, (where.empty() ? std::string("/") : where) + ": " + what);
    }

    std::string& out_;
    std::size_t limit_;
    bool quiet_;
    std::vector<PathStep> path_;
};

// The offset of the first '[' or '{' that opens a level deeper than `maxDepth`, or npos.
// Brackets inside strings do not count.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A stray closing bracket must not take the depth below zero, or later openings would
            // be undercounted.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// A template because json and ordered_json are distinct types; the order of members is simply the
// order in which the value iterates.
template <class Json>
std::string Dump(const Json& value) {
    std::string out;
    Writer writer(out);
    writer.Value(value, 0);
    return out;
}

}  // namespace

std::string FormatFloat(float value) {
    // FormatShortest cannot take these; the result matches what Writer::Float writes, without the
    // warning.
    if (!std::isfinite(value)) return "0.0";
    return FormatShortest(value);
}

std::string DumpCompact(const nlohmann::ordered_json& value) { return Dump(value); }

std::string DumpCompact(const nlohmann::json& value) { return Dump(value); }

std::string PreviewJson(const nlohmann::json& value, std::size_t maxLength) {
    std::string text;
    Writer writer(text, maxLength);
    writer.Value(value, 0);
    // The limit counts bytes. A longer text is cut so that no character is split: with maxLength
    // 4, the bytes of "abé" with its quotes have the second byte of é at index 4, so the cut moves
    // back to 3 and leaves the opening quote, ab and "...".
    if (text.size() <= maxLength) return text;
    std::size_t cut = maxLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
    return text.substr(0, cut) + "...";
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    // nlohmann's parser takes a NUL byte for the end of the input and would ignore what follows;
    // valid JSON never holds a raw NUL (inside strings it is escaped as \u0000).
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "invalid JSON: NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    // nlohmann parses any depth, but whatever walks the value afterwards recurses.
    if (std::size_t deep = FindTooDeep(text, maxDepth); deep != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels at offset " +
                     std::to_string(deep);
        return std::nullopt;
    }
    try {
        // nlohmann reports malformed text, empty text included, by throwing; the handlers turn
        // that into nullopt and a reason.
        return nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unknown error while parsing JSON";
    }
    return std::nullopt;
}

// ---- Reading content files ----

namespace {

// A member name as a JSON Pointer step: '~' and '/' escaped as "~0" and "~1".
std::string PointerStep(std::string_view name) {
    std::string step;
    step.reserve(name.size());
    for (char c : name) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

std::string Found(const std::string& expected, const nlohmann::json& found) {
    return "expected " + expected + ", found " + PreviewJson(found);
}

}  // namespace

// `problems` may be null; otherwise it is kept as a pointer, and the list must live as long as
// complaints can be made.
JsonReader::JsonReader(std::string label, std::string source, std::vector<std::string>* problems)
    : label_(std::move(label)), source_(std::move(source)), problems_(problems) {}

std::optional<JsonObject> JsonReader::Root(const nlohmann::json& document) {
    if (!document.is_object()) {
        Complain("", Found("an object", document));
        return std::nullopt;
    }
    // The top's path is empty, so MemberPath yields "/garage" for its members, not "//garage". The
    // view keeps the address of `document`, so a temporary must not be passed.
    return JsonObject(*this, document, "");
}

std::string JsonReader::Where(std::string_view path) const {
    return source_ + ": " + (path.empty() ? std::string("/") : std::string(path));
}

// Counts each complaint even when no list was given. The line is logged before it is moved into
// the list, so that order must stay.
void JsonReader::Complain(std::string_view path, std::string_view what) {
    ++problemCount_;
    std::string line = Where(path) + ": " + std::string(what);
    Log::Write(label_, line);
    if (problems_ != nullptr) problems_->push_back(std::move(line));
}

JsonObject::JsonObject(JsonReader& reader, const nlohmann::json& json, std::string path, bool allowUnknown)
    : reader_(&reader), json_(&json), path_(std::move(path)), allowUnknown_(allowUnknown) {}

// Views are moved into the optionals that hand them out, and the source is destroyed right after.
// Its asked_ list has been moved away, so without the warned_ mark its destructor could report
// members as unknown before anyone had read them.
JsonObject::JsonObject(JsonObject&& other) noexcept
    : reader_(other.reader_),
      json_(other.json_),
      path_(std::move(other.path_)),
      allowUnknown_(other.allowUnknown_),
      warned_(other.warned_),
      asked_(std::move(other.asked_)) {
    other.warned_ = true;  // the moved-from view has nothing left to warn about
}

// Unknown members are thus reported when the view goes out of scope, after its last read. The
// reader and the document must still exist at that point.
JsonObject::~JsonObject() {
    try {
        WarnUnknown();
    } catch (...) {
        // Only an allocation can fail here; a lost warning must not end the program.
    }
}

void JsonObject::WarnUnknown() {
    if (warned_) return;
    // Set before the loop, so a failure halfway does not make the destructor repeat the warnings.
    // Members first asked for after this call change nothing.
    warned_ = true;
    if (allowUnknown_ || !json_->is_object()) return;
    for (auto it = json_->begin(); it != json_->end(); ++it) {
        if (std::find(asked_.begin(), asked_.end(), it.key()) == asked_.end()) {
            reader_->Complain(MemberPath(it.key()), "unknown member, ignored");
        }
    }
}

std::string JsonObject::MemberPath(std::string_view name) const { return path_ + "/" + PointerStep(name); }

// Marks the name as asked for before looking it up, so a member that is null or of the wrong type
// is not reported as unknown as well. `expected` is called only for a required member that is
// missing; callers passing false may therefore give nullptr. The result points into the document.
const nlohmann::json* JsonObject::Member(const char* name, bool required, std::string (*expected)()) {
    if (std::find(asked_.begin(), asked_.end(), name) == asked_.end()) asked_.emplace_back(name);
    const nlohmann::json* v = FindMember(*json_, name);
    if (v == nullptr && required) reader_->Complain(MemberPath(name), "missing, expected " + expected());
    return v;
}

bool JsonObject::Has(const char* name) { return Member(name, false, nullptr) != nullptr; }

void JsonObject::Complain(std::string_view what) { reader_->Complain(path_, what); }

void JsonObject::Complain(const char* name, std::string_view what) {
    reader_->Complain(MemberPath(name), what);
}

void JsonObject::ComplainValue(const char* name, const std::string& expected, const nlohmann::json& found) {
    reader_->Complain(MemberPath(name), Found(expected, found));
}

// The bounds arrive as text, giving lines such as "300 is outside 1..179".
void JsonObject::ComplainRange(const char* name, const nlohmann::json& found, const std::string& low,
                               const std::string& high) {
    reader_->Complain(MemberPath(name), PreviewJson(found) + " is outside " + low + ".." + high);
}

std::optional<JsonObject> JsonObject::Object(const char* name) {
    const nlohmann::json* v = Member(name, false, nullptr);
    if (v == nullptr) return std::nullopt;
    if (!v->is_object()) {
        ComplainValue(name, "an object", *v);
        return std::nullopt;
    }
    // The child takes the allowUnknown_ setting as it is now; a later AllowUnknown on the parent
    // does not reach it. Each call makes a separate view with its own list of asked names, so
    // opening the same member twice and reading half from each makes both warn.
    return JsonObject(*reader_, *v, MemberPath(name), allowUnknown_);
}

std::optional<JsonArray> JsonObject::Array(const char* name) {
    const nlohmann::json* v = Member(name, false, nullptr);
    if (v == nullptr) return std::nullopt;
    if (!v->is_array()) {
        ComplainValue(name, "a list", *v);
        return std::nullopt;
    }
    // A list view gives no unknown-member warnings itself; it only passes the setting on to the
    // objects opened from it.
    return JsonArray(*reader_, *v, MemberPath(name), allowUnknown_);
}

JsonArray::JsonArray(JsonReader& reader, const nlohmann::json& json, std::string path, bool allowUnknown)
    : reader_(&reader), json_(&json), path_(std::move(path)), allowUnknown_(allowUnknown) {}

std::string JsonArray::ElementPath(std::size_t index) const { return path_ + "/" + std::to_string(index); }

std::optional<JsonObject> JsonArray::Object(std::size_t index) const {
    // The index must be below Size(): nlohmann does not check it on a const array. A null element
    // is complained about here, whereas a null member of an object counts as missing.
    const nlohmann::json& element = (*json_)[index];
    if (!element.is_object()) {
        ComplainValue(index, "an object", element);
        return std::nullopt;
    }
    return JsonObject(*reader_, element, ElementPath(index), allowUnknown_);
}

std::optional<JsonArray> JsonArray::Array(std::size_t index) const {
    // The same index rule as in Object holds, and nested lists extend the path by one index each,
    // as in "/grid/0/2".
    const nlohmann::json& element = (*json_)[index];
    if (!element.is_array()) {
        ComplainValue(index, "a list", element);
        return std::nullopt;
    }
    return JsonArray(*reader_, element, ElementPath(index), allowUnknown_);
}

void JsonArray::Complain(std::size_t index, std::string_view what) const {
    reader_->Complain(ElementPath(index), what);
}

void JsonArray::ComplainValue(std::size_t index, const std::string& expected,
                              const nlohmann::json& found) const {
    reader_->Complain(ElementPath(index), Found(expected, found));
}

void JsonArray::ComplainRange(std::size_t index, const nlohmann::json& found, const std::string& low,
                              const std::string& high) const {
    reader_->Complain(ElementPath(index), PreviewJson(found) + " is outside " + low + ".." + high);
}

}  // namespace engine
