// The views through the portals: a sun over three ranges of hills, in each destination's colours.
#include <string>

#include "artgen/images/canvas.h"
#include "artgen/recipe/noise.h"
#include "artgen/recipe/recipe.h"

using namespace artgen;

namespace {

// `horizon` serves twice, as the foot of the sky and as the haze that far hills fade into, so a
// change to it shifts both.
struct Vista {
    const char* name;
    std::uint32_t zenith;
    std::uint32_t horizon;
    std::uint32_t land;
};

constexpr Vista kVistas[] = {
    {"garden", 0x6fa3d8, 0xffe0b8, 0x4d7a45}, {"grove", 0x58b0a8, 0xeaf5c0, 0x2c6b3a},
    {"dusk", 0x5a3a8c, 0xffa860, 0x5c2440},   {"snow", 0x7fb0e0, 0xfff0f0, 0x5a78a0},
    {"night", 0x1c2260, 0xc078c8, 0x1e1a48},  {"autumn", 0x78a0c0, 0xffd890, 0x9a4a20},
    {"lake", 0x3878c0, 0xc8f0f0, 0x1c5a70},   {"ember", 0x481820, 0xff7838, 0x301418},
    {"gold", 0xc89050, 0xfff2c0, 0x7a6028},
};

}  // namespace

RECIPE(Vistas) {
    // Carried from vista to vista, so that nine vistas of three ranges take 27 different slices of
    // the noise; a reset in the loop would repeat the same hills.
    float seed = 0;
    for (const Vista& vista : kVistas) {
        const Vec3 horizon = Hex(vista.horizon).colour;
        Canvas canvas(256);
        canvas.Paint([&](Vec2 p) { return Ink{Mix(horizon, Hex(vista.zenith).colour, Ramp(-0.1f, 0.9f, p.y))}; });
        canvas.Fill(Circle(0.42f, {0, 0.12f}), Hex(0xfff6dc, 0.45f), 0.2f);
        // Far to near, because a later fill covers an earlier one. Nearness lowers the mean crest,
        // from y = -0.01 at 0.4 to -0.4 at 1.
        for (const float nearness : {0.4f, 0.7f, 1.0f}) {
            seed += 7.3f;
            const Figure hills(
                [=](Vec2 p) { return p.y - (0.25f - 0.65f * nearness) - 0.22f * Noise({p.x * 2.4f, seed, 0}); });
            canvas.Fill(hills, Ink{Mix(horizon, Hex(vista.land).colour, nearness)});
        }
        canvas.Save(std::string("textures/vista_") + vista.name);
    }
}
