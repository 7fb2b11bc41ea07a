/*
 * Paints figures into a square of colours and turns the result into a PNG. Fill makes ink out of a
 * figure's signed distance and goes through Paint, which lays a function's ink over the pixels
 * already there. Save takes the bytes from Pixels, encodes them in memory and writes a file only
 * if that worked.
 */
#include "artgen/images/canvas.h"

#include <stdexcept>
#include <string>

#include <stb_image_write.h>

#include "artgen/recipe/recipe.h"

namespace artgen {
namespace {

/// A pixel that stays clear still takes the ink's colour, so that filtering draws no fringe round a figure.
Ink Over(Ink top, Ink below) {
    // Colours are not premultiplied, so they mix by the top ink's share of the joint opacity.
    // Half-clear ink over half-clear ink gives 0.75, of which the top holds 0.5 / 0.75, or two
    // thirds.
    const float opacity = top.opacity + below.opacity * (1 - top.opacity);
    return {opacity > 0 ? Mix(below.colour, top.colour, top.opacity / opacity) : top.colour, opacity};
}

}  // namespace

Canvas::Canvas(int size) : m_size(size), m_pixels(size * size, Ink{.opacity = 0}) {}

Canvas& Canvas::Fill(const Figure& figure, Ink ink, float softness) {
    // A pixel is 2 / m_size wide, so without softness the ramp spans 2.6 / m_size, or 1.3 pixels,
    // centred on the figure's edge. It runs from plus to minus because distances are negative
    // inside.
    const float edge = 1.3f / m_size + softness;
    return Paint([&](Vec2 p) { return Ink{ink.colour, ink.opacity * Ramp(edge, -edge, figure.Distance(p))}; });
}

Canvas& Canvas::Paint(const std::function<Ink(Vec2)>& function) {
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            Ink& pixel = m_pixels[y * m_size + x];
            // Samples the pixel's centre and flips Y, as rows run down: at size 128 the first
            // pixel is at (-0.992, 0.992).
            pixel = Over(function({(2 * x + 1.0f) / m_size - 1, 1 - (2 * y + 1.0f) / m_size}), pixel);
        }
    }
    return *this;
}

std::vector<std::uint8_t> Canvas::Pixels() const {
    std::vector<std::uint8_t> bytes;
    for (const auto& [colour, opacity] : m_pixels) {
        for (const float x : {colour.x, colour.y, colour.z, opacity})
            bytes.push_back(std::lround(Mix(0.0f, 255.0f, x)));
    }
    return bytes;
}

void Canvas::Save(std::string_view name) const {
    std::vector<std::uint8_t> file;
    // The encoder takes a plain function pointer, so the lambda cannot capture and gets the vector
    // through `target`.
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(target);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &file, m_size, m_size, 4, Pixels().data(), m_size * 4)) {
        throw std::runtime_error("cannot encode " + std::string(name));
    }
    WriteOutput(std::string(name) + ".png", file);
}

}  // namespace artgen
