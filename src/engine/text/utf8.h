#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Removes the first character from a text that is not empty. A malformed sequence costs one byte and reads as
/// `kReplacementCharacter`.
char32_t TakeCharacter(std::string_view& utf8);

/// Appends a character's UTF-8 to a text.
void AppendCharacter(std::string& utf8, char32_t character);

/// A text in its canonical composition (Unicode's NFC), in which a letter and the marks that make it one character
/// are that character, and marks on one letter stand in one order: two texts that read the same this way are equal.
std::u32string Composed(std::u32string_view text);

}  // namespace engine
