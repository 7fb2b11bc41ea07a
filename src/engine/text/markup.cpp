/*
 * Turns a text into a flat list of characters, each with the style in force where it stands.
 * `ParseMarkup` offers the rest of the text to `MarkupParser::TakeTag` first and decodes one
 * character if no tag is taken. Opening and closing tags change the `OpenTags` of their kind, and
 * `Append` reads the innermost values. The kinds are independent of each other, so tags of
 * different kinds may overlap without being nested.
 */
#include "engine/text/markup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Stands in the list for an inline picture, whose name is in `sprite`.
constexpr char32_t kObjectCharacter = 0xFFFC;
// In bytes, with both brackets. It bounds the search for a '>' after each '<' that is plain text.
constexpr size_t kLongestTag = 96;

/// The values of the open tags of one kind. Nesting beyond its capacity keeps the last value that fitted.
template <class T>
class OpenTags {
public:
    // The depth goes on counting beyond the capacity so that closing tags still pair up. After
    // nine openings the eighth value holds, and the first close leaves it in force, now as its
    // own.
    void Open(const T& value) {
        if (m_depth < m_values.size()) m_values[m_depth] = value;
        ++m_depth;
    }
    // A closing tag without an opening one changes nothing, and the depth cannot wrap below 0.
    void Close() { m_depth -= m_depth > 0; }
    std::optional<T> Innermost() const {
        if (m_depth == 0) return std::nullopt;
        return m_values[std::min(m_depth, m_values.size()) - 1];
    }

private:
    std::array<T, 8> m_values{};
    size_t m_depth = 0;
};

// The whole of `digits` must be a decimal number: an empty string, a sign, a space, trailing
// letters or an overflow gives no value.
std::optional<uint32_t> ParseNumber(std::string_view digits) {
    uint32_t number = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, number);
    if (error != std::errc{} || end != last) return std::nullopt;
    return number;
}

std::optional<Color> ParseTagColor(std::string_view value) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNamed{{{"white", "#FFFFFF"},
                                                                                   {"black", "#000000"},
                                                                                   {"red", "#FF0000"},
                                                                                   {"green", "#00FF00"},
                                                                                   {"blue", "#0000FF"},
                                                                                   {"yellow", "#FFFF00"},
                                                                                   {"orange", "#FF8000"}}};
    // A name is swapped for its digits and then parsed like them. The loop can run on, since no
    // name equals a string that starts with '#'.
    for (const auto& [name, digits] : kNamed) {
        if (name == value) value = digits;
    }
    return ParseColor(value);
}

// Accepts whole percentages from 1 to 1000: "150%" gives 1.5, while "0%" and "150" give nothing.
std::optional<float> ParsePercentage(std::string_view value) {
    if (!value.ends_with('%')) return std::nullopt;
    const auto percent = ParseNumber(value.substr(0, value.size() - 1));
    if (!percent || *percent == 0 || *percent > 1000) return std::nullopt;
    return static_cast<float>(*percent) / 100;
}

std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

class MarkupParser {
public:
    explicit MarkupParser(std::vector<StyledCharacter>& characters) : m_characters(characters) {}

    void Append(char32_t character, std::string_view sprite = {}) {
        m_characters.push_back({.character = character,
                                .sprite = sprite,
                                .color = m_colors.Innermost(),
                                .scale = m_scales.Innermost().value_or(1),
                                .bold = m_bold.Innermost().has_value()});
    }

    /// Applies and removes the tag that `text` starts with, if it is a known one.
    bool TakeTag(std::string_view& text) {
        if (!text.starts_with('<')) return false;
        const size_t end = text.substr(0, kLongestTag).find('>');
        if (end == std::string_view::npos) return false;
        const std::string_view tag = text.substr(1, end - 1);
        const size_t equals = tag.find('=');
        // For `<color="red">`, `end` is 12 and the tag is `color="red"`. It splits at the first
        // '=' into `color` and, without its quotes, `red`.
        const bool known = equals == std::string_view::npos
                               ? Apply(tag)
                               : Apply(tag.substr(0, equals), Unquoted(tag.substr(equals + 1)));
        // An unknown tag stays in `text`, so its '<' and what follows are then read as characters.
        if (known) text.remove_prefix(end + 1);
        return known;
    }

private:
    bool Apply(std::string_view name) {
        if (name == "b") m_bold.Open(true);
        if (name == "/b") m_bold.Close();
        if (name == "/color") m_colors.Close();
        if (name == "/size") m_scales.Close();
        return name == "b" || name == "/b" || name == "/color" || name == "/size";
    }

    bool Apply(std::string_view name, std::string_view value) {
        if (name == "color") return Open(m_colors, ParseTagColor(value));
        if (name == "size") return Open(m_scales, ParsePercentage(value));
        // The split at '=' leaves "sprite" and "name" together, so exactly one space must stand
        // between them.
        if (name != "sprite name" || value.empty()) return false;
        // `value` is a view into the parsed text, which must therefore outlive the list.
        Append(kObjectCharacter, value);
        return true;
    }

    // A value that could not be parsed opens nothing and makes the tag unknown, so the player sees
    // it as text.
    template <class T>
    static bool Open(OpenTags<T>& tags, const std::optional<T>& value) {
        if (value) tags.Open(*value);
        return value.has_value();
    }

    std::vector<StyledCharacter>& m_characters;
    OpenTags<Color> m_colors;
    OpenTags<float> m_scales;
    OpenTags<bool> m_bold;
};

}  // namespace

void ParseMarkup(std::string_view text, bool withTags, std::vector<StyledCharacter>& characters) {
    characters.clear();
    MarkupParser parser(characters);
    while (!text.empty()) {
        if (withTags && parser.TakeTag(text)) continue;
        const char32_t character = TakeCharacter(text);
        // Tabs become spaces. Other control characters except '\n' are dropped, so "\r\n" counts
        // as one line break.
        if (character == '\t') {
            parser.Append(' ');
        } else if (character >= ' ' || character == '\n') {
            parser.Append(character);
        }
    }
}

}  // namespace engine
