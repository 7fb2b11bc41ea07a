// Everything that grows. The origin is where the plant meets the ground.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

Mesh Foliage(Vec3 radii, Vec3 centre, Colour shade, Colour lit, std::uint32_t seed) {
    // Roughened at unit size and scaled afterwards, so the bumps grow with the clump.
    return Geode(1).Roughen(0.2f, 0.55f, seed).Gradient(shade, lit).Mottle(0.07f).Scale(radii).Move(centre);
}

// The look of one kind of tree; `Tree` takes height and seed separately.
struct Crown {
    Colour shade, lit;
    float flatness;  ///< A clump's height over its width.
    float spread;    ///< Metres from the trunk to the lowest clumps.
};

Mesh Tree(float height, const Crown& crown, std::uint32_t seed) {
    // Takes the seed before the clumps advance it, so boughs and foliage draw on different seeds.
    Random random(seed);
    const std::vector<Vec3> trunk = Spline(
        {{0, -0.2f, 0}, {0.18f, height * 0.25f, 0.05f}, {-0.2f, height * 0.55f, -0.1f}, {0.1f, height * 0.85f, 0}}, 8);
    Mesh tree = Sweep(trunk, {0.34f, 0.19f, 0.16f, 0.12f, 0.06f}, 6).Gradient(kDarkWood, Mix(kDarkWood, kWood, 0.5f));
    const auto clump = [&](Vec3 at, float size) {
        // Every clump gets a fresh seed, or all would share one shape. A tree uses the eight seeds
        // after its own.
        tree.Add(Foliage({size, size * crown.flatness, size}, at, crown.shade, crown.lit, ++seed));
    };
    clump(trunk.back(), crown.spread * 0.72f);
    constexpr int kBoughs = 7;
    for (int i = 0; i < kBoughs; ++i) {
        // Steps of 137.5 degrees keep successive boughs from stacking above each other. Reach
        // shrinks from the full spread to 0.7 of it at the last bough, while the ends climb from
        // 0.5 to 0.77 of the height.
        const Vec2 out = Polar(137.5f * i + random.Spread(15), crown.spread * (1 - 0.05f * i));
        // Boughs leave the trunk in pairs, from points 3 to 6 of the spline, so the trunk needs at
        // least seven points.
        const Vec3 fork = trunk[3 + i / 2], end{out.x, height * (0.5f + 0.045f * i), out.y};
        // The middle point hangs 0.15 below the straight line, which makes the bough sag and then
        // rise to its clump.
        tree.Add(Sweep({fork, Mix(fork, end, 0.6f) - Vec3{0, 0.15f, 0}, end}, {0.1f, 0.04f}, 4).Paint(kDarkWood));
        clump(end + Vec3{0, 0.15f, 0}, crown.spread * random.Range(0.48f, 0.62f));
    }
    return tree.Occlude(0.3f).Sway(1.5f, height, 0.5f);
}

// The generator comes by reference, so each stalk continues the sequence and differs from the
// last.
Mesh BambooStalk(float height, Random& random) {
    Mesh stalk;
    // Rounds down to whole segments of 0.6: a height of 4.9 gives 8 joints and a stalk 4.8 tall.
    const int joints = static_cast<int>(height / 0.6f);
    const Colour green = Mix(kBamboo, kMoss, random.Range(0, 0.6f));
    for (int i = 0; i < joints; ++i) {
        // The product is formed first, in floating point; `i / joints` alone would be an integer
        // division and always 0.
        const float y = i * 0.6f, radius = 0.05f - 0.033f * i / joints;
        // The wider ring at y forms the joint. The exact comparison picks out that ring only while
        // its height is still the value from the profile, so paint before moving or bending the
        // segment.
        stalk.Add(Lathe({{radius * 1.2f, y}, {radius, y + 0.05f}, {radius, y + 0.6f}}, 5).Smooth(80).Paint([&](Vec3 p) {
            return p.y == y ? kSand : green * (p.y < y + 0.1f ? 0.7f : 1);
        }));
        // Leaves grow on the upper half only. With 8 joints, segments 4 to 7 carry them.
        if (i < joints / 2) continue;
        const Mesh leaf =
            Polygon({{0, 0}, {0.07f, 0.25f}, {0, 0.75f}, {-0.07f, 0.25f}}).TwoSided().Gradient(kMoss, kBamboo * 1.15f);
        const float yaw = random.Range(0, 360);
        for (int k = 0; k < 5; ++k) {
            stalk.Add(
                Mesh(leaf).Turn({random.Range(45, 120), yaw + k * 62, 0}).LightFromAbove().Move({0, y + 0.6f, 0}));
        }
    }
    return stalk.Sway(0, 6);
}

Mesh Tuft(int blades, float height, float spread, std::uint32_t seed) {
    Random random(seed);
    Mesh tuft;
    for (int i = 0; i < blades; ++i) {
        const float tall = height * random.Range(0.6f, 1);
        // The blade tilts about its foot, moves outwards and then turns about the centre. Tilting
        // after the move would lift the foot off the ground.
        tuft.Add(Polygon({{-0.02f, 0}, {0.02f, 0}, {0, tall}})
                     .TwoSided()
                     .Gradient(kMoss, Mix(kGrass, kStraw, 0.35f))
                     .Turn({random.Range(4, 28), random.Spread(50), 0})
                     .Move({0, 0, random.Range(0, spread)})
                     .Turn({0, 137.5f * i, 0}));
    }
    return tuft.LightFromAbove(0.85f).Sway(0, 1);
}

Mesh Flowers(Colour petals, std::uint32_t seed) {
    Random random(seed);
    // Built once and copied for each flower. The petals lean 68 degrees from upright, so the head
    // lies open.
    const Mesh head = Polygon({{0, 0}, {0.024f, 0.04f}, {0, 0.065f}, {-0.024f, 0.04f}})
                          .TwoSided()
                          .Gradient(kCream, petals)
                          .Turn({68, 0, 0})
                          .Around(5)
                          .Add(Lathe({{0.016f, 0.006f}, {0, 0.02f}}, 5).Paint(kGold))
                          .LightFromAbove();
    Mesh patch = Tuft(10, 0.22f, 0.2f, seed);
    for (int i = 0; i < 6; ++i) {
        const float tall = random.Range(0.2f, 0.36f);
        // The stem is added once the head sits at its top, so both lean together about the foot of
        // the stem.
        patch.Add(Mesh(head)
                      .Move({0, tall, 0})
                      .Add(Lathe({{0.005f, 0}, {0.004f, tall}}, 3).Paint(kMoss))
                      .Turn({random.Range(4, 22), 0, 0})
                      .Move({0, 0, 0.03f * i})
                      .Turn({0, 137.5f * i, 0}));
    }
    return patch.Sway(0, 1);
}

}  // namespace

RECIPE(Trees) {
    // Base seeds lie 20 apart, which keeps the eight clump seeds of each tree from overlapping
    // with another's.
    SaveMesh("tree_blossom", Tree(4.6f, {Rgb(0xd488a0), Rgb(0xffe0e4), 0.72f, 1.75f}, 10));
    SaveMesh("tree_maple", Tree(5, {Rgb(0xa04830), Rgb(0xe89850), 0.58f, 1.8f}, 30));
    SaveMesh("tree_cloud_pine", Tree(4, {kPine * 0.8f, Mix(kMoss, kGrass, 0.5f), 0.32f, 1.5f}, 50));
    SaveMesh("bush", Foliage({0.6f, 0.5f, 0.6f}, {0, 0.3f, 0}, kPine, kGrass, 1)
                         .Add(Foliage({0.42f, 0.34f, 0.42f}, {0.55f, 0.18f, -0.1f}, kPine, kGrass, 2))
                         .Add(Foliage({0.36f, 0.3f, 0.36f}, {-0.5f, 0.15f, -0.2f}, kPine, kGrass, 3)));
}

RECIPE(Pines) {
    const auto pine = [](int tiers, int sides) {
        Mesh tree = Lathe({{0.26f, -0.3f}, {0.14f, 1.6f}}, 5).Paint(kDarkWood);
        for (int i = 0; i < tiers; ++i) {
            // The cast avoids an integer division that would put every tier at t = 0.
            const float t = static_cast<float>(i) / tiers, radius = 1.7f * (1 - t * 0.85f), y = 1.1f + 5.2f * t;
            // Fewer tiers get taller cones, so the gaps stay covered and the height barely
            // changes: before roughening, five tiers end at 7.16 and three at 7.0. The underside
            // rises towards the trunk.
            tree.Add(Lathe({{0, y + 0.3f}, {radius, y}, {0, y + 1.1f + 4.0f / tiers}}, sides)
                         .Gradient(kPine * 0.7f, Mix(kPine, kGrass, 0.55f))
                         .Turn({0, 25.0f * i, 0})
                         .Roughen(0.13f, 0.5f, i)
                         .Mottle(0.1f));
        }
        return tree.Sway(1.5f, 8, 0.6f);
    };
    SaveMesh("tree_pine", pine(5, 9));
    SaveMesh("tree_pine_far", pine(3, 5));
}

RECIPE(Bamboo) {
    // One generator serves the single stalk and the clump, so any extra draw in the first also
    // changes the second.
    Random random(7);
    SaveMesh("bamboo_stalk", BambooStalk(4.9f, random));
    Mesh clump;
    for (int i = 0; i < 6; ++i) {
        // Stalks further out lean more, up to 7.5 degrees at 0.65 from the centre. Sinking them by
        // 0.05 keeps the tilted feet in the ground.
        clump.Add(BambooStalk(random.Range(3.6f, 5.6f), random)
                      .Turn({1.5f * i, 0, 0})
                      .Move({0, -0.05f, 0.15f + 0.1f * i})
                      .Turn({0, 137.5f * i, 0}));
    }
    SaveMesh("bamboo", clump);
}

RECIPE(GroundCover) {
    SaveMesh("grass", Tuft(16, 0.36f, 0.18f, 1));
    SaveMesh("flowers_white", Flowers(kWhite, 2));
    SaveMesh("flowers_pink", Flowers(Rgb(0xe890ac), 3));
    SaveMesh("flowers_blue", Flowers(Rgb(0x8890dc), 4));
    const Mesh rush = Rod({}, {0, 1.1f, 0}, 0.006f, 3)
                          .Paint(kMoss)
                          .Add(Ellipsoid({0.022f, 0.09f, 0.022f}, 5).Paint(kDarkWood).Move({0, 0.95f, 0}));
    SaveMesh("reeds",
             Tuft(14, 1, 0.15f, 5).Add(Mesh(rush).Turn({8, 0, 0}).Move({0, 0, 0.05f}).Around(3)).Sway(0, 1.4f));

    // A sweep of 335 degrees leaves the notch of 25 degrees.
    const Mesh pad = Lathe({{0.28f, 0.012f}, {0, 0.004f}}, 11, 335).Gradient(kMoss, kGrass);
    const Mesh petal = Leaf(0.13f, 0.075f, -0.35f).Gradient(kCream, kBlossom);
    SaveMesh("lily_pad", pad);
    // The inner five petals are tipped further and turned by 20 degrees to sit between the outer
    // ones. The pad is added after the lift of 0.015, so it stays at the height of the separate
    // lily pad.
    SaveMesh("lotus", Mesh(petal)
                          .Turn({-12, 0, 0})
                          .Around(7)
                          .Add(Mesh(petal).Turn({-42, 20, 0}).Around(5))
                          .LightFromAbove(0.5f)
                          .Add(Cylinder(0.022f, 0.045f, 6).Paint(kGold))
                          .Move({0, 0.015f, 0})
                          .Add(pad));
}
