/*
 * Builds painted garden pieces by chaining mesh operations on the basic solids. Parts are painted
 * before they are added to a piece, because Paint recolours a whole mesh. A roof is four bent
 * slopes under a ridge beam, and a lantern is a stack of bands with its fittings added.
 */
#include "artgen/shapes/joinery.h"

#include "artgen/recipe/noise.h"

namespace artgen {
namespace {

/// The -Z slope of a roof. `ridge` and `eaves` are half lengths along X.
Mesh RoofSlope(float ridge, float eaves, float ridgeDepth, float eavesDepth, float height, Colour tiles) {
    // The count is even, so the underside can use exactly half as many columns. Eaves of 3 and a
    // height of 1.5 give 2 * 8 = 16.
    const int columns = 2 * std::clamp(static_cast<int>(eaves / height * 4), 2, 10);
    const auto surface = [=](float u, float v) {
        const float across = 2 * u - 1, lift = 0.22f * std::pow(std::abs(across), 3.0f) * (1 - v) * (1 - v);
        return Vec3{across * Mix(eaves, ridge, v), height * (0.35f * v + 0.65f * v * v + lift),
                    -Mix(eavesDepth, ridgeDepth, v)};
    };
    Mesh slope;
    for (int c = 0; c < columns; ++c) {
        const auto course = [&](float u, float v) { return surface((c + u) / columns, v); };
        slope.Add(Sheet(1, 3, course).Paint(tiles * (c % 2 == 0 ? 1 : 0.8f)));
    }
    const Vec3 thickness{0, height * 0.07f, 0};
    slope.Add(
        Sheet(columns, 1, [&](float u, float v) { return surface(u, 0) - thickness * (1 - v); }).Paint(kCream * 0.8f));
    slope.Add(Sheet(columns / 2, 3, surface).Flip().Move(thickness * -1).Paint(kWood));
    // Only the hip at u = 1 gets a beam; the neighbouring slope brings the one at u = 0.
    return slope.Add(Sweep({surface(1, 1), surface(1, 0.67f), surface(1, 0.33f), surface(1, 0)}, {height * 0.05f}, 4)
                         .Paint(tiles * 0.6f));
}

}  // namespace

Mesh Block(Vec3 size, Vec3 base, Colour colour) {
    const float chamfer = std::min(0.03f, 0.14f * std::min({size.x, size.y, size.z}));
    return RoundedBox(size, chamfer).Paint(colour).Move(base + Vec3{0, size.y / 2, 0});
}

Mesh Planks(Vec3 size, int count, Colour colour) {
    Random random(count);
    Mesh planks;
    const float width = size.x / count;
    for (int i = 0; i < count; ++i) {
        planks.Add(Box({width, size.y, size.z})
                       .Paint(colour * (random.Range(0.9f, 1.05f) - 0.1f * (i % 2)))
                       .Move({(i + 0.5f) * width - size.x / 2, 0, 0}));
    }
    return planks;
}

Mesh Roof(Vec2 size, float height, Colour tiles) {
    // A 6 by 4 roof has a half ridge of 1, while a square or deeper one comes to a point.
    const float ridge = std::max(size.x - size.y, 0.0f) / 2;
    Mesh roof = RoofSlope(ridge, size.x / 2, 0, size.y / 2, height, tiles);
    roof.Add(RoofSlope(0, size.y / 2, ridge, size.x / 2, height, tiles).Turn({0, 90, 0})).Around(2);
    return roof.Add(
        Block({2 * ridge + height * 0.2f, height * 0.14f, height * 0.16f}, {0, height * 0.95f, 0}, tiles * 0.6f));
}

// Roughening comes before painting, which depends on the displaced faces. Colours are worked out
// on the unit ball, so the pattern stretches with the radii.
Mesh Boulder(Vec3 radii, std::uint32_t seed) {
    return Geode(1)
        .Roughen(0.26f, 0.7f, seed)
        .PaintFaces([&](Vec3 p, Vec3 normal) {
            return normal.y + 0.4f * Noise(p * 1.5f, seed) > 0.92f ? Mix(kMoss, kGrass, 0.5f)
                                                                   : Mix(kDarkStone, kStone, p.y * 0.6f + 0.5f);
        })
        .Mottle(0.08f)
        .Move({0, 0.5f, 0})
        .Scale(radii);
}

Mesh PaperLantern(Colour paper) {
    Mesh lantern =
        Banded({{0.17f, -0.78f}, {0.29f, -0.68f}, {0.34f, -0.55f}, {0.34f, -0.43f}, {0.29f, -0.3f}, {0.17f, -0.2f}},
               {paper, Mix(paper, kGlow, 0.35f)}, 10);
    // Row puts the two rings at -0.305 and 0.305, and Move takes their undersides to -0.82 and
    // -0.21, over the ends of the paper.
    lantern.Add(Cylinder(0.18f, 0.05f, 10).Paint(kInk).Row(2, {0, 0.61f, 0}).Move({0, -0.515f, 0}));
    lantern.Add(Rod({}, {0, -0.2f, 0}, 0.012f, 4).Paint(kInk));
    return lantern.Add(Lathe({{0, -1}, {0.045f, -1}, {0.01f, -0.8f}}, 5).Paint(kGold));
}

Mesh Banded(const Outline& profile, const std::vector<Colour>& colours, int sides) {
    Mesh mesh;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // Bands are turned separately so that the colour edges stay hard; Smooth then joins their
        // shading by position. The colour list must not be empty.
        mesh.Add(Lathe({profile[i], profile[i + 1]}, sides).Paint(colours[i % colours.size()]));
    }
    return mesh.Smooth(40);
}

}  // namespace artgen
