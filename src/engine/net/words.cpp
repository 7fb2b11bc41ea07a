/*
 * Turns floats, vectors, rotations and text into 32-bit words and back, and works out when tick
 * timers run out. Vector and rotation components pass through Quantise on the way out and
 * Dequantise on the way in, while a plain float keeps its bits. Text goes from UTF-8 to one word a
 * character and back, with U+FFFD in place of whatever is not a character. The codecs index their
 * spans unchecked, so a caller must pass at least kWords words.
 */
#include "engine/net/words.h"

#include <cmath>
#include <limits>

namespace engine::net {

std::int32_t Quantise(float value) {
    if (!std::isfinite(value)) return 0;
    // In single precision, as the peers do: 0.0015 comes to 1.4999999, and so to 1.
    const float scaled = value * 999.99994f;
    const float rounded = value >= 0 ? scaled + 0.5f : scaled - 0.5f;
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact in a float
    // Tested before the cast, because converting an out-of-range float to an integer is undefined.
    // The largest 32-bit integer has no float of its own, hence the comparison with 2^31. A
    // product that overflowed to infinity ends here too.
    if (rounded >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

TickTimer TickTimer::FromSeconds(Tick now, int tickRate, float seconds) {
    if (tickRate <= 0) return None();
    if (!(seconds > 0)) return FromTicks(now, 0);
    // A tenth of a second at 30 ticks is 3 ticks, not 4: the float's own error is not a tick.
    const double ticks = std::ceil(static_cast<double>(seconds) * tickRate - 1e-4);
    // Summed as a double, so that a far target cannot wrap before it is compared with the largest
    // Tick. Infinite seconds saturate there too.
    const double target = static_cast<double>(now) + ticks;
    if (target >= std::numeric_limits<Tick>::max()) return {std::numeric_limits<Tick>::max()};
    return {static_cast<Tick>(target)};
}

float TickTimer::RemainingTime(Tick now, int tickRate) const {
    if (tickRate <= 0) return 0;
    return static_cast<float>(RemainingTicks(now)) / static_cast<float>(tickRate);
}

float WordCodec<float>::Read(std::span<const Word> in) {
    const float value = std::bit_cast<float>(in[0]);
    // Write stores the bits as they are, so NaN and infinity have to be caught on this side.
    return std::isfinite(value) ? value : 0.0f;
}

void WordCodec<Vec3>::Write(std::span<Word> out, Vec3 value) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<Word>(Quantise(value[i]));
}

Vec3 WordCodec<Vec3>::Read(std::span<const Word> in) {
    return {Dequantise(static_cast<std::int32_t>(in[0])), Dequantise(static_cast<std::int32_t>(in[1])),
            Dequantise(static_cast<std::int32_t>(in[2]))};
}

void WordCodec<Vec2>::Write(std::span<Word> out, Vec2 value) {
    for (int i = 0; i < 2; ++i) out[i] = static_cast<Word>(Quantise(value[i]));
}

Vec2 WordCodec<Vec2>::Read(std::span<const Word> in) {
    return {Dequantise(static_cast<std::int32_t>(in[0])), Dequantise(static_cast<std::int32_t>(in[1]))};
}

void WordCodec<Quat>::Write(std::span<Word> out, Quat value) {
    out[0] = static_cast<Word>(Quantise(value.x));
    out[1] = static_cast<Word>(Quantise(value.y));
    out[2] = static_cast<Word>(Quantise(value.z));
    out[3] = static_cast<Word>(Quantise(value.w));
}

Quat WordCodec<Quat>::Read(std::span<const Word> in) {
    const auto at = [&](int i) { return Dequantise(static_cast<std::int32_t>(in[i])); };
    // The words hold x, y, z, w, but the constructor takes w first. Rounding each component by
    // itself leaves the length slightly off 1: 0.7071 comes back as 0.707, and two of those make
    // 0.99985.
    return Normalized(Quat(at(3), at(0), at(1), at(2)));
}

namespace detail {
namespace {

constexpr char32_t kReplacement = 0xfffd;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xc0) == 0x80; }

/// Reads one character at `at`, moving past it. An invalid sequence is one replacement character, and covers the
/// longest start of a valid one, at least a byte.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    std::uint8_t low = 0x80, high = 0xbf;  // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1, value = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2, value = lead & 0x0f;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        extra = 3, value = lead & 0x07;
        if (lead == 0xf0) low = 0x90;   // overlong
        if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
    } else {
        // Stray continuation bytes, C0, C1 and F5 upwards cannot start a character. `at` is
        // already past the byte, so the caller's loop still advances.
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size()) return kReplacement;
        const std::uint8_t next = byte(at);
        // A byte that does not fit is left unread and becomes the next call's lead: E2 41 gives
        // U+FFFD and then "A".
        if (i == 0 ? next < low || next > high : !IsContinuation(next)) return kReplacement;
        // For E2 82 AC the value runs 0x2, 0x82, 0x20AC.
        value = value << 6 | (next & 0x3f);
        ++at;
    }
    return value;
}

void EncodeOne(char32_t c, std::string& out) {
    // A word can hold any number, so this comes before the branches, which have no form for more
    // than four bytes.
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

}  // namespace

// Leaves the words past `length` as they were. NetworkString::Assign clears them first, and its
// comparison of whole arrays relies on that.
void AssignUtf32(std::string_view utf8, std::span<Word> characters, Word& length) {
    std::size_t at = 0;
    std::size_t count = 0;
    while (at < utf8.size() && count < characters.size()) characters[count++] = DecodeOne(utf8, at);
    length = static_cast<Word>(count);
}

std::string Utf8FromUtf32(std::span<const Word> characters, Word length) {
    std::string out;
    const std::size_t count = std::min<std::size_t>(length, characters.size());
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) EncodeOne(characters[i], out);
    return out;
}

Word HashOfUtf32(std::span<const Word> characters, int length) {
    // FNV-1a over the characters' four bytes each, low byte first, so that every peer finds the same.
    Word hash = 2166136261u;
    // A length of 0 or less hashes no characters and gives the starting value.
    const std::size_t count = std::min<std::size_t>(length > 0 ? length : 0, characters.size());
    for (std::size_t i = 0; i < count; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= characters[i] >> shift & 0xff;
            hash *= 16777619u;
        }
    }
    return hash;
}

}  // namespace detail

}  // namespace engine::net
