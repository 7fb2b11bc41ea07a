#pragma once

#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Removes the first character from a text that is not empty. A malformed sequence costs one byte and reads as
/// `kReplacementCharacter`.
char32_t TakeCharacter(std::string_view& utf8);

}  // namespace engine
