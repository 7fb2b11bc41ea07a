/*
 * Converts colours between hex text, HSV, and encoded and linear light. The HSV and transfer
 * functions work channel by channel in floats, while the hex form goes through whole bytes and so
 * loses precision.
 */
#include "engine/math/color.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::optional<Color> ParseColor(std::string_view text) {
    const bool hasAlpha = text.size() == 9;
    // The size is tested first, so `front` is not reached with an empty text.
    if ((text.size() != 7 && !hasAlpha) || text.front() != '#') return std::nullopt;

    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so anything short of the end
    // means a malformed colour.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // "#ff8000" becomes 0xff8000ff: opaque, and laid out like the long form for the shifts below.
    if (!hasAlpha) bits = bits << 8 | 0xff;

    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string ToHex(Color color) {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Color FromHsv(Hsv hsv, float alpha) {
    // For hue 0 the sectors are 5, 3 and 1: red keeps the full value, green and blue drop by the
    // saturation.
    const auto channel = [&](float sectorOffset) {
        const float sector = Repeat(sectorOffset + hsv.hue * 6, 6);
        return hsv.value * (1 - hsv.saturation * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Hsv ToHsv(Color color) {
    const float value = std::max({color.r, color.g, color.b});
    const float chroma = value - std::min({color.r, color.g, color.b});
    // A grey has no hue, and both divisions below would be by zero.
    if (chroma <= 0 || value <= 0) return {0, 0, value};

    float sector = 4 + (color.r - color.g) / chroma;
    if (value == color.g) sector = 2 + (color.b - color.r) / chroma;
    if (value == color.r) sector = (color.g - color.b) / chroma;
    // Magenta gives sector -1, which wraps to a hue of 5/6.
    return {Repeat(sector / 6, 1), chroma / value, value};
}

float SrgbToLinear(float encoded) {
    return encoded <= 0.04045F ? encoded / 12.92F : std::pow((encoded + 0.055F) / 1.055F, 2.4F);
}

float LinearToSrgb(float linear) {
    return linear <= 0.0031308F ? linear * 12.92F : 1.055F * std::pow(linear, 1 / 2.4F) - 0.055F;
}

Vec4 ToLinear(Color color) { return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b), color.a}; }

Color FromLinear(Vec4 linear) {
    return {LinearToSrgb(linear.x), LinearToSrgb(linear.y), LinearToSrgb(linear.z), linear.w};
}

}  // namespace engine
