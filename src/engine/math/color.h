#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

/// An sRGB-encoded colour with straight alpha. Channels may exceed 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// Arithmetic works on all four channels.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color operator*(float k, Color x) { return x * k; }

constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Reads "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(std::string_view text);

/// Writes "#rrggbbaa".
std::string ToHex(Color color);

/// Each in [0, 1]; the hue wraps.
struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};
Color FromHsv(Hsv hsv, float alpha = 1);
Hsv ToHsv(Color color);

float SrgbToLinear(float encoded);
float LinearToSrgb(float linear);

/// The colour as light, for shading. Alpha is left as it is.
Vec4 ToLinear(Color color);
Color FromLinear(Vec4 linear);

}  // namespace engine
