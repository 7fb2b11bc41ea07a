#include "engine/text/utf8.h"

#include <array>
#include <bit>

namespace engine {

char32_t TakeCharacter(std::string_view& utf8) {
    constexpr std::array<char32_t, 5> kSmallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    const std::string_view bytes = utf8;
    const auto lead = static_cast<unsigned char>(bytes.front());
    const auto length = static_cast<size_t>(std::countl_one(lead));
    utf8.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || length > bytes.size()) return kReplacementCharacter;

    char32_t character = lead & (0x7FU >> length);
    for (const char byte : bytes.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallestOfLength[length] || character > 0x10FFFF || surrogate) return kReplacementCharacter;
    utf8.remove_prefix(length - 1);
    return character;
}

}  // namespace engine
