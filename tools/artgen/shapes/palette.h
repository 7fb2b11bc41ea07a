#pragma once

#include <cstdint>

#include "artgen/recipe/vector.h"

namespace artgen {

/// Linear red, green and blue.
using Colour = Vec3;

/// A colour written the way a picker shows it, 0xRRGGBB in sRGB.
constexpr Colour Rgb(std::uint32_t hex) {
    const auto linear = [](std::uint32_t byte) {
        const float s = static_cast<float>(byte & 0xff) / 255;
        return s * (s * (s * 0.305306f + 0.682171f) + 0.012523f);
    };
    return {linear(hex >> 16), linear(hex >> 8), linear(hex)};
}

// The garden's colours. They are muted on purpose: fruit must be the most saturated thing in view.
constexpr Colour kWhite{1, 1, 1};
constexpr Colour kCream = Rgb(0xf3e6c8);
constexpr Colour kInk = Rgb(0x2c2a30);
constexpr Colour kPaleWood = Rgb(0xcda470);
constexpr Colour kWood = Rgb(0x9c6c44);
constexpr Colour kDarkWood = Rgb(0x5e3f2c);
constexpr Colour kLacquer = Rgb(0xb04a38);
constexpr Colour kIndigo = Rgb(0x3d4d78);
constexpr Colour kSlate = Rgb(0x506470);
constexpr Colour kStone = Rgb(0xa8a399);
constexpr Colour kDarkStone = Rgb(0x78777a);
constexpr Colour kSand = Rgb(0xdcc9a0);
constexpr Colour kStraw = Rgb(0xd6b86c);
constexpr Colour kGrass = Rgb(0x7f9f52);
constexpr Colour kMoss = Rgb(0x5d7f47);
constexpr Colour kPine = Rgb(0x35604a);
constexpr Colour kBamboo = Rgb(0x8fae58);
constexpr Colour kBlossom = Rgb(0xf2bcc6);
constexpr Colour kWater = Rgb(0x5c9fa8);
constexpr Colour kGlow = Rgb(0xffdf9a);
constexpr Colour kGold = Rgb(0xe8b646);
constexpr Colour kBronze = Rgb(0x9a7440);
constexpr Colour kSteel = Rgb(0xc4ced8);
constexpr Colour kIron = Rgb(0x4a4e58);

// The avatar shader replaces these pure colours with the player's choices, keeping their brightness.
constexpr Colour kChosenOutfit{1, 0, 0};
constexpr Colour kChosenTrim{0, 1, 0};
constexpr Colour kChosenSkin{0, 0, 1};
constexpr Colour kChosenWraps{1, 1, 0};
constexpr Colour kChosenIris{0, 1, 1};

}  // namespace artgen
