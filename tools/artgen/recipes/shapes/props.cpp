// Things to use and to hit. Those that stand have their origin on the ground and their front towards -Z.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

// The rim, radius 0.31 at height 0.3, is a measure other code relies on: the ropes of the flying
// basket start at {0.31, 0.3, 0}, so a change to the profile has to be carried over there.
Mesh Basket() {
    Mesh basket =
        Lathe({{0, 0}, {0.2f, 0}, {0.245f, 0.06f}, {0.275f, 0.12f}, {0.295f, 0.18f}, {0.305f, 0.24f}, {0.31f, 0.3f}},
              16)
            .PaintFaces([](Vec3 p, Vec3) {
                // atan2 gives -180 to 180 degrees, so the quotient runs from -8 to 8, and adding
                // 16 keeps it positive for the cast. Without that, the cast would round towards
                // zero and merge the staves on either side of angle 0: -10 and 10 degrees would
                // both give 0, where now they give 15 and 16.
                const int stave = static_cast<int>(std::atan2(p.z, p.x) / Radians(22.5f) + 16);
                // The rows are 0.06 high, like the steps of the profile. Adding the row to the
                // stave swaps the two colours from one row to the next, which makes the weave.
                return (stave + static_cast<int>(p.y / 0.06f)) % 2 == 0 ? kStraw : Mix(kStraw, kWood, 0.6f);
            });
    return basket.TwoSided().Add(Torus(0.31f, 0.022f, 16, 5).Paint(kWood).Move({0, 0.3f, 0}));
}

/// Faces -Z.
Mesh TargetFace(float radius) {
    // A profile of n points takes n - 1 colours, one for the band between two neighbours: here 10
    // points and 9 colours, ending with gold from 0.15 to the centre. The shape is drawn at radius
    // 1 and scaled last, so the thickness scales too: a radius of 0.4 puts the rim at 0.416 and
    // the front 0.032 ahead of the origin.
    return Banded({{0, -0.08f},
                   {1, -0.08f},
                   {1.04f, 0},
                   {1, 0.08f},
                   {0.88f, 0.08f},
                   {0.68f, 0.08f},
                   {0.5f, 0.08f},
                   {0.32f, 0.08f},
                   {0.15f, 0.08f},
                   {0, 0.08f}},
                  {kStraw, kStraw, kStraw, kStraw, kCream, kIndigo, kCream, kLacquer, kGold}, 24)
        .Turn({-90, 0, 0})
        .Scale(radius);
}

// The rings on the top are fractions of the radius, so a wide base and a thin log show the same
// pattern.
Mesh Log(float radius, float height) {
    return Banded({{0, 0},
                   {radius, 0},
                   {radius, height},
                   {radius * 0.85f, height},
                   {radius * 0.55f, height},
                   {radius * 0.45f, height},
                   {0, height}},
                  {kPaleWood, kDarkWood, kDarkWood, kPaleWood, kWood, kPaleWood}, 10);
}

// The knot sits halfway and takes 0.015 on either side, so a culm must be longer than 0.03 for its
// profile to keep rising. From 0 to 0.6 the knot is at 0.3, between 0.285 and 0.315. Both ends
// have radius 0.05, so stacked culms meet flush.
Mesh Culm(float bottom, float top) {
    const float knot = (bottom + top) / 2;
    return Banded({{0, bottom},
                   {0.04f, bottom},
                   {0.05f, bottom},
                   {0.047f, knot - 0.015f},
                   {0.055f, knot},
                   {0.047f, knot + 0.015f},
                   {0.05f, top},
                   {0.04f, top},
                   {0, top}},
                  {kWood, kCream, kBamboo, kMoss, kCream, kBamboo, kCream, kWood}, 10);
}

}  // namespace

RECIPE(Rack) {
    Mesh side = Block({0.09f, 0.08f, 0.5f}, {}, kDarkWood).Add(Block({0.07f, 1.4f, 0.07f}, {0, 0.05f, 0}, kLacquer));
    side.Add(Sphere(0.045f, 8).Paint(kGold).Move({0, 1.47f, 0}));
    // The path dips, then rises to 0.04 at the tip, a hook that keeps things from sliding off
    // towards -Z.
    const Mesh peg = Sweep({{0, 0, 0}, {0, -0.01f, -0.1f}, {0, 0.04f, -0.15f}}, {0.016f, 0.011f}).Paint(kPaleWood);
    // Row spreads its copies evenly about the origin, so the Move sets the middle of the row: four
    // pegs 0.22 apart around 0.94 end up at 0.61, 0.83, 1.05 and 1.27.
    side.Add(Mesh(peg).Row(4, {0, 0.22f, 0}).Move({0, 0.94f, 0}));
    // The side is moved out before Mirror makes its twin at -0.3. The rails already span both
    // sides, so they are added afterwards.
    SaveMesh("rack", side.Move({0.3f, 0, 0})
                         .Mirror()
                         .Add(Block({0.8f, 0.06f, 0.05f}, {0, 0.85f, 0}, kDarkWood).Row(2, {0, 1, 0}))
                         .Occlude());
    // One leg becomes two across X, then four across Z. The top comes after the mirrors so that it
    // is not copied; 0.05 thick and centred on 0.775, it starts at 0.75 and swallows the leg ends
    // at 0.76.
    SaveMesh("table", Block({0.07f, 0.76f, 0.07f}, {0.6f, 0, 0.25f}, kDarkWood)
                          .Mirror()
                          .Mirror({1, 1, -1})
                          .Add(Planks({0.7f, 1.4f, 0.05f}, 4, kPaleWood).Turn({90, 90, 0}).Move({0, 0.775f, 0}))
                          .Add(Block({1.26f, 0.08f, 0.54f}, {0, 0.67f, 0}, kWood)));
}

RECIPE(BladeStone) {
    // The profile starts away from the axis, so the stone has no underside; the open edge is
    // hidden 0.05 below the ground.
    Mesh stone = Lathe({{0.52f, -0.05f}, {0.47f, 0.2f}, {0.4f, 0.4f}, {0.36f, 0.55f}, {0.2f, 0.7f}, {0, 0.7f}}, 9)
                     .Roughen(0.035f, 0.2f, 1)
                     .Gradient(kDarkStone, kStone)
                     .Mottle(0.1f);
    // Added after Roughen and Mottle, so the rope keeps its even shape. Its radius of 0.405
    // follows the profile, which has radius 0.4 at that height, and must change with it.
    stone.Add(Boulder({0.2f, 0.15f, 0.2f}, 9).Move({0.48f, 0, -0.2f}))
        .Add(Torus(0.405f, 0.032f, 18, 5).Paint(kStraw).Move({0, 0.4f, 0}));
    const Mesh tassel = Lathe({{0, 0.22f}, {0.035f, 0.22f}, {0.012f, 0.4f}}, 5).Paint(kLacquer);
    SaveMesh("blade_stone", stone.Add(Mesh(tassel).Move({0, 0, -0.45f}).Around(5)));
}

RECIPE(Launchers) {
    // The profile climbs the outside to the muzzle at 0.55, turns in over the lip and goes back
    // down to 0.2, which gives a real bore 0.35 deep. The order of the points matters, as it
    // decides which way the surface faces.
    const Mesh barrel =
        Banded({{0, -0.3f},
                {0.15f, -0.26f},
                {0.2f, -0.15f},
                {0.215f, -0.14f},
                {0.215f, -0.08f},
                {0.2f, -0.07f},
                {0.18f, 0.42f},
                {0.22f, 0.45f},
                {0.22f, 0.55f},
                {0.16f, 0.55f},
                {0.15f, 0.2f},
                {0, 0.2f}},
               {kLacquer, kLacquer, kGold, kGold, kGold, kLacquer, kGold, kGold, kGold, kInk, kInk}, 14);
    // The turn takes the muzzle from +Y to +Z. The cross rod runs through the origin, so turning
    // this mesh about X tilts the barrel on its rod.
    SaveMesh("cannon_barrel", Mesh(barrel).Turn({90, 0, 0}).Add(Rod({-0.3f, 0, 0}, {0.3f, 0, 0}, 0.04f).Paint(kIron)));
    // The wheel is built flat, since Around spaces the spokes about Y, and is then stood up by the
    // turn about Z. The hub height is the ring radius plus the tube radius, 0.21 + 0.035 = 0.245,
    // so the rim just touches the ground.
    const Mesh wheel = Torus(0.21f, 0.035f, 14, 4)
                           .Paint(kDarkWood)
                           .Add(Rod({}, {0.2f, 0, 0}, 0.018f, 4).Paint(kPaleWood).Around(6))
                           .Add(Sphere(0.05f, 6).Paint(kGold))
                           .Turn({0, 0, 90})
                           .Move({0.34f, 0.245f, 0});
    SaveMesh("cannon_base", Extrude({{-0.4f, 0.05f}, {0.25f, 0.15f}, {0.1f, 0.56f}, {-0.1f, 0.56f}}, 0.06f, 0.01f)
                                .Paint(kWood)
                                .Turn({0, -90, 0})
                                .Move({0.25f, 0, 0})
                                .Add(wheel)
                                .Mirror()
                                .Add(Block({0.46f, 0.06f, 0.45f}, {0, 0.14f, -0.05f}, kDarkWood)));
    // The tube has no underside. Inside, the wall runs from the lip at 0.5 down to a dark floor at
    // 0.2.
    Mesh launcher = Banded({{0.26f, 0},
                            {0.23f, 0.2f},
                            {0.25f, 0.22f},
                            {0.23f, 0.24f},
                            {0.23f, 0.42f},
                            {0.26f, 0.44f},
                            {0.26f, 0.5f},
                            {0.19f, 0.5f},
                            {0.18f, 0.2f},
                            {0, 0.2f}},
                           {kBamboo, kMoss, kCream, kBamboo, kBronze, kBronze, kCream, kDarkWood, kInk}, 12);
    SaveMesh("launcher", launcher.Add(Boulder({0.12f, 0.08f, 0.1f}, 3).Move({0, 0, 0.3f}).Around(5)));
}

RECIPE(Geyser) {
    // The column is one unit high, so its scale along Y is its height. Neither end of the profile
    // reaches the axis, which leaves both ends open.
    SaveMesh("geyser_column",
             Lathe({{0.3f, 0}, {0.2f, 0.2f}, {0.17f, 0.6f}, {0.25f, 1}}, 10).Gradient(kWater, kWhite).Mottle(0.12f));
    SaveMesh("geyser_foam", Geode(0)
                                .Scale({0.17f, 0.12f, 0.17f})
                                .Move({0.24f, 0, 0})
                                .Around(7)
                                .Add(Geode(1).Scale({0.26f, 0.16f, 0.26f}))
                                .Roughen(0.03f, 0.15f, 1)
                                .Gradient(Mix(kWater, kWhite, 0.5f), kWhite));
}

RECIPE(Targets) {
    SaveMesh("target", TargetFace(0.4f));
    // The ledge has its top at 0.89. A target resting there, with its rim at 0.416, has its centre
    // at about 1.31.
    SaveMesh("target_stand", Rod({0.42f, 0, 0.02f}, {0.06f, 1.8f, 0.09f}, 0.03f)
                                 .Mirror()
                                 .Add(Rod({0, 0, 0.8f}, {0, 1.7f, 0.1f}, 0.03f))
                                 .Paint(kWood)
                                 .Add(Block({0.7f, 0.05f, 0.14f}, {0, 0.84f, 0.02f}, kDarkWood)));
    Mesh dummy = Log(0.28f, 0.12f)
                     .Add(Cylinder(0.045f, 1.4f, 8).Paint(kWood))
                     .Add(Rod({-0.55f, 1.25f, 0}, {0.55f, 1.25f, 0}, 0.03f).Paint(kWood));
    dummy.Add(
        Banded(
            {{0, 0.6f}, {0.24f, 0.55f}, {0.16f, 0.8f}, {0.165f, 0.88f}, {0.22f, 1.1f}, {0.21f, 1.28f}, {0.06f, 1.38f}},
            {kWood, kStraw, kLacquer, kStraw, kStraw, kStraw}, 12)
            .Mottle(0.12f));
    // The straw stops at 0.47 and the rod at 0.55, so the end of the arm shows. Mirror is called
    // on the sleeve before the dummy takes it in, so nothing else is copied.
    dummy.Add(Sweep({{0.15f, 1.25f, 0}, {0.38f, 1.25f, 0}, {0.47f, 1.25f, 0}}, {0.08f, 0.055f, 0.085f}, 8)
                  .Paint(kStraw)
                  .Mottle(0.12f)
                  .Mirror());
    // The eyes are 0.135 from the centre of a head of radius 0.14, so they are sunk a little over
    // halfway and stand out by about 0.013.
    dummy.Add(Sphere(0.14f, 10).Paint(kSand).Move({0, 1.5f, 0}))
        .Add(Sphere(0.018f, 6).Paint(kInk).Move({0.05f, 1.5f, -0.125f}).Mirror());
    SaveMesh("dummy", dummy.Add(Lathe({{0, 1.6f}, {0.3f, 1.57f}, {0, 1.74f}}, 12).Paint(kPaleWood).Mottle(0.1f))
                          .Add(TargetFace(0.11f).Move({0, 1.12f, -0.22f})));
    const Mesh frame = Block({0.09f, 1.7f, 0.09f}, {0.6f, 0, 0}, kLacquer)
                           .Mirror()
                           .Add(Block({1.55f, 0.1f, 0.12f}, {0, 1.66f, 0}, kDarkWood));
    SaveMesh("gong_frame", Mesh(frame).Add(Block({0.14f, 0.08f, 0.6f}, {0.6f, 0, 0}, kDarkWood).Mirror()));
    // The origin is the point the gong hangs from, not the middle of the disc, so turning the mesh
    // about X makes it swing. The disc's centre is 0.55 below; 0.15 to the side its edge is at
    // about -0.18, and the cords go on to -0.19 to end within the metal.
    SaveMesh("gong",
             Banded({{0, 0.03f}, {0.4f, 0}, {0.4f, 0.05f}, {0.3f, 0.07f}, {0.12f, 0.07f}, {0.08f, 0.11f}, {0, 0.12f}},
                    {kBronze, kBronze, kBronze, kGold, kBronze, kGold}, 20)
                 .Turn({-90, 0, 0})
                 .Move({0, -0.55f, 0.05f})
                 .Add(Rod({0.2f, 0, 0}, {0.15f, -0.19f, 0}, 0.008f, 4).Paint(kStraw).Mirror()));
}

RECIPE(LooseThings) {
    SaveMesh("log", Log(0.22f, 0.5f));
    SaveMesh("cutting_pole", Culm(0, 0.6f).Add(Culm(0.6f, 1.2f)));
    SaveMesh("cutting_pole_half", Culm(0, 0.6f));
    // One post with the two rails of one side, which the crate repeats by quarter turns. The rails
    // reach 0.2 from the middle and the posts begin at 0.19, so the joints close.
    const Mesh corner = Block({0.06f, 0.5f, 0.06f}, {0.22f, 0, 0.22f}, kWood)
                            .Add(Box({0.4f, 0.06f, 0.05f}).Paint(kWood).Row(2, {0, 0.43f, 0}).Move({0, 0.25f, 0.22f}));
    SaveMesh("crate", Mesh(corner).Around(4).Add(Planks({0.46f, 0.47f, 0.46f}, 4, kPaleWood).Move({0, 0.25f, 0})));
    // The hoops are bands of the profile, from 0.15 to 0.2 and from 0.6 to 0.65, not separate
    // rings. After the rim at 0.8 the profile steps down to 0.76, which leaves the lid sunk.
    SaveMesh("barrel", Banded({{0, 0},
                               {0.25f, 0},
                               {0.29f, 0.15f},
                               {0.3f, 0.2f},
                               {0.32f, 0.4f},
                               {0.3f, 0.6f},
                               {0.29f, 0.65f},
                               {0.25f, 0.8f},
                               {0.22f, 0.8f},
                               {0.22f, 0.76f},
                               {0, 0.76f}},
                              {kWood, kWood, kIron, kWood, kWood, kIron, kWood, kPaleWood, kDarkWood, kPaleWood}, 12)
                           .Mottle(0.08f));
    // The last band is a dark funnel that has to stay inside the neck: at height 0.25 it has
    // narrowed to 0.0225, where the outside has radius 0.04.
    SaveMesh("vase", Banded({{0, 0},
                             {0.06f, 0},
                             {0.1f, 0.08f},
                             {0.11f, 0.13f},
                             {0.1f, 0.18f},
                             {0.04f, 0.25f},
                             {0.06f, 0.3f},
                             {0.045f, 0.3f},
                             {0, 0.2f}},
                            {kIndigo, kCream, kIndigo, kCream, kCream, kIndigo, kCream, kInk}, 12));
    SaveMesh("lever_base", Block({0.16f, 0.05f, 0.26f}, {}, kDarkWood)
                               .Add(Rod({-0.045f, 0.05f, 0}, {0.045f, 0.05f, 0}, 0.07f, 12).Paint(kBronze)));
    // The origin is at the foot of the stick, so the handle turns about its lower end.
    SaveMesh("lever_handle",
             Cylinder(0.014f, 0.38f, 8).Paint(kPaleWood).Add(Sphere(0.036f, 10).Paint(kLacquer).Move({0, 0.4f, 0})));
}

RECIPE(Baskets) {
    SaveMesh("basket", Basket());
    const Mesh balloon =
        Lathe(Spline2({{0.1f, 0.72f}, {0.32f, 0.9f}, {0.46f, 1.2f}, {0.34f, 1.48f}, {0, 1.6f}}, 8), 12)
            .Smooth()
            .PaintFaces([](Vec3 p, Vec3) {
                // Twelve stripes of 30 degrees, with 12 added to keep the quotient positive. The
                // number of stripes must be even for the colours to alternate across the seam at
                // 180 degrees, where stripe 17 meets stripe 6.
                return static_cast<int>(std::atan2(p.z, p.x) / Radians(30) + 12) % 2 == 0 ? kLacquer : kCream;
            });
    // The disc closes the open mouth of the balloon and is flipped to be seen from below. The
    // final turn acts on the ropes alone and sets the four of them between the axes.
    SaveMesh("flying_basket",
             Basket()
                 .Add(balloon)
                 .Add(Disc(0.1f, 12).Flip().Paint(kGlow).Move({0, 0.72f, 0}))
                 .Add(Rod({0.31f, 0.3f, 0}, {0.3f, 0.88f, 0}, 0.007f, 4).Paint(kDarkWood).Around(4).Turn({0, 45, 0})));
    // The wheel is finished about its own centre, then raised by 0.24 + 0.03 = 0.27 to touch the
    // ground. The shaft and its prop are given in the cart's coordinates, so they must be added
    // after that move and before Mirror makes the other side.
    SaveMesh("cart",
             Basket()
                 .Scale({1.1f, 1, 1.3f})
                 .Move({0, 0.5f, 0})
                 .Add(Block({0.5f, 0.05f, 0.7f}, {0, 0.45f, 0}, kWood))
                 .Add(Torus(0.24f, 0.03f, 14, 4)
                          .Paint(kDarkWood)
                          .Add(Rod({}, {0.23f, 0, 0}, 0.015f, 4).Paint(kPaleWood).Around(6))
                          .Turn({0, 0, 90})
                          .Move({0.3f, 0.27f, 0.12f})
                          .Add(Sweep({{0.26f, 0.27f, 0.12f}, {0.24f, 0.47f, -0.3f}, {0.24f, 0.85f, -0.7f}}, {0.02f})
                                   .Add(Rod({0.24f, 0.47f, -0.3f}, {0.24f, 0, -0.34f}, 0.02f))
                                   .Paint(kWood))
                          .Mirror()));
}

RECIPE(Rewards) {
    const Mesh blossom =
        Ellipsoid({0.009f, 0.003f, 0.012f}, 6).Paint(Rgb(0xffe48a)).Move({0, 0.003f, 0.016f}).Around(5);
    // This is half a coin: the profile has no underside, because the mirror in Y supplies the
    // other face, blossom included. The thickness is therefore twice 0.006. The turn then stands
    // the coin on its edge.
    SaveMesh("coin", Banded({{0.05f, 0}, {0.05f, 0.006f}, {0.042f, 0.006f}, {0.04f, 0.003f}, {0, 0.003f}},
                            {kBronze, kGold, kBronze, kGold}, 16)
                         .Add(blossom)
                         .Mirror({1, -1, 1})
                         .Turn({90, 0, 0}));
    SaveMesh("star", Extrude(StarOutline(5, 0.1f, 0.048f), 0.03f, 0.012f).Gradient(kGold, kGlow));
    // The bands are 0.01 higher and 0.02 deeper than the chest, so they stand 0.01 proud and share
    // no face with it. On the lid their 0.31 is scaled by 0.42 to 0.13, again 0.01 above the lid's
    // 0.12.
    const Mesh bands = Block({0.05f, 0.31f, 0.42f}, {0.2f, 0, 0}, kGold).Mirror();
    SaveMesh("chest", Block({0.6f, 0.3f, 0.4f}, {}, kLacquer)
                          .Add(bands)
                          .Add(Box({0.32f, 0.01f, 0.3f}).Paint(kInk).Move({0, 0.3f, 0})));
    // The last move puts the origin on the lower back edge, so a turn about X opens the lid as a
    // hinge would. Closed on the chest, the lid belongs at {0, 0.3, 0.2}.
    SaveMesh("chest_lid", Block({0.6f, 0.12f, 0.4f}, {}, kLacquer)
                              .Add(Mesh(bands).Scale({1, 0.42f, 1}))
                              .Add(Block({0.08f, 0.1f, 0.02f}, {0, -0.04f, -0.21f}, kGold))
                              .Move({0, 0, -0.2f}));
    // The dark panel, with its top at 0.59, shows through gaps of 0.06 between the slats, which
    // makes the solid box look open.
    SaveMesh("offering_box",
             Block({0.9f, 0.5f, 0.55f}, {0, 0.08f, 0}, kWood)
                 .Add(Block({0.09f, 0.68f, 0.09f}, {0.43f, 0, 0.26f}, kDarkWood).Mirror().Mirror({1, 1, -1}))
                 .Add(Box({0.8f, 0.01f, 0.45f}).Paint(kInk).Move({0, 0.585f, 0}))
                 .Add(Box({0.84f, 0.04f, 0.04f}).Paint(kPaleWood).Row(6, {0, 0, 0.1f}).Move({0, 0.62f, 0}))
                 .Add(Mesh(blossom).Scale(4).Turn({-90, 0, 0}).Move({0, 0.33f, -0.27f})));
}

RECIPE(Pad) {
    const Mesh roller = Rod({0, -0.125f, 0}, {0, 0.125f, 0}, 0.012f, 8)
                            .Paint(kLacquer)
                            .Add(Sphere(0.016f, 8).Paint(kGold).Row(2, {0, 0.26f, 0}));
    const Mesh body = RoundedBox({0.34f, 0.24f, 0.012f}, 0.004f).Paint(kWood).Add(Mesh(roller).Row(2, {0.35f, 0, 0}));
    // The screen is 0.014 deep and the board 0.012, so it stands 0.001 proud and the faces do not
    // coincide. The move leaves the front of the screen 0.001 behind the origin plane.
    SaveMesh("pad", Mesh(body).Add(Box({0.31f, 0.22f, 0.014f}).Paint(kInk)).Move({0, 0, 0.008f}));
    // Another player's pad, whose screen this device does not show: its face is a panel of pale wood.
    SaveMesh("pad_plain", Mesh(body).Add(Box({0.31f, 0.22f, 0.014f}).Paint(kPaleWood)).Move({0, 0, 0.008f}));
    SaveMesh("pad_wrist", Banded({{0, 0}, {0.026f, 0}, {0.026f, 0.008f}, {0.02f, 0.01f}, {0.012f, 0.014f}, {0, 0.015f}},
                                 {kBronze, kBronze, kGold, kWater * 1.6f, kWater * 2.2f}, 12));
}

RECIPE(Markers) {
    // A strip without thickness, hence TwoSided. The outer radius is 0.5, so the scale of the ring
    // is its diameter.
    SaveMesh("marker_ring", Lathe({{0.5f, 0}, {0.42f, 0}}, 32).TwoSided());
    // Drawn pointing to +Y, one unit long; the turn lays it flat, pointing to +Z.
    SaveMesh(
        "marker_arrow",
        Extrude({{0, 0.5f}, {-0.4f, 0}, {-0.16f, 0.04f}, {-0.16f, -0.5f}, {0.16f, -0.5f}, {0.16f, 0.04f}, {0.4f, 0}},
                0.08f, 0.02f)
            .Turn({90, 0, 0}));
}

RECIPE(ArenaDressing) {
    // The leg leans in to 0.16 and out again to 0.26 at height 0.82, where the bowl has a radius
    // of about 0.27, so the two meet.
    const Mesh leg = Sweep(Spline({{0.36f, 0, 0}, {0.16f, 0.35f, 0}, {0.26f, 0.82f, 0}}, 4), {0.03f}, 4).Paint(kIron);
    SaveMesh("brazier",
             Banded({{0, 0.72f}, {0.24f, 0.78f}, {0.36f, 0.96f}, {0.38f, 1}, {0.32f, 1}, {0.3f, 0.95f}, {0, 0.98f}},
                    {kIron, kBronze, kGold, kGold, kInk, Rgb(0xe8702c)}, 12)
                 .Add(Mesh(leg).Around(3)));
    // The sideways shift is multiplied by the height, so the foot of the flame stays on the axis
    // and the sway grows to at most 0.07 at the tip. Warp comes before Smooth, which then works on
    // the bent shape.
    SaveMesh("flame", Lathe(Spline2({{0, 0}, {0.26f, 0.14f}, {0.24f, 0.42f}, {0.09f, 0.72f}, {0, 1}}, 8), 8)
                          .Warp([](Vec3 p) { return p + Vec3{0.07f * p.y * Sine(p.y * 400), 0, 0}; })
                          .Smooth(80)
                          .Gradient(Rgb(0xffe070), Rgb(0xff4818)));

    // Half a drum, open at its widest point, where the mirror in Y joins the other half. That
    // mirror has to come before the turn, while the drum's axis is still Y.
    const Mesh shell = Banded({{0.5f, 0}, {0.48f, 0.2f}, {0.44f, 0.33f}, {0.42f, 0.42f}, {0.14f, 0.42f}, {0, 0.42f}},
                              {kLacquer, kLacquer, kSand, kCream, kIndigo}, 16)
                           .Add(Geode(0).Scale(0.02f).Paint(kInk).Move({0.435f, 0.37f, 0}).Around(12));
    const Mesh trestle = Rod({0.55f, 0, 0.22f}, {0.3f, 0.72f, 0.22f}, 0.045f, 4)
                             .Mirror()
                             .Add(Rod({-0.45f, 0.3f, 0.22f}, {0.45f, 0.3f, 0.22f}, 0.035f, 4));
    SaveMesh("drum", Mesh(shell)
                         .Mirror({1, -1, 1})
                         .Turn({90, 0, 0})
                         .Move({0, 1.05f, 0})
                         .Add(Mesh(trestle).Paint(kDarkWood).Mirror({1, 1, -1})));
}

RECIPE(WornThings) {
    // The last band slopes from the mouth down to 0.3 on the axis, so the quiver looks hollow from
    // above.
    SaveMesh("quiver",
             Banded({{0, 0}, {0.045f, 0}, {0.048f, 0.06f}, {0.056f, 0.42f}, {0.06f, 0.5f}, {0.05f, 0.5f}, {0, 0.3f}},
                    {kBronze, kBronze, kWood, kLacquer, kCream, kInk}, 10));
    SaveMesh("shield",
             Lathe({{0, -0.01f}, {0.28f, -0.01f}, {0.28f, 0.015f}, {0.25f, 0.015f}, {0.14f, 0.045f}, {0, 0.055f}}, 20)
                 .Smooth(30)
                 .Turn({90, 0, 0}));
}
