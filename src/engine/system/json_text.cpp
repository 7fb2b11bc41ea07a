// Json's reading and writing, apart from the rest because the JSON library is slow to compile.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/system/json.h"

namespace engine {
namespace {

/// The place of the last character that the parser has taken.
struct Place {
    // The start, before any character is taken. Columns count bytes, so a two-byte UTF-8 character
    // moves the column by two.
    int line = 1;
    int column = 0;
    bool afterLineBreak = false;

    /// A line break still counts to the line it ends, since the parser takes one character more than a number has.
    void Take(char character) {
        if (afterLineBreak) {
            ++line;
            column = 0;
        }
        ++column;
        afterLineBreak = character == '\n';
    }
};

/// Feeds a text to the parser and keeps a `Place` up to date.
struct TrackingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    // Outside the iterator, so that every copy the parser makes moves the same place forward.
    Place* place;

    reference operator*() const { return *at; }
    bool operator==(const TrackingIterator& other) const { return at == other.at; }
    TrackingIterator& operator++() {
        place->Take(*at++);
        return *this;
    }
};

/// The library's message without its code, its position and its quotation of the input.
std::string PlainMessage(std::string_view message) {
    for (const std::string_view lead : {"] ", " - "}) {
        const size_t start = message.find(lead);
        if (start != std::string_view::npos) message.remove_prefix(start + lead.size());
    }
    return std::string(message.substr(0, message.find("; last read")));
}

class JsonWriter {
public:
    explicit JsonWriter(Json::Layout layout) : m_indented(layout == Json::Layout::Indented) {}

    // Calls itself through `WriteList` for containers, where the entry's type selects this
    // overload or the one for members.
    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null: m_text += "null"; break;
            case Json::Kind::Bool: m_text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: m_text += std::to_string(value.AsInteger()); break;
            case Json::Kind::Double: WriteReal(value.AsDouble()); break;
            case Json::Kind::Float: WriteReal(value.AsFloat()); break;
            case Json::Kind::Text: WriteText(value.AsText()); break;
            case Json::Kind::Array: WriteList('[', value.Items(), ']'); break;
            case Json::Kind::Object: WriteList('{', value.Members(), '}'); break;
        }
    }

    // Moves the text out, so this comes last.
    std::string TakeText() { return std::move(m_text); }

private:
    void Write(const Json::Member& member) {
        WriteText(member.key);
        m_text += m_indented ? ": " : ":";
        Write(member.value);
    }

    // Takes the value in its own type: a float of 0.01 gives "0.01", while the same value widened
    // to a double would show its extra digits.
    void WriteReal(std::floating_point auto value) {
        const std::string digits = std::isfinite(value) ? fmt::format("{}", value) : "null";
        m_text += digits;
        // Only a sign and digits would parse again as an integer, so "2" becomes "2.0". "1e+20"
        // and "null" contain other characters and stay as they are.
        if (digits.find_first_not_of("-0123456789") == std::string::npos) m_text += ".0";
    }

    void WriteText(const std::string& text) {
        // The -1 means no indentation, and `false` keeps characters beyond ASCII as UTF-8 instead
        // of escaping them. Without `replace` the library would throw on bytes that are not UTF-8.
        m_text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class Entry>
    void WriteList(char opening, std::span<const Entry> entries, char closing) {
        m_text += opening;
        ++m_depth;
        for (const Entry& entry : entries) {
            if (&entry != entries.data()) m_text += ',';
            BreakLine();
            Write(entry);
        }
        --m_depth;
        // The depth is already lowered, so the closing bracket lines up with the line that opened
        // the list. An empty list stays "[]" or "{}" in both layouts.
        if (!entries.empty()) BreakLine();
        m_text += closing;
    }

    void BreakLine() {
        if (m_indented) m_text.append("\n").append(2 * m_depth, ' ');
    }

    std::string m_text;
    bool m_indented;
    size_t m_depth = 0;
};

}  // namespace

/// Builds a `Json` from the parser's events.
class JsonBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit JsonBuilder(int maxDepth) : m_maxDepth(maxDepth) {}

    // Serves one text only: the place, the root and the open containers are not reset, and the
    // result is moved out.
    std::optional<Json> Build(std::string_view text, JsonError* error) {
        const TrackingIterator begin{text.data(), &m_place};
        const TrackingIterator end{text.data() + text.size(), &m_place};
        // The first `true` demands that nothing but space and comments follows the value, the
        // second lets comments through.
        if (nlohmann::json::sax_parse(begin, end, this, nlohmann::json::input_format_t::json, true, true)) {
            return std::move(m_root);
        }
        // An empty text fails before any character is taken, at column 0, which is reported as 1.
        if (error) *error = {std::move(m_fault), m_place.line, std::max(m_place.column, 1)};
        return std::nullopt;
    }

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override {
        // The parser reports integers without a minus sign here. 9223372036854775807 still fits;
        // one more becomes a `Double`.
        return std::in_range<int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // One key is enough, because a container is stored as soon as it opens. In {"a": {"b": 1}} the
    // inner object is already in place under "a" when "b" overwrites the key.
    bool key(std::string& key) override {
        m_key = std::move(key);
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& exception) override {
        m_fault = PlainMessage(exception.what());
        return false;
    }

private:
    // Returns the value where it finally rests, since `Open` keeps that address. With no container
    // open the value is the root.
    Json& Store(Json value) {
        value.m_line = m_place.line;
        if (m_open.empty()) return m_root = std::move(value);
        Json& parent = *m_open.back();
        return parent.IsArray() ? parent.Append(std::move(value)) : parent.Set(m_key, std::move(value));
    }

    bool Add(Json value) {
        Store(std::move(value));
        return true;
    }

    bool Open(Json container) {
        // With a limit of 1, [1] passes and [[1]] fails; with 0 only plain values pass. Returning
        // false stops the parser without a call to `parse_error`, so the message is set here.
        if (std::ssize(m_open) >= m_maxDepth) {
            m_fault = fmt::format("nested more than {} deep", m_maxDepth);
            return false;
        }
        m_open.push_back(&Store(std::move(container)));
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    int m_maxDepth;
    Place m_place;
    Json m_root;
    std::vector<Json*> m_open;  ///< Stable: only the innermost container grows.
    std::string m_key;
    std::string m_fault;
};

std::string JsonError::ToString() const { return fmt::format("line {}, column {}: {}", line, column, message); }

std::optional<Json> Json::Parse(std::string_view text, JsonError* error, int maxDepth) {
    return JsonBuilder(maxDepth).Build(text, error);
}

std::string Json::Dump(Layout layout) const {
    JsonWriter writer(layout);
    writer.Write(*this);
    return writer.TakeText();
}

}  // namespace engine
