#include "engine/text/utf8.h"

#include <algorithm>
#include <array>
#include <bit>

#include <harfbuzz/hb.h>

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

void AppendCharacter(std::string& utf8, char32_t character) {
    const auto byte = [&](char32_t bits) { utf8 += static_cast<char>(bits); };
    if (character < 0x80) return byte(character);
    if (character < 0x800) {
        byte(0xC0 | character >> 6);
    } else if (character < 0x10000) {
        byte(0xE0 | character >> 12);
        byte(0x80 | (character >> 6 & 0x3F));
    } else {
        byte(0xF0 | character >> 18);
        byte(0x80 | (character >> 12 & 0x3F));
        byte(0x80 | (character >> 6 & 0x3F));
    }
    byte(0x80 | (character & 0x3F));
}

std::u32string Composed(std::u32string_view text) {
    hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    const auto markClass = [&](char32_t character) { return hb_unicode_combining_class(unicode, character); };

    // Every character taken apart into its base and marks, as far as it goes.
    std::u32string apart;
    const auto takeApart = [&](const auto& self, char32_t character) -> void {
        hb_codepoint_t first = 0;
        hb_codepoint_t second = 0;
        if (!hb_unicode_decompose(unicode, character, &first, &second)) {
            apart += character;
            return;
        }
        self(self, first);
        if (second) self(self, second);
    };
    for (const char32_t character : text) takeApart(takeApart, character);

    // The marks after each base in the order of their classes, those of one class as they came.
    for (auto run = apart.begin(); run != apart.end();) {
        if (markClass(*run) == 0) {
            ++run;
            continue;
        }
        const auto end = std::find_if(run, apart.end(), [&](char32_t character) { return markClass(character) == 0; });
        // A few marks at most: each goes back past those of a higher class.
        for (auto mark = run + 1; mark < end; ++mark) {
            for (auto at = mark; at != run && markClass(*(at - 1)) > markClass(*at); --at) std::iter_swap(at - 1, at);
        }
        run = end;
    }

    // Each mark joined to its base where the two make one character and nothing between them stands in the way.
    std::u32string composed;
    std::size_t base = std::u32string::npos;
    int between = -1;  // The class of the last character kept after the base; -1 when there is none.
    for (const char32_t character : apart) {
        const int ownClass = static_cast<int>(markClass(character));
        hb_codepoint_t joined = 0;
        const bool blocked = between != -1 && (between == 0 || between >= ownClass);
        if (base != std::u32string::npos && !blocked &&
            hb_unicode_compose(unicode, composed[base], character, &joined)) {
            composed[base] = joined;
            continue;
        }
        if (ownClass == 0) {
            base = composed.size();
            between = -1;
        } else {
            between = ownClass;
        }
        composed += character;
    }
    return composed;
}

}  // namespace engine
