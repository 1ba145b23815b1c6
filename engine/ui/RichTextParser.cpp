/*
 * Scans the source once, gathering plain characters in a pending string and handing each tag to a
 * Builder that holds the open styles. Pending text is flushed into a run before a tag is applied,
 * so it takes the style in force before that tag. Bold, underline and no-break are depth counters,
 * while colour and size are stacks whose last entry wins. A refused tag changes no style and goes
 * back into the pending text, with a message for the caller.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes; a lone quote or a mixed pair is left in place and then fails
// in the value parsers.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<float> ParseNumber(std::string_view text) {
    std::string s(text);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole string must be consumed, so "12a" is refused, and so are "inf" and "nan", which
    // strtod itself accepts.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds the open styles and the runs built so far for one Parse call. Each kind of tag has its own
// state, so tags of different kinds may close in any order: <b><u></b></u> is valid.
class Builder {
public:
    explicit Builder(float baseSize) : baseSize_(baseSize) {}

    TextStyle Current() const {
        TextStyle style;
        style.size = sizes_.empty() ? baseSize_ : sizes_.back();
        style.bold = bold_ > 0;
        style.underline = underline_ > 0;
        style.noBreak = noBreak_ > 0;
        style.hasColor = !colors_.empty();
        if (style.hasColor) style.color = colors_.back();
        return style;
    }
    void Append(std::string_view text) {
        if (text.empty()) return;
        TextStyle style = Current();
        // Text joins the last run when the style is equal, so a tag pair with nothing inside does
        // not split a run. A sprite run must stay without text, hence the sprite test.
        if (runs_.empty() || runs_.back().sprite >= 0 || !(runs_.back().style == style)) {
            runs_.push_back({std::string(), style, -1});
        }
        runs_.back().text.append(text);
    }
    // A sprite always gets its own run but takes the current style, so an enclosing size or colour
    // is recorded with it.
    void AppendSprite(int index) { runs_.push_back({std::string(), Current(), index}); }

    // Applies a tag's content (between < and >); false when it is not a valid tag.
    bool Apply(std::string_view content, std::string* problem) {
        std::string whole = "<" + std::string(content) + ">";
        std::string lower = Lower(content);
        // The name is compared in lower case, while the value is cut from the original content and
        // keeps its case. For Color="Red" the name is color and the value Red.
        std::string name = lower;
        std::string_view value;
        std::size_t eq = content.find('=');
        if (eq != std::string_view::npos) {
            name = lower.substr(0, eq);
            value = Unquote(content.substr(eq + 1));
        }
        // Reached by <> and by content that starts with an equals sign.
        if (name.empty()) return Refuse(problem, "unknown tag '" + whole + "'");
        if (name[0] == '/') {
            if (eq != std::string_view::npos) return Refuse(problem, "malformed closing tag '" + whole + "'");
            return Close(name.substr(1), whole, problem);
        }
        bool hasValue = eq != std::string_view::npos;
        if (name == "b" || name == "u" || name == "nobr") {
            if (hasValue) return Refuse(problem, "malformed tag '" + whole + "'");
            // The conditional yields a reference to one of the three counters, and that counter is
            // incremented. Counting lets <b><b>x</b>y</b> keep y bold.
            ++(name == "b" ? bold_ : name == "u" ? underline_ : noBreak_);
            return true;
        }
        if (name == "color") {
            std::optional<glm::vec4> color = hasValue ? RichTextParser::ParseColor(value) : std::nullopt;
            if (!color) return Refuse(problem, "malformed colour in '" + whole + "'");
            colors_.push_back(*color);
            return true;
        }
        if (name == "size") {
            std::optional<float> size = hasValue ? ParseSize(value) : std::nullopt;
            if (!size) return Refuse(problem, "malformed size in '" + whole + "'");
            sizes_.push_back(*size);
            return true;
        }
        if (name == "sprite") {
            std::optional<float> index = hasValue ? ParseNumber(value) : std::nullopt;
            // The bound is checked before the cast to int, and the floor comparison refuses
            // fractions such as 1.5. Whether the index exists in an atlas is not checked here.
            if (!index || *index < 0 || *index != std::floor(*index) || *index > 100000) {
                return Refuse(problem, "malformed sprite index in '" + whole + "'");
            }
            AppendSprite(static_cast<int>(*index));
            return true;
        }
        return Refuse(problem, "unknown tag '" + whole + "'");
    }

    std::vector<TextRun> TakeRuns() { return std::move(runs_); }

private:
    // Returns false so that callers can report and fail in one statement. The problem pointer is
    // written without a null check and must be valid.
    static bool Refuse(std::string* problem, std::string message) {
        *problem = std::move(message) + " shown as text";
        return false;
    }
    bool Close(const std::string& name, const std::string& whole, std::string* problem) {
        auto pop = [](int& depth) {
            if (depth == 0) return false;
            --depth;
            return true;
        };
        // Removing the last entry brings back the enclosing value, or the element's own once the
        // stack is empty.
        auto popBack = [](auto& stack) {
            if (stack.empty()) return false;
            stack.pop_back();
            return true;
        };
        bool closed = false;
        if (name == "b") {
            closed = pop(bold_);
        } else if (name == "u") {
            closed = pop(underline_);
        } else if (name == "nobr") {
            closed = pop(noBreak_);
        } else if (name == "color") {
            closed = popBack(colors_);
        } else if (name == "size") {
            closed = popBack(sizes_);
        } else {
            return Refuse(problem, "unknown closing tag '" + whole + "'");
        }
        if (!closed) return Refuse(problem, "closing tag '" + whole + "' without an opening one");
        return true;
    }
    std::optional<float> ParseSize(std::string_view value) const {
        bool percent = !value.empty() && value.back() == '%';
        std::string_view number = percent ? value.substr(0, value.size() - 1) : value;
        if (!percent && number.size() > 2 && Lower(number.substr(number.size() - 2)) == "px") {
            number = number.substr(0, number.size() - 2);
        }
        std::optional<float> v = ParseNumber(number);
        if (!v || *v <= 0) return std::nullopt;
        // Percentages refer to the base size, not the enclosing tag: with base 24, <size=50%>
        // inside <size=150%> gives 12, not 18.
        float size = percent ? baseSize_ * *v / 100.0f : *v;
        if (size > 2000.0f) return std::nullopt;
        return size;
    }

    float baseSize_;
    int bold_ = 0;
    int underline_ = 0;
    int noBreak_ = 0;
    std::vector<glm::vec4> colors_;
    std::vector<float> sizes_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<glm::vec4> RichTextParser::ParseColor(std::string_view value) {
    std::string name = Lower(value);
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named kNamed[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNamed) {
        if (name == n.name) return n.color;
    }
    if (value.empty() || value[0] != '#') return std::nullopt;
    std::string_view hex = value.substr(1);
    // Checking every digit first means HexDigit cannot return -1 inside channel below.
    for (char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    auto channel = [&](std::size_t index, std::size_t width) {
        // Multiplying by 17 repeats the digit, so f gives 255 and 8 gives 136, the same as ff and
        // 88 in the long form.
        if (width == 1) return static_cast<float>(HexDigit(hex[index]) * 17) / 255.0f;
        return static_cast<float>(HexDigit(hex[index * 2]) * 16 + HexDigit(hex[index * 2 + 1])) / 255.0f;
    };
    if (hex.size() == 3 || hex.size() == 4) {
        return glm::vec4(channel(0, 1), channel(1, 1), channel(2, 1), hex.size() == 4 ? channel(3, 1) : 1.0f);
    }
    if (hex.size() == 6 || hex.size() == 8) {
        return glm::vec4(channel(0, 2), channel(1, 2), channel(2, 2), hex.size() == 8 ? channel(3, 2) : 1.0f);
    }
    // Other digit counts end here, including a bare # with no digits.
    return std::nullopt;
}

RichTextResult RichTextParser::Parse(std::string_view source, float baseSize, bool richText) {
    RichTextResult result;
    Builder builder(baseSize);
    std::string pending;
    auto flush = [&] {
        builder.Append(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        // Tested before the richText check, so line breaks also work with tags turned off. A
        // backslash before any other character stays as text.
        if (c == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
            pending += '\n';
            ++i;
            continue;
        }
        if (c != '<' || !richText) {
            pending += c;
            continue;
        }
        std::size_t end = source.find('>', i + 1);
        std::size_t nextOpen = source.find('<', i + 1);
        // In "a < b <b>x" another < comes before the first >, so the first one is text and the
        // second still opens a tag.
        if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
            pending += c;  // a lone '<' is text
            continue;
        }
        std::string_view content = source.substr(i + 1, end - i - 1);
        flush();
        std::string problem;
        if (!builder.Apply(content, &problem)) {
            // The text was flushed and the style is unchanged, so "a<foo>b" comes out as a single
            // run.
            pending.append(source.substr(i, end - i + 1));
            result.problems.push_back(std::move(problem));
        }
        // Jumps to the closing >, and the loop increment then steps past it.
        i = end;
    }
    flush();
    result.runs = builder.TakeRuns();
    return result;
}

std::string RichTextParser::PlainText(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

}  // namespace engine
