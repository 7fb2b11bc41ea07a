#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Formats that arrive at run time, from translations and content. None of this throws: what cannot be understood is
// shown as it was written. Formats written in code use fmt. Numbers are always in US English style.

namespace engine {

/// A number or a text to be formatted. It only views a text, so it lives within one call.
class FormatArgument {
public:
    FormatArgument(std::integral auto value) : m_value(static_cast<int64_t>(value)) {}
    FormatArgument(float value) : m_value(value) {}
    FormatArgument(double value) : m_value(value) {}
    FormatArgument(std::string_view text) : m_value(text) {}
    FormatArgument(const std::string& text) : m_value(std::string_view(text)) {}
    FormatArgument(const char* text) : m_value(std::string_view(text)) {}

    /// A text ignores `style`.
    std::string ToString(std::string_view style) const;

private:
    std::variant<int64_t, float, double, std::string_view> m_value;
};

/// Writes a number in a style. Halves round away from zero.
///
///     ""       1234.5    without trailing zeros: 7 significant digits of a float, 15 of a double
///     "F2"     1234.50   "N0" 1,235   "D5" 01235   "P0" 45% (of 0.45); F, N and P have two decimals unless told
///     "0."     1235      "00.0#" 03.5   "#,0" 1,235   "0%" 45%   "0.0 m" 3.5 m
std::string FormatNumber(FormatArgument number, std::string_view style = {});

/// Fills `{index}`, `{index:style}` and `{index,width:style}`; a negative width pads on the right. `{{` and `}}` are
/// braces. A placeholder that is malformed or has no argument stays as it is.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// `Format("{0} of {1:0.}", 3, 9.6f)` is "3 of 10".
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::initializer_list<FormatArgument> arguments{FormatArgument(args)...};
    return FormatList(format, arguments);
}

/// Replaces every occurrence of `from`, such as a named placeholder. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine
