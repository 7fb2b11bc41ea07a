// Ground, stone, water and the horizon. Surfaces to walk on lie at y = 0.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

// Samples only x and z, so height never changes the colour and a slope carries the same patches as
// flat ground.
Colour Meadow(Vec3 p) {
    const Colour grass = Mix(kMoss, kGrass, 0.7f + 0.7f * RoughNoise({p.x * 0.13f, 0, p.z * 0.13f}));
    return Mix(grass, kStraw, 0.3f * Ramp(0.1f, 0.7f, Noise({p.x * 0.07f, 0, p.z * 0.07f}, 5)));
}

auto Patchy(Colour dark, Colour light) {
    // Captures by value, since the returned function outlives the two parameters.
    return [=](Vec3 p) { return Mix(dark, light, 0.6f + 0.8f * RoughNoise(p * 0.13f)); };
}

/// Level rings, the outermost first, so that the surface faces up.
Mesh Rings(const std::vector<float>& radii, int sides) {
    Outline profile;
    for (const float radius : radii) profile.push_back({radius, 0});
    return Lathe(profile, sides);
}

Mesh Mountain(float radius, float height, std::uint32_t seed) {
    Outline profile;
    // Runs from the foot at radius 1 to the summit at radius 0. The power above 1 makes the flanks
    // steepen upwards: halfway in, the height is only about 0.37. The foot starts at -0.08, so a
    // mountain 105 high reaches 8.4 below its origin before roughening.
    for (int i = 0; i <= 6; ++i) profile.push_back({1 - i / 6.0f, std::pow(i / 6.0f, 1.25f) * 1.08f - 0.08f});
    return Lathe(profile, 11)
        .Roughen(0.075f, 0.22f, seed)
        .Scale({radius, height, radius})
        .PaintFaces([&](Vec3 p, Vec3) {
            // Painted after scaling, so the levels are in final units and a low mountain stays
            // under the snow line at 66. The noise makes that line uneven.
            const float level = p.y + 9 * Noise(p * 0.06f, seed);
            return level > 66 ? Rgb(0xf4eef0) : Mix(Rgb(0x587868), Rgb(0x8a8ca4), Ramp(8, 42, level));
        })
        .Mottle(0.05f);
}

/// A paved ring cut into separate flags.
Mesh Flagstones(float inner, float outer, int count, Colour colour) {
    // Seeded by the count, so rings with equally many flags repeat the same series of shades.
    Random random(count);
    // The joint is trimmed from both ends of a flag, measured along the outer edge; dividing by
    // Radians(1) turns radians into degrees. With 24 flags and an outer radius of 3, each spans 15
    // - 0.69 = 14.31 degrees.
    const float gap = 0.018f, degrees = 360.0f / count - 2 * gap / outer / Radians(1);
    Mesh ring;
    for (int i = 0; i < count; ++i) {
        // Listed from outer to inner, as in `Rings`, to face up. Both edges are trimmed too, so
        // two adjoining rings leave a joint of 0.036.
        ring.Add(Lathe({{outer - gap, 0}, {inner + gap, 0}}, 2, degrees)
                     .Paint(colour * random.Range(0.85f, 1.08f))
                     .Turn({0, 360.0f * i / count, 0}));
    }
    return ring;
}

Mesh SteppingStone(float radius, std::uint32_t seed) {
    return Lathe({{1.08f, -0.03f}, {0.92f, 0.03f}, {0, 0.035f}}, 7)
        .Warp([&](Vec3 p) {
            // The noise is read on the unit shape and the radius multiplied in afterwards, so size
            // does not alter the outline that a seed gives. Height is left out, which keeps small
            // and large stones equally thick.
            const float reach = radius * (1 + 0.2f * Noise({p.x * 1.3f, 0, p.z * 1.3f}, seed));
            return Vec3{p.x * reach, p.y, p.z * reach};
        })
        .Gradient(kDarkStone, Mix(kStone, kSand, Random(seed).Range(0, 0.6f)))
        .Turn({0, 47.0f * seed, 0});
}

}  // namespace

RECIPE(Ground) {
    std::vector<float> radii{170, 140, 115, 96, 82, 70, 60, 52};
    // Rings lie 3 apart out to 45 and ever wider beyond, which spends the detail near the centre.
    // The final 0 closes the middle.
    for (int radius = 45; radius >= 0; radius -= 3) radii.push_back(radius);
    // The hills rise between 45 and 95 from the centre, leaving the inner area at y = 0 to walk
    // on.
    const auto hills = [](Vec3 p) { return p + Vec3{0, Ramp(45, 95, Length(p)) * (6 + 8 * Noise(p * 0.035f)), 0}; };
    Mesh ground = Rings(radii, 48).Warp(hills).Smooth();
    SaveMesh("ground", ground.Paint(Meadow));
    // The seasons share one shape; each call paints over the colours of the one before.
    SaveMesh("ground_autumn", ground.Paint(Patchy(Rgb(0x96803f), Rgb(0xc4a45c))));
    SaveMesh("ground_snow", ground.Paint(Patchy(Rgb(0xc4d0e4), Rgb(0xf4f2f4))));
    SaveMesh("ground_ash", ground.Paint(Patchy(Rgb(0x484048), Rgb(0x786460))));

    // The noise fades out towards y = 0, so the rim stays at radius 10 and meets the grass top,
    // which has the same 20 sides. A displaced rim would open gaps there.
    const Mesh cliff = Lathe({{0, -11}, {3, -8.5f}, {6.5f, -5}, {9, -2.2f}, {9.6f, -0.6f}, {10.1f, -0.4f}, {10, 0}}, 20)
                           .Warp([](Vec3 p) { return p * (1 + 0.16f * Noise(p * 0.5f) * Ramp(0, -2, p.y)); })
                           .PaintFaces([](Vec3 p, Vec3) {
                               return p.y > -0.45f ? kMoss : Mix(kDarkStone, Mix(kStone, kWood, 0.4f), 1 + p.y / 8);
                           });
    // Doubling the position halves the size of the meadow's patches to suit the small island.
    SaveMesh("island",
             Mesh(cliff).Mottle(0.1f).Add(Rings({10, 8, 6, 4, 2, 0}, 20).Paint([](Vec3 p) { return Meadow(p * 2); })));
    SaveMesh("hill",
             Geode(2).Roughen(0.1f, 0.6f, 2).Scale({8, 3.5f, 8}).Move({0, -0.8f, 0}).Paint(Meadow).Mottle(0.04f));
}

RECIPE(Horizon) {
    Random random(11);
    Mesh range;
    for (int i = 0; i < 26; ++i) {
        const bool isFar = i % 2 == 0;
        // Even numbers form the far, tall row and odd ones the near, low row, so far peaks show
        // between near ones. Each mountain is moved out first and then turned about the origin;
        // the other order would push them all the same way.
        range.Add(Mountain(random.Range(60, 80), isFar ? random.Range(75, 120) : random.Range(35, 60), i)
                      .Move({0, 0, isFar ? 270.0f : 205.0f})
                      .Turn({0, 360.0f * i / 26 + random.Spread(4), 0}));
    }
    SaveMesh("mountain_ring", range);
    SaveMesh("mountain", Mountain(80, 105, 3));

    Mesh cloud;
    for (int i = -2; i <= 2; ++i) {
        // Puffs shrink from the middle outwards: 6.5 at the centre and 3.5 at both ends, before
        // the random part.
        const float size = 6.5f - 1.5f * std::abs(i) + random.Spread(0.8f);
        cloud.Add(Geode(1).Scale({size * 1.3f, size * 0.8f, size}).Move({i * 5.5f, size * 0.25f, random.Spread(2)}));
    }
    // For a negative y the larger value is a fifth of it, so -2 becomes -0.4 while the upper half
    // is unchanged. This flattens the underside.
    SaveMesh("cloud", cloud.Warp([](Vec3 p) { return Vec3{p.x, std::max(p.y, p.y * 0.2f), p.z}; })
                          .Gradient(Rgb(0xf4d4c8), kWhite)
                          .Smooth()
                          .LightFromAbove(0.6f));
}

RECIPE(Platforms) {
    // The top of the base lies 0.012 below the flags, so it shows as dark joints between them.
    Mesh stone = Lathe({{3.35f, -0.4f}, {3.35f, -0.2f}, {3.05f, -0.2f}, {3, -0.012f}, {0, -0.012f}}, 48)
                     .Gradient(kStone * 0.8f, kDarkStone * 0.8f);
    stone.Add(Flagstones(2.6f, 3, 24, kDarkStone * 1.3f))
        .Add(Flagstones(1.75f, 2.6f, 16, kStone))
        .Add(Flagstones(0.95f, 1.75f, 12, kStone));
    stone.Add(Flagstones(0.8f, 0.95f, 12, kLacquer)).Add(Disc(0.78f, 24).Paint(kSand));
    SaveMesh(
        "platform_stone",
        stone.Add(
            Polygon(Oval({0.15f, 0.25f}, 10)).Turn({90, 0, 0}).Paint(kLacquer).Move({0, 0.004f, 0.36f}).Around(5)));

    // One side with a single corner post. Four copies round the centre complete the frame without
    // doubling a post.
    const Mesh edge = Block({6.1f, 0.22f, 0.2f}, {0, -0.21f, 2.95f}, kDarkWood)
                          .Add(Block({0.26f, 1.2f, 0.26f}, {2.95f, -1, 2.95f}, kLacquer));
    SaveMesh(
        "platform_wood",
        Planks({5.8f, 5.8f, 0.1f}, 24, kPaleWood).Turn({90, 90, 0}).Move({0, -0.05f, 0}).Add(Mesh(edge).Around(4)));

    Outline furrows;
    // Points alternate between ridge and trough every 0.125. The count is even, so the centre at
    // radius 0 ends on a ridge.
    for (int i = 0; i <= 24; ++i) furrows.push_back({3 - i / 8.0f, i % 2 == 0 ? 0 : -0.025f});
    Mesh sand =
        Lathe(furrows, 28).Gradient(kSand * 0.8f, kSand).Add(Lathe({{3.3f, -0.4f}, {3, 0}}, 28).Paint(kDarkStone));
    // The 28 kerb stones match the 28 sides of the sand. At radius 3.08 each has about 0.69 of the
    // circumference, which leaves a narrow joint beside its 0.66 width.
    SaveMesh(
        "platform_sand",
        sand.Add(
            RoundedBox({0.66f, 0.2f, 0.24f}, 0.05f).Paint(kStone).Move({0, -0.04f, 3.08f}).Around(28).Mottle(0.08f)));

    // The slabs are spaced by their own width and so touch; three span 3.12, slightly more than
    // the block below.
    SaveMesh("ledge",
             Block({3, 0.9f, 3}, {}, kDarkStone)
                 .Add(Block({1.04f, 0.12f, 1.04f}, {0, 0.88f, 0}, kStone).Row(3, {1.04f, 0, 0}).Row(3, {0, 0, 1.04f}))
                 .Mottle(0.05f));
    Mesh steps;
    // Each block is 0.34 deep but set only 0.32 further on, so neighbours overlap and no gap
    // shows.
    for (int i = 0; i < 5; ++i)
        steps.Add(Block({2, 0.2f * (i + 1), 0.34f}, {0, 0, 0.16f + 0.32f * i}, kStone * (1 - 0.08f * (i % 2))));
    SaveMesh("steps", steps.Occlude());
}

RECIPE(Paths) {
    Mesh path;
    // Stones alternate sides every 0.4 from z = -1.8 to 1.8, and their radii cycle through 0.3,
    // 0.325 and 0.35.
    for (int i = 0; i < 10; ++i)
        path.Add(
            SteppingStone(0.3f + 0.025f * (i % 3), i + 1).Move({i % 2 == 0 ? -0.31f : 0.31f, 0, -1.8f + 0.4f * i}));
    SaveMesh("path", path);
    SaveMesh("stepping_stone", SteppingStone(0.4f, 2));
}

RECIPE(Rocks) {
    SaveMesh("rock_small", Boulder({0.3f, 0.2f, 0.25f}, 1));
    SaveMesh("rock_medium",
             Boulder({0.8f, 0.6f, 0.65f}, 2).Add(Boulder({0.35f, 0.25f, 0.3f}, 5).Move({0.8f, 0, -0.3f})).Occlude());
    // Occlusion comes after the boulders are joined, so that it can take their contact with each
    // other into account.
    SaveMesh("rock_large", Boulder({1.7f, 1.9f, 1.4f}, 6)
                               .Add(Boulder({1.2f, 1, 1.1f}, 7).Move({-1.5f, 0, -0.4f}))
                               .Add(Boulder({0.7f, 0.5f, 0.7f}, 8).Move({1.3f, 0, -0.9f}))
                               .Occlude());
    SaveMesh("rock_spire", Boulder({2.4f, 7, 2.2f}, 12)
                               .Add(Boulder({2, 4, 1.9f}, 13).Move({2.3f, 0, -0.6f}))
                               .Add(Boulder({1.8f, 2, 1.8f}, 14).Move({-2, 0, -1}))
                               .Occlude());
}

RECIPE(Pond) {
    const auto shore = [](Vec3 p) {
        // The noise depends on the bearing alone, so everything on one bearing stretches alike.
        // Water, bank and stones must all pass through this function to keep fitting together.
        const float reach = 1 + 0.14f * Noise(Normalised({p.x, 0, p.z}) * 1.2f, 3);
        return Vec3{p.x * reach, p.y, p.z * reach * 0.75f};
    };
    SaveMesh("pond_water", Rings({4, 3.2f, 2, 0}, 24)
                               .Paint([](Vec3 p) {
                                   return Mix(kWater * 0.55f, Mix(kWater, kSand, 0.25f), Ramp(1.5f, 4.2f, Length(p)));
                               })
                               .Move({0, 0.04f, 0})
                               .Warp(shore));
    // At radius 4 the bank's inner slope is about 0.06 high, above the water at 0.04, so the edge
    // of the water is hidden inside the bank.
    Mesh bank = Lathe({{4.7f, -0.02f}, {4.2f, 0.12f}, {3.8f, 0}}, 24)
                    .Paint([](Vec3 p) { return Mix(kSand, kMoss, Ramp(4, 4.6f, Length(p))); })
                    .Warp(shore);
    Random random(5);
    for (int i = 0; i < 15; ++i) {
        const float size = random.Range(0.25f, 0.55f);
        // Only the position goes through `shore`; the boulder keeps its shape. Fifteen steps of 24
        // degrees close the circle.
        bank.Add(Boulder({size, size * 0.55f, size * 0.85f}, i)
                     .Move(shore(Turned({0, 0, 4.1f}, {0, 24.0f * i + random.Spread(9), 0}))));
    }
    SaveMesh("pond_bank", bank);
}
