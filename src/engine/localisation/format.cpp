/*
 * Fills placeholders such as {0,8:N2} and writes numbers in a named style or a pictured one.
 * FormatList finds each placeholder, FillPlaceholder splits it into index, width and style, and
 * ToString writes the argument by its type. For numbers, ParseStyle makes a NumberStyle, and
 * Decimal rounds and lays out the digits as text. Bad input does not throw: a faulty placeholder
 * stays as written, and an unreadable style gives the default one.
 */
#include "engine/localisation/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

/// The most padding or decimals that a format may ask for.
constexpr int kMaxWidth = 99;

// The whole text must be a number from -99 to 99: "-5" passes, while "", "+5", "5 " and "100" give
// nothing.
std::optional<int> ParseSmallInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < -kMaxWidth || value > kMaxWidth) return std::nullopt;
    return value;
}

/// How to write a number.
struct NumberStyle {
    int minWholeDigits = 1;
    int minDecimals = 0;
    // Enough for a number without a style to show all its digits, as Write drops zeros at the end
    // beyond minDecimals.
    int maxDecimals = 2 * kMaxWidth;
    bool grouped = false;
    bool percent = false;
    // Prefix and suffix may point into the style's text, which must outlive this.
    std::string_view prefix;
    std::string_view suffix;
};

/// A letter and an optional digit count.
std::optional<NumberStyle> ParseNamedStyle(std::string_view text) {
    // Needs at least one character. A lone letter means two decimals, so F is F2. Pictures such as
    // 0.00 come through here too and are refused, by their count or their first character.
    const std::optional<int> count = text.size() == 1 ? 2 : ParseSmallInteger(text.substr(1));
    if (!count || *count < 0) return std::nullopt;
    const int n = *count;
    switch (std::toupper(static_cast<unsigned char>(text.front()))) {
        case 'F': return NumberStyle{.minDecimals = n, .maxDecimals = n};
        case 'N': return NumberStyle{.minDecimals = n, .maxDecimals = n, .grouped = true};
        case 'P':
            return NumberStyle{.minDecimals = n, .maxDecimals = n, .grouped = true, .percent = true, .suffix = "%"};
        // The count is of whole digits here: D5 writes 42 as 00042, and D alone adds no zeros.
        case 'D': return NumberStyle{.minWholeDigits = text.size() == 1 ? 1 : n, .maxDecimals = 0};
        default: return std::nullopt;
    }
}

/// A picture of the number in `0`, `#`, `,` and `.`, with any text around it.
std::optional<NumberStyle> ParsePictureStyle(std::string_view text) {
    // For "$#,##0.00 each" the prefix is "$", the picture "#,##0.00" and the suffix " each", so
    // 1234.5 becomes "$1,234.50 each".
    const size_t start = text.find_first_of("0#.");
    if (text.find_first_of("0#") == std::string_view::npos) return std::nullopt;
    const std::string_view picture = text.substr(start, text.find_first_not_of("0#,.", start) - start);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(whole.size());
    const auto count = [](std::string_view part, char c) { return static_cast<int>(std::ranges::count(part, c)); };
    // A # before the point demands no digit, so "#.##" writes 0.5 as ".5". A % anywhere multiplies
    // by 100 and is itself kept as text.
    return NumberStyle{.minWholeDigits = count(whole, '0'),
                       .minDecimals = count(decimals, '0'),
                       .maxDecimals = count(decimals, '0') + count(decimals, '#'),
                       .grouped = count(whole, ',') > 0,
                       .percent = count(text, '%') > 0,
                       .prefix = text.substr(0, start),
                       .suffix = text.substr(start + picture.size())};
}

// Named styles go first, so F0 is a style and not a picture with the prefix F.
NumberStyle ParseStyle(std::string_view text) {
    if (text.empty()) return {};
    if (const std::optional<NumberStyle> named = ParseNamedStyle(text)) return *named;
    return ParsePictureStyle(text).value_or(NumberStyle());
}

/// A number as decimal digits, so that it rounds as it reads: 2.675f to two decimals is 2.68.
class Decimal {
public:
    // Dropping the minus from the text, rather than negating the value, also works for the lowest
    // int64_t. It relies on m_negative being declared before m_digits.
    explicit Decimal(int64_t value) : m_negative(value < 0), m_digits(std::to_string(value).substr(m_negative)) {
        m_point = static_cast<int>(m_digits.size());
    }

    // Needs at least two significant digits, so that there is a point to skip. 2.675f with seven
    // gives "2.675000e+00": digits 2675000, point 1.
    Decimal(double value, int significantDigits) : m_negative(value < 0) {
        const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
        const size_t exponent = scientific.find('e');
        m_digits = scientific.substr(0, 1) + scientific.substr(2, exponent - 2);
        m_point = std::stoi(scientific.substr(exponent + 1)) + 1;
    }

    std::string Write(const NumberStyle& style) && {
        // Moving the point by two multiplies by 100 without arithmetic: 0.256 has point 0, then 2,
        // and reads 25.6.
        if (style.percent) m_point += 2;
        // Round and the cuts below need a point that is not negative. 0.05 starts at -1, so one
        // zero goes in front and the point becomes 0.
        if (m_point < 0) m_digits.insert(0, -std::exchange(m_point, 0), '0');
        Round(style.maxDecimals);

        std::string whole = m_digits.substr(0, m_point);
        whole.erase(0, whole.find_first_not_of('0'));
        std::string decimals = m_digits.substr(m_point);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        // Decided after rounding, so -0.001 to two decimals is 0.00 and not -0.00.
        const bool showsSign = m_negative && !(whole.empty() && decimals.empty());

        whole = fmt::format("{:0>{}}", whole, style.minWholeDigits);
        decimals = fmt::format("{:0<{}}", decimals, style.minDecimals);
        // Runs after the zeros are filled in, so they are grouped too: 42 in the style 0,000 is
        // 0,042. Going from the right, 1234567 gets commas at 4 and then 1; stopping at 0 keeps
        // one off the front.
        for (auto at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3) whole.insert(at, ",");
        return fmt::format("{}{}{}{}{}{}", showsSign ? "-" : "", style.prefix, whole, decimals.empty() ? "" : ".",
                           decimals, style.suffix);
    }

private:
    // Rounds halves away from zero, as the sign is kept apart, and leaves exactly m_point +
    // decimals digits, padded with zeros if need be.
    void Round(int decimals) {
        size_t kept = m_point + decimals;
        const bool up = kept < m_digits.size() && m_digits[kept] >= '5';
        m_digits.resize(kept, '0');
        if (!up) return;
        while (kept > 0 && m_digits[kept - 1] == '9') m_digits[--kept] = '0';
        if (kept > 0) {
            ++m_digits[kept - 1];
        } else {
            // The carry ran past the first digit: 9.996 to two decimals goes from 999 to 000 to
            // 1000, and the point moves from 1 to 2, giving 10.00.
            m_digits.insert(0, "1");
            ++m_point;
        }
    }

    bool m_negative;
    std::string m_digits;
    int m_point = 0;  ///< How many of the digits stand before the point.
};

std::string WriteReal(double value, int significantDigits, std::string_view style) {
    // These have no digits for Decimal to take apart, so the style is ignored.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return Decimal(value, significantDigits).Write(ParseStyle(style));
}

/// Cuts `text` at the first `separator` and returns what followed it.
std::optional<std::string_view> CutOff(std::string_view& text, char separator) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    // The shortened view goes into `text`, while the old one is returned to have its tail taken.
    // Without a separator `text` stays whole.
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

/// `inside` is what stands between the braces.
std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
    // The style is cut off first, as it may hold commas: "0,8:#,##0" gives style "#,##0", then
    // width 8, then index 0.
    const std::string_view style = CutOff(inside, ':').value_or("");
    const std::optional<int> width = ParseSmallInteger(CutOff(inside, ',').value_or("0"));
    const std::optional<int> index = ParseSmallInteger(inside);
    if (!width || !index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;

    std::string text = arguments[*index].ToString(style);
    // Counts code points by passing over UTF-8 continuation bytes, so é is one character though it
    // takes two bytes.
    const auto characters = std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
    // A positive width pads on the left and a negative one on the right: 42 becomes "   42" for 5
    // and "42   " for -5. Longer text is not cut.
    if (std::abs(*width) > characters) text.insert(*width < 0 ? text.size() : 0, std::abs(*width) - characters, ' ');
    return text;
}

}  // namespace

std::string FormatArgument::ToString(std::string_view style) const {
    if (const auto* text = std::get_if<std::string_view>(&m_value)) return std::string(*text);
    if (const auto* integer = std::get_if<int64_t>(&m_value)) return Decimal(*integer).Write(ParseStyle(style));
    // Seven digits for a float and fifteen for a double hide the binary remainder: 0.1f is 0.1,
    // not 0.100000001490116.
    if (const auto* single = std::get_if<float>(&m_value)) return WriteReal(*single, 7, style);
    return WriteReal(std::get<double>(m_value), 15, style);
}

std::string FormatNumber(FormatArgument number, std::string_view style) { return number.ToString(style); }

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    while (!format.empty()) {
        // The next brace of either kind must be a closing one. In "{{0}}" it is another opening
        // one, so the pairs are written as single braces: "{0}".
        const size_t closing = format.front() == '{' ? format.find_first_of("{}", 1) : std::string_view::npos;
        const bool isPlaceholder = closing != std::string_view::npos && format[closing] == '}';
        if (isPlaceholder) {
            const std::string asWritten(format.substr(0, closing + 1));
            // What is filled in is not scanned again, so braces in an argument stay as they are.
            text += FillPlaceholder(format.substr(1, closing - 1), arguments).value_or(asWritten);
            format.remove_prefix(asWritten.size());
        } else {
            text += format.front();
            format.remove_prefix(format.starts_with("{{") || format.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // Goes on behind each match and never searches `to`, so replacing "a" by "aa" ends. An empty
    // `from` would match forever, so it leaves the text unchanged.
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace engine
