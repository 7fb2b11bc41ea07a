// What people built in the garden. The origin is on the ground, in the middle, and the front is towards -Z.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

// Banded takes one colour for each span between two points, so four points need three colours. The
// first two spans make a foot 1.5 radii high, and the shaft above it narrows to 0.9 of the radius.
// `height` counts from `base` and includes the foot.
Mesh Pillar(float radius, float height, Vec3 base) {
    return Banded(
               {{radius * 1.6f, 0}, {radius * 1.4f, radius * 1.5f}, {radius, radius * 1.5f}, {radius * 0.9f, height}},
               {kDarkStone, kStone, kLacquer}, 8)
        .Move(base);
}

/// A paper wall with a lattice, standing on the origin.
Mesh Screen(float width, float height) {
    // Columns are about half a metre wide, and the pitch is then fitted so that the outer bars end
    // flush with the edges: a width of 1.2 gives 2 columns, 3 bars and a pitch of 0.585. The width
    // must be at least 0.25, or the count rounds to zero and the pitch divides by it.
    const int columns = std::lround(width / 0.5f);
    Mesh lattice = Box({0.03f, height, 0.06f}).Row(columns + 1, {(width - 0.03f) / columns, 0, 0});
    // The depths differ on purpose: 0.06 for uprights, 0.055 for crossbars, 0.045 for the bottom
    // board and 0.03 for the paper. Equal depths would put faces in one plane, where they flicker.
    lattice.Add(Box({width, 0.03f, 0.055f}).Row(6, {0, (height - 0.03f) / 5, 0})).Paint(kDarkWood);
    // Up to here the parts are centred on the origin. The bottom board is added after the lift, so
    // its own position counts from the ground; it fills the lowest of the five rows.
    return lattice.Add(Box({width - 0.01f, height - 0.01f, 0.03f}).Gradient(kSand, kCream))
        .Move({0, height / 2, 0})
        .Add(Box({width - 0.02f, height / 5, 0.045f}).Paint(kWood).Move({0, height / 10, 0}));
}

// The top of the planks lies exactly at `height`: they are 0.08 thick around height - 0.04, and so
// sink 0.02 into the stone. What stands on the floor is raised by the same `height`. The step is
// half as high and starts inside the stone's 0.15 overhang, which leaves no gap.
Mesh Floor(Vec2 size, float height) {
    return Block({size.x + 0.3f, height - 0.06f, size.y + 0.3f}, {}, kStone)
        .Add(Planks({size.x, size.y, 0.08f}, size.x * 3, kPaleWood).Turn({90, 0, 0}).Move({0, height - 0.04f, 0}))
        .Add(Block({2.4f, height / 2, 0.5f}, {0, 0, -size.y / 2 - 0.35f}, kStone));
}

/// Centred, with the writing face at z = 0.
Mesh Board(Vec2 size) {
    // Frame thickness grows with the board, 0.06 for a height of 1 and 0.065 for 1.25. The planks
    // are made with width and height exchanged and then turned, so that the five of them lie
    // across; their front is at z = 0.002, just behind the writing plane.
    const float rail = 0.04f + 0.02f * size.y;
    Mesh board = Planks({size.y, size.x, 0.04f}, 5, kDarkWood).Turn({0, 0, 90}).Move({0, 0, 0.022f});
    // These rails run past the uprights by three quarters of their thickness at either end, and
    // are deeper than them, 0.09 against 0.075, so that the fronts do not coincide.
    board.Add(RoundedBox({size.x + 3.5f * rail, rail, 0.09f}, 0.012f)
                  .Paint(kWood)
                  .Row(2, {0, size.y + rail, 0})
                  .Move({0, 0, 0.02f}));
    board.Add(RoundedBox({rail, size.y + 0.02f, 0.075f}, 0.012f)
                  .Paint(kWood)
                  .Row(2, {size.x + rail, 0, 0})
                  .Move({0, 0, 0.02f}));
    // One stud becomes four through two mirrorings, first across X and then across Y. Its centre
    // lies on the front of the rails, 0.02 - 0.09 / 2 = -0.025, so half of it shows.
    return board.Add(Geode(0)
                         .Scale(rail * 0.27f)
                         .Paint(kGold)
                         .Move({(size.x + rail) / 2, (size.y + rail) / 2, -0.025f})
                         .Mirror()
                         .Mirror({1, -1, 1}));
}

// `height` is where the foot of the knob rests. Callers that scale the result pass 0 and move it
// afterwards, because scaling would shrink or stretch the height as well.
Mesh Finial(float height) {
    return Lathe({{0.16f, 0}, {0.07f, 0.15f}, {0.17f, 0.3f}, {0.05f, 0.45f}, {0, 0.8f}}, 8)
        .Paint(kGold)
        .Move({0, height, 0});
}

}  // namespace

RECIPE(Lanterns) {
    // Two solids with a gap from 0.83 to 1.1 for the light. The six small posts run from 0.82 to
    // 1.1 and close the gap at the sides.
    Mesh stone = Lathe(
        {{0.34f, 0}, {0.32f, 0.12f}, {0.13f, 0.2f}, {0.11f, 0.65f}, {0.28f, 0.76f}, {0.28f, 0.83f}, {0, 0.83f}}, 6);
    stone.Add(Lathe(
        {{0, 1.1f}, {0.44f, 1.1f}, {0.45f, 1.15f}, {0.2f, 1.25f}, {0.06f, 1.38f}, {0.09f, 1.45f}, {0, 1.56f}}, 6));
    // Paint, mottling and occlusion work on the whole stone gathered so far. The glowing core must
    // be added after them, or it would be painted as stone. Moss fades out upwards and is gone at
    // about y = 0.17.
    stone.Add(Box({0.05f, 0.28f, 0.05f}).Move({0.19f, 0.96f, 0}).Around(6))
        .Paint([](Vec3 p) { return Mix(kMoss, kStone, 0.5f + p.y * 3); })
        .Mottle(0.06f)
        .Occlude();
    SaveMesh("lantern_stone", stone.Add(Cylinder(0.17f, 0.28f, 6).Paint(kGlow).LightFromAbove().Move({0, 0.82f, 0})));
    SaveMesh("lantern_paper", PaperLantern(kLacquer * 1.3f).Scale(0.55f));
    // The lantern's height, 2.3, is that of the underside of the arm, as a paper lantern hangs
    // down from its origin.
    SaveMesh("lantern_post", Block({0.1f, 2.5f, 0.1f}, {}, kDarkWood)
                                 .Add(Block({0.8f, 0.07f, 0.07f}, {0.25f, 2.3f, 0}, kDarkWood))
                                 .Add(Rod({0, 1.95f, 0}, {0.32f, 2.32f, 0}, 0.025f, 4).Paint(kWood))
                                 .Add(Block({0.24f, 0.2f, 0.24f}, {}, kStone))
                                 .Add(PaperLantern(kGlow).Scale(0.6f).Move({0.55f, 2.3f, 0})));
}

RECIPE(Fences) {
    // There is a post at the left end alone, so panels set 2 apart in a line share their posts,
    // and the last one needs a post of its own to close the line.
    Mesh fence = Cylinder(0.05f, 1.05f, 6).Paint(kDarkWood).Move({-1, 0, 0});
    fence.Add(Rod({-1, 0, 0}, {1, 0, 0}, 0.025f, 5).Paint(kPaleWood).Row(2, {0, 0.45f, 0}).Move({0, 0.55f, 0}));
    // Slats 0 and 8 are left out because they would stand where this panel's post and the next
    // one's are.
    for (int i = 1; i < 8; ++i)
        fence.Add(
            Cylinder(0.022f, i % 2 == 0 ? 0.98f : 0.88f, 5).Gradient(kBamboo, kStraw).Move({i * 0.25f - 1, 0, -0.04f}));
    SaveMesh("fence", fence);
    // The layers overlap by a few centimetres so that no slit shows: the plaster starts at 0.45
    // inside a base 0.5 high, and the coping at 1.92 below the plaster's top of 1.95. The coping
    // is extruded along Z and turned to run along X, 0.02 longer than the wall at either end.
    SaveMesh("wall",
             Block({4, 0.5f, 0.45f}, {}, kDarkStone)
                 .Add(Block({4, 1.5f, 0.3f}, {0, 0.45f, 0}, kCream))
                 .Add(Block({0.16f, 1.5f, 0.36f}, {0, 0.45f, 0}, kDarkWood).Row(3, {1.9f, 0, 0}))
                 .Add(Extrude({{-0.42f, 1.92f}, {0.42f, 1.92f}, {0.06f, 2.16f}, {0, 2.24f}, {-0.06f, 2.16f}}, 4.04f)
                          .Turn({0, 90, 0})
                          .Paint(kSlate)));
    SaveMesh("screen", Screen(2, 2.5f));
    // Shifted by half its width, which puts the hinge edge on the origin, so that a turn about Y
    // opens the door. The knob ends up at x = 1.08, near the free edge, and is stretched in Z to
    // stand out on both sides of the lattice.
    SaveMesh("door", Screen(1.2f, 2.4f)
                         .Add(Sphere(0.04f, 8).Paint(kGold).Scale({1, 1, 1.6f}).Move({0.48f, 1.05f, 0}))
                         .Move({0.6f, 0, 0}));
}

RECIPE(Gate) {
    // Mirror copies what the chain holds at that point, so the pillar and lantern are doubled
    // here, before the beams that already span both sides are added.
    Mesh gate = Pillar(0.17f, 3.5f, {1.6f, 0, 0}).Add(PaperLantern(kGlow).Scale(0.6f).Move({2.1f, 2.8f, 0})).Mirror();
    gate.Add(Block({4.5f, 0.2f, 0.16f}, {0, 2.8f, 0}, kLacquer))
        .Add(Block({4.2f, 0.22f, 0.5f}, {0, 3.35f, 0}, kDarkWood));
    gate.Add(Block({0.9f, 0.45f, 0.22f}, {0, 2.92f, 0}, kDarkWood));
    gate.Add(Box({0.16f, 0.6f, 0.16f}).Paint(kLacquer).Row(3, {1.6f, 0, 0}).Move({0, 3.85f, 0}));
    SaveMesh("gate", gate.Add(Roof({5.2f, 1.8f}, 0.8f).Move({0, 3.45f, 0})));
}

RECIPE(Pavilion) {
    // A quarter of the frame: one corner pillar, one beam and one lantern. Four quarter turns
    // complete it, which works because the plan is square. The pillar starts at 0.3, the top of
    // the floor.
    const Mesh side = Pillar(0.12f, 3.08f, {1.9f, 0.3f, 1.9f})
                          .Add(Block({4.3f, 0.2f, 0.14f}, {0, 2.85f, 1.9f}, kDarkWood))
                          .Add(PaperLantern(kGlow).Scale(0.55f).Move({2.45f, 3.15f, 2.45f}));
    SaveMesh("pavilion", Floor({4.4f, 4.4f}, 0.3f)
                             .Add(Mesh(side).Around(4))
                             .Add(Roof({5.8f, 5.8f}, 1.9f).Move({0, 2.9f, 0}))
                             .Add(Finial(4.9f)));

    Mesh pagoda = Block({6, 0.6f, 6}, {}, kStone);
    for (int storey = 0; storey < 4; ++storey) {
        // Storeys are 2.6 high and lose 0.65 of width each, giving 4.2, 3.55, 2.9 and 2.25. A roof
        // starts 2.1 up and rises 1.7, so its peak is hidden inside the storey above; the topmost
        // peak comes to 8.4 + 2.1 + 1.7 = 12.2, where the finial is put. A change to these numbers
        // must carry through to that one.
        const float width = 4.2f - 0.65f * storey, y = 0.6f + 2.6f * storey;
        const Mesh wall = Box({0.22f, 2.4f, 0.22f})
                              .Paint(kLacquer)
                              .Move({width / 2, 1.2f, width / 2})
                              .Add(Box({0.8f, 1.2f, 0.1f}).Paint(kDarkWood).Move({0, 1.2f, width / 2}));
        pagoda.Add(Mesh(wall)
                       .Around(4)
                       .Add(Box({width, 2.6f, width}).Paint(kCream).Move({0, 1.3f, 0}))
                       .Add(Roof({width + 2.6f, width + 2.6f}, 1.7f).Move({0, 2.1f, 0}))
                       .Move({0, y, 0}));
    }
    SaveMesh("pagoda", pagoda.Add(Finial(0).Scale(2.2f).Move({0, 12.2f, 0})));
}

RECIPE(Dojo) {
    // The +X half of the walls, mirrored below. The back screen starts at x = 0 and meets its
    // mirror image, while the front one covers x = 2 to 5, which leaves a doorway 4 wide.
    Mesh half = Screen(7, 3)
                    .Turn({0, 90, 0})
                    .Move({5, 0.3f, 0})
                    .Add(Screen(5, 3).Move({2.5f, 0.3f, 3.5f}))
                    .Add(Screen(3, 3).Move({3.5f, 0.3f, -3.5f}));
    // Row spreads copies evenly about the original place, so these pillars stand at x = 2 and 5
    // and at z = -3.5 and 3.5.
    half.Add(Pillar(0.15f, 3.4f, {3.5f, 0.3f, 0}).Row(2, {3, 0, 0}).Row(2, {0, 0, 7}));
    half.Add(Block({0.24f, 0.6f, 7.6f}, {5, 3.25f, 0}, kDarkWood))
        .Add(PaperLantern(kLacquer * 1.3f).Scale(0.9f).Move({2, 3.55f, -4.3f}));
    Mesh dojo = Floor({11, 8.4f}, 0.3f)
                    .Add(half.Mirror())
                    .Add(Block({10.6f, 0.58f, 0.22f}, {0, 3.25f, 0}, kDarkWood).Row(2, {0, 0, 7}));
    dojo.Add(Roof({13, 10}, 2.8f).Move({0, 3.45f, 0})).Add(Box({6, 1.2f, 3.2f}).Paint(kCream).Move({0, 5.3f, 0}));
    // Each post is one bar through the whole upper storey, 0.06 deeper than its walls, and so
    // shows at the front and at the back.
    dojo.Add(Box({0.14f, 1.2f, 3.26f}).Paint(kLacquer).Row(6, {1.19f, 0, 0}).Move({0, 5.3f, 0}));
    dojo.Add(Box({10.4f, 0.06f, 7.4f}).Paint(kPaleWood).Move({0, 3.42f, 0}));
    SaveMesh("dojo", dojo.Add(Roof({8, 5.2f}, 1.7f).Move({0, 5.8f, 0})));
}

RECIPE(Bridge) {
    // Height of the deck: 0.7 in the middle and 0 at z = -3 and 3. Planks, rails and posts take
    // their height from it, so the bridge changes shape as a whole.
    const auto arch = [](float z) { return 0.7f * (1 - z * z / 9); };
    Mesh bridge;
    for (int i = 0; i < 20; ++i) {
        const float z = (i - 9.5f) * 0.3f;
        // Twenty planks of 0.3 cover z from -3 to 3. The tilt of 8.7 degrees per metre
        // approximates the slope of the arch, about 24 degrees at the last plank; another arch
        // needs another factor.
        bridge.Add(Box({1.8f, 0.07f, 0.3f})
                       .Paint(kPaleWood * (i % 2 == 0 ? 1 : 0.85f))
                       .Turn({z * 8.7f, 0, 0})
                       .Move({0, arch(z) - 0.03f, z}));
    }
    std::vector<Vec3> curve;
    for (int i = -4; i <= 4; ++i) curve.push_back({0.88f, arch(i * 0.72f), i * 0.72f});
    // The two rails come to 0.45 and 0.85 above the arch. The thick beam under them is added after
    // that move, so it stays at deck level.
    Mesh rail = Sweep(curve, {0.045f}, 4)
                    .Row(2, {0, 0.4f, 0})
                    .Move({0, 0.65f, 0})
                    .Add(Sweep(curve, {0.12f}, 4).Move({0, -0.08f, 0}))
                    .Paint(kLacquer);
    // Every second point of the nine carries a post, five in all, built about the origin and then
    // set on the curve.
    for (std::size_t i = 0; i < curve.size(); i += 2) {
        rail.Add(Box({0.11f, 1.1f, 0.11f})
                     .Paint(kLacquer)
                     .Move({0, 0.4f, 0})
                     .Add(Finial(0).Scale(0.33f).Move({0, 0.95f, 0}))
                     .Move(curve[i]));
    }
    SaveMesh("bridge", bridge.Add(rail.Mirror()));
}

RECIPE(Signs) {
    SaveMesh("board", Board({1.6f, 1}));
    // The writing face is still at z = 0 but its middle is now 1.6 up. The posts stand at z = 0.1
    // to keep clear of it.
    SaveMesh("board_stand", Board({2, 1.25f})
                                .Move({0, 1.6f, 0})
                                .Add(Block({0.12f, 2.5f, 0.12f}, {1.1f, 0, 0.1f}, kLacquer)
                                         .Add(Block({0.26f, 0.2f, 0.26f}, {1.1f, 0, 0.1f}, kStone))
                                         .Mirror())
                                .Add(Roof({2.9f, 0.8f}, 0.34f).Move({0, 2.42f, 0.1f})));
    SaveMesh("signpost", Block({0.1f, 2, 0.1f}, {}, kWood)
                             .Add(Roof({0.3f, 0.3f}, 0.14f).Move({0, 1.98f, 0}))
                             .Add(Boulder({0.2f, 0.12f, 0.2f}, 2)));
    // Front and back faces have a normal along Z and become dark; the rim and its bevel stay pale.
    // The shift leaves the front at z = 0.002, as on the boards.
    SaveMesh("sign_arrow",
             Extrude({{-0.45f, -0.11f}, {0.38f, -0.11f}, {0.5f, 0}, {0.38f, 0.11f}, {-0.45f, 0.11f}}, 0.036f, 0.01f)
                 .PaintFaces([](Vec3, Vec3 normal) { return std::abs(normal.z) > 0.99f ? kDarkWood : kPaleWood; })
                 .Move({0, 0, 0.02f}));
    // The ripple is scaled by 1 - v: full at the hem, and nothing at the top, where the cloth must
    // stay straight along the rod.
    const Mesh cloth = Sheet(2, 6, [](float u, float v) {
        return Vec3{0.05f + u * 0.6f, 1.1f + v * 1.8f, 0.06f * Sine(v * 400) * (1 - v)};
    });
    // Sway, smoothing and the gradient come before the pole is added, so they touch the cloth
    // alone. The crest's petal is laid flat for Around, which turns about Y, and the finished
    // flower is then stood up again.
    SaveMesh(
        "banner",
        Mesh(cloth)
            .Sway(2.3f, 1.1f)
            .Smooth()
            .TwoSided()
            .Gradient(kIndigo * 0.7f, kIndigo * 1.4f)
            .Add(Cylinder(0.028f, 3.1f, 6).Add(Rod({-0.08f, 2.92f, 0}, {0.72f, 2.92f, 0}, 0.018f)).Paint(kPaleWood))
            .Add(Extrude(Oval({0.06f, 0.1f}, 8), 0.07f)
                     .Paint(kCream)
                     .Move({0, 0.13f, 0})
                     .Turn({90, 0, 0})
                     .Around(5)
                     .Turn({-90, 0, 0})
                     .Move({0.35f, 2.5f, 0})));
}

RECIPE(Portal) {
    Mesh ring;
    for (int i = 0; i < 16; ++i) {
        // A stone reaches 11.25 degrees to either side and the next is turned by 22.5, so the
        // sixteen close the circle edge to edge.
        const Mesh stone = Extrude(
            {Polar(-11.25f, 1.2f), Polar(-11.25f, 1.52f), Polar(11.25f, 1.52f), Polar(11.25f, 1.2f)}, 0.42f, 0.03f);
        ring.Add(Mesh(stone).Paint(kStone * (i % 2 == 0 ? 1 : 0.8f)).Turn({0, 0, 22.5f * i}));
    }
    // The move lifts the whole ring, stones included. Its opening then begins at y = 0.05, inside
    // the base slab of 0.1, and parts added later are measured from the ground.
    ring.Add(Torus(1.2f, 0.045f, 32, 4).Paint(kGold).Turn({90, 0, 0}).Row(2, {0, 0, 0.36f})).Move({0, 1.25f, 0});
    ring.Add(Block({2.4f, 0.1f, 1.1f}, {}, kDarkStone))
        .Add(Boulder({0.45f, 0.4f, 0.45f}, 3).Move({1.25f, 0, 0}).Mirror());
    SaveMesh("portal_ring", ring.Add(Roof({1.9f, 0.9f}, 0.36f).Move({0, 2.68f, 0})));
    // Unlike the ring, the veil is centred on the origin, so it has to be raised by 1.25 to fill
    // the opening.
    SaveMesh("portal_veil", Lathe({{1.2f, 0}, {0.8f, 0}, {0.4f, 0}, {0, 0}}, 32)
                                .Paint([](Vec3 p) { return kWhite * Mix(1.0f, 0.35f, Length(p) / 1.2f); })
                                .Turn({90, 0, 0})
                                .TwoSided());
}

RECIPE(Furniture) {
    // Nine points and eight colours. The points that share the height 1 make a flat top, a stone
    // rim around a lacquer disc, so things placed on the pedestal stand at exactly 1.
    SaveMesh("pedestal", Banded({{0.3f, 0},
                                 {0.3f, 0.1f},
                                 {0.19f, 0.18f},
                                 {0.15f, 0.76f},
                                 {0.17f, 0.8f},
                                 {0.27f, 0.9f},
                                 {0.27f, 1},
                                 {0.22f, 1},
                                 {0, 1}},
                                {kDarkStone, kStone, kStone, kGold, kStone, kDarkStone, kStone, kLacquer}, 8));
    SaveMesh("bench", Block({1.6f, 0.08f, 0.42f}, {0, 0.38f, 0}, kWood)
                          .Add(Block({0.2f, 0.38f, 0.36f}, {0.55f, 0, 0}, kStone).Mirror()));

    Mesh stall = Planks({2.8f, 0.85f, 0.6f}, 10, kWood)
                     .Move({0, 0.425f, -0.6f})
                     .Add(Block({3, 0.06f, 0.8f}, {0, 0.84f, -0.6f}, kPaleWood));
    // The front posts are lower than the back ones to carry the sloping awning. The curve below
    // passes at about 2.46 over the front posts of 2.45 and at 2.92 over the back ones of 2.9;
    // change them together.
    stall.Add(Block({0.1f, 2.45f, 0.1f}, {1.45f, 0, -0.9f}, kDarkWood)
                  .Add(Block({0.1f, 2.9f, 0.1f}, {1.45f, 0, 0.9f}, kDarkWood))
                  .Add(PaperLantern(kGlow).Scale(0.45f).Move({1.3f, 2.35f, -1.1f}))
                  .Mirror());
    stall.Add(Planks({2.8f, 2.6f, 0.05f}, 9, kWood).Move({0, 1.3f, 0.92f}))
        .Add(Block({2.8f, 0.04f, 0.3f}, {0, 1.5f, 0.75f}, kPaleWood).Row(2, {0, 0.55f, 0}));
    for (int i = 0; i < 9; ++i) {
        Mesh stripe = Sheet(1, 3, [](float u, float v) {
            return Vec3{(u - 0.5f) * 0.36f, 2.42f + 0.2f * v + 0.36f * v * v, v * 2.3f - 1.25f};
        });
        stripe.Add(
            Polygon({{-0.18f, 0}, {-0.18f, -0.12f}, {-0.08f, -0.2f}, {0.08f, -0.2f}, {0.18f, -0.12f}, {0.18f, 0}})
                .Move({0, 2.42f, -1.25f}));
        // Paint comes after the flap is joined on, so that cloth and flap share a colour.
        // Subtracting 4 centres the nine stripes.
        stall.Add(stripe.TwoSided().Paint(i % 2 == 0 ? kIndigo : kCream).Move({(i - 4) * 0.36f, 0, 0}));
    }
    SaveMesh("shop_stall", stall);
}
