// Decals, particle sprites and panel backgrounds, white unless they say otherwise.
#include <string>

#include "artgen/images/canvas.h"
#include "artgen/recipe/noise.h"
#include "artgen/recipe/recipe.h"

using namespace artgen;

namespace {

/// A pool of juice with arms that end in drops.
Figure Pool(std::uint32_t seed) {
    Random random(seed);
    Figure pool = Circle(0.3f);
    constexpr int kArms = 11;
    for (int i = 0; i < kArms; ++i) {
        // The arms are 360 / 11, about 33 degrees, apart, and each strays by at most 0.35 of that,
        // so neighbours stay at least 0.3 of a step, about 10 degrees, apart.
        const float angle = 360 * (i + random.Spread(0.35f)) / kArms, reach = random.Range(0.4f, 0.74f);
        const Figure arm = Melt(Stroke({{}, Polar(angle, reach)}, 0.03f),
                                Circle(random.Range(0.03f, 0.07f), Polar(angle, reach)), 0.07f);
        // The loose drop lies beyond the arm's end. At most it reaches 0.74 + 0.18 + 0.04 = 0.96,
        // inside the canvas.
        pool = Melt(std::move(pool), arm, 0.13f) +
               Circle(random.Range(0.012f, 0.04f), Polar(angle + random.Spread(14), reach + 0.18f));
    }
    return pool;
}

/// Drops scattered over an oval, the largest in its middle.
Figure Spray(Vec2 radii, float largest) {
    Random random(9);
    Figure spray = Circle(largest);
    for (int i = 1; i < 24; ++i) {
        // Steps of the golden angle, with a radius that grows as a square root, cover the unit
        // disc evenly and without rows; the radii then stretch it to an oval.
        const Vec2 at = Polar(137.5f * i + random.Spread(20), std::sqrt(i / 24.0f));
        // The length stays below 1, so the last factor stays above 0.15 and no drop vanishes.
        const float size = largest * random.Range(0.4f, 1) * (1.15f - Length(at));
        spray = Melt(std::move(spray), Circle(size, {at.x * radii.x, at.y * radii.y}), 0.07f);
    }
    return spray;
}

/// Slightly darker at the rim, where juice gathers.
void SaveSplat(const std::string& name, const Figure& splat) {
    const auto juice = [&](Vec2 p) {
        const float distance = splat.Distance(p);
        // The shade is 0.8 at the rim and, from 0.06 inwards, varies between 0.9 and 1 with the
        // noise.
        const float shade = Mix(0.8f, 0.95f + 0.05f * Noise({p.x * 6, p.y * 6, 0}), Ramp(0, -0.06f, distance));
        // The edge fades over 0.012 units, about 1.5 of the 256 pixels.
        return Ink{{shade, shade, shade}, Ramp(0.006f, -0.006f, distance)};
    };
    Canvas(256).Paint(juice).Save("textures/splat_" + name);
}

void SaveMask(const std::string& name, const std::function<float(Vec2)>& opacity) {
    Canvas().Paint([&](Vec2 p) { return Ink{.opacity = std::clamp(opacity(p), 0.0f, 1.0f)}; }).Save("textures/" + name);
}

void SaveFigure(const std::string& name, const Figure& figure) { Canvas().Fill(figure).Save("textures/" + name); }

}  // namespace

RECIPE(Splats) {
    for (int i = 1; i <= 4; ++i) SaveSplat(std::to_string(i), Pool(i));
    SaveSplat("long", Melt(Spray({0.9f, 0.26f}, 0.17f), Lens(0.8f, 0.07f).Turned(90), 0.05f));
    SaveSplat("drops", Spray({0.88f, 0.88f}, 0.14f));
    // The shorter ring is turned by about half of 360 / 7, so its drops fall between the longer
    // ones.
    SaveFigure("splash", Lens(0.36f, 0.07f).Moved({0, 0.6f}).Around(7) +
                             Lens(0.22f, 0.05f).Moved({0, 0.48f}).Around(7).Turned(26));
}

RECIPE(Particles) {
    SaveMask("soft_dot", [](Vec2 p) { return std::pow(Ramp(1, 0, Length(p)), 1.5f); });
    // The cube makes the inner side fade slowly, while the outer side ends sharply between 0.9 and
    // 0.98.
    SaveMask("ring",
             [](Vec2 p) { return Ramp(0.98f, 0.9f, Length(p)) * std::pow(Ramp(0.5f, 0.92f, Length(p)), 3.0f); });
    SaveMask("spark", [](Vec2 p) {
        // The square roots give a star with four hollow sides, reaching about 1.04 along the axes
        // but only 0.26 in X and Y on the diagonals. The sum is 1.4 in the middle, which
        // `SaveMask` clamps.
        return Ramp(1.02f, 0.55f, std::sqrt(std::abs(p.x)) + std::sqrt(std::abs(p.y))) +
               0.4f * Ramp(0.55f, 0, Length(p));
    });
    SaveMask("smoke", [](Vec2 p) {
        const float billow = RoughNoise({p.x * 3, p.y * 3, 0});
        // The last factor is 0 from radius 1 outwards whatever the noise, so no puff is cut off at
        // the canvas edge.
        return Ramp(0.85f, 0.25f, Length(p) + 0.25f * billow) * (0.8f - 0.3f * billow) * Ramp(1, 0.85f, Length(p));
    });
    // The square of X narrows the streak to nothing at about x = 0.97.
    SaveMask("slash", [](Vec2 p) { return Ramp(0.16f, 0, std::abs(p.y) + 0.17f * p.x * p.x); });
    SaveMask("streak", [](Vec2 p) { return Ramp(1, 0, std::abs(p.y)); });
    SaveMask("rays", [](Vec2 p) {
        // The cosine makes twelve rays; the term added near the centre lifts the gaps there, so
        // that they merge into a solid core.
        return Ramp(1, 0.1f, Length(p)) *
               Ramp(-0.4f, 0.6f, std::cos(12 * std::atan2(p.y, p.x)) + 2 * Ramp(0.35f, 0, Length(p)));
    });
    SaveMask("vignette", [](Vec2 p) { return Ramp(0.45f, 1, Length(p)); });
    SaveFigure("drop", Melt(Circle(0.5f, {0, -0.35f}), Lens(0.75f, 0.24f).Moved({0, 0.15f}), 0.3f));
    SaveFigure("petal", Melt(Circle(0.52f, {0, 0.25f}), Lens(0.8f, 0.36f).Moved({0, -0.1f}), 0.2f) -
                            Lens(0.35f, 0.14f).Moved({0, 0.88f}));
    SaveFigure("leaf", Lens(0.92f, 0.3f) - Lens(0.7f, 0.02f).Moved({0, -0.2f}));
}

// The rounded ones stretch as nine slices with a border of 32 pixels.
RECIPE(Panels) {
    const Figure panel = Rectangle({0.98f, 0.98f}, 0.4f);
    SaveFigure("panel", panel);
    SaveFigure("panel_outline", panel - panel.Grown(-0.09f));
    SaveFigure("circle", Circle(0.98f));
    SaveFigure("circle_outline", Circle(0.88f).Outlined(0.2f));
    Canvas()
        .Fill(panel, Hex(0x9c6c44))
        .Fill(panel.Grown(-0.04f).Outlined(0.04f), Hex(0xcda470))
        .Fill(panel.Grown(-0.15f), Hex(0x3c281c))
        .Fill(panel.Grown(-0.22f), Hex(0x5e3f2c), 0.04f)
        .Save("textures/panel_wood");
}
