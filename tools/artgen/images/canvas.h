#pragma once

#include <cstdint>
#include <string_view>

#include "artgen/images/figure.h"

namespace artgen {

/// An sRGB colour and its opacity, each in [0, 1].
struct Ink {
    Vec3 colour{1, 1, 1};
    float opacity = 1;
};

/// From 0xRRGGBB.
constexpr Ink Hex(std::uint32_t rgb, float opacity = 1) {
    return {{(rgb >> 16) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f}, opacity};
}

/// A picture that starts transparent and is painted back to front. It spans [-1, 1] both ways, with +Y up.
class Canvas {
public:
    explicit Canvas(int size = 128);

    /// Anti-aliased; `softness` widens the edge into a blur.
    Canvas& Fill(const Figure& figure, Ink ink = {}, float softness = 0);
    Canvas& Paint(const std::function<Ink(Vec2)>& function);

    /// Rows from the top, four bytes a pixel, not premultiplied.
    std::vector<std::uint8_t> Pixels() const;
    /// Writes "NAME.png"; the name includes the folder.
    void Save(std::string_view name) const;

private:
    int m_size;
    std::vector<Ink> m_pixels;
};

}  // namespace artgen
