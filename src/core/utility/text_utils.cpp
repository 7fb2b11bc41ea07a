/*
 * Builds short texts such as random codes and ordinals, and shortens UTF-8 text without splitting
 * a character.
 */
#include "core/utility/text_utils.h"

#include <algorithm>

#include "core/prelude.h"
#include "engine/math/random.h"

namespace orvex {
namespace {

/// The first `count` characters, never ending inside one.
std::string_view Prefix(std::string_view text, int count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10, so any other byte begins a character.
        const bool startsCharacter = (text[i] & 0xc0) != 0x80;
        // `count` drops only at the start of a character. A count of zero or less gives an empty
        // prefix.
        if (startsCharacter && count-- <= 0) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::string Utils::RandomString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Chars[RandomIndex(Chars.size())];
    return text;
}

std::string Utils::AddOrdinal(int num) {
    const std::string number = std::to_string(num);
    if (num <= 0) return number;
    // A tens digit of 1 overrides the last digit: 112 gives "112th", not "112nd".
    if (num % 100 / 10 == 1) return number + "th";
    switch (num % 10) {
        case 1: return number + "st";
        case 2: return number + "nd";
        case 3: return number + "rd";
        default: return number + "th";
    }
}

std::filesystem::path Utils::PackageDir() { return std::filesystem::absolute("Packages/com.quorbel.stdlib.pipeline"); }

std::string Extensions::Truncate(std::string_view value, int maxChars) {
    constexpr int kDots = 3;
    const std::string_view fitting = Prefix(value, maxChars);
    // Text that fits is returned whole, and a limit below three leaves no room for the dots.
    // "abcdef" held to 5 becomes "ab...".
    if (fitting.size() == value.size() || maxChars < kDots) return std::string(fitting);
    return std::string(Prefix(value, maxChars - kDots)) + "...";
}

}  // namespace orvex
