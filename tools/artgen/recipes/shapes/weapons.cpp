// Every weapon has its origin in the middle of the grip. Blades rise along +Y with the edge on +Z; the others shoot
// along +Z.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

constexpr Colour kEdge = Rgb(0xf8fcff);
constexpr Colour kJade = Rgb(0x4ca88c);

/// The blade's width at one height.
struct Station {
    // `back` and `edge` are positions along Z. A station where the two are equal is a point.
    float y, back, edge;
};

// Builds one side as three strips from back to edge, then mirrors it across X. Stations must rise
// in y, and the last one should be a point, or the tip stays open. The lower end is open in any
// case and has to be covered by the fittings.
Mesh SingleEdged(const std::vector<Station>& stations, Colour flat) {
    // `from` and `to` are fractions of the blade's width, `fromX` and `toX` the half thickness
    // there. Neighbouring strips use the same values where they meet, so no gap opens: 0 at the
    // back, 0.004 at 12%, 0.0035 at 62% and 0 at the edge.
    const auto strip = [&](float from, float to, float fromX, float toX) {
        return Sheet(1, stations.size() - 1, [&](float u, float v) {
            // The sheet has one row for each station, so v times the last index is a whole number
            // but for rounding error. lround finds the right station where a cast could turn
            // 2.9999 into 2.
            const Station& s = stations[std::lround(v * (stations.size() - 1))];
            // At a point the X of the whole row becomes 0, which closes the tip. The exact
            // comparison works because such stations give the same literal twice.
            return Vec3{s.back == s.edge ? 0 : Mix(fromX, toX, u), s.y, Mix(s.back, s.edge, Mix(from, to, u))};
        });
    };
    Mesh side = strip(0, 0.12f, 0, 0.004f).Paint(flat * 0.6f);
    side.Add(strip(0.12f, 0.62f, 0.004f, 0.0035f).Gradient(flat * 0.75f, flat))
        .Add(strip(0.62f, 1, 0.0035f, 0).Paint(kEdge));
    return side.Mirror();
}

Mesh WrappedGrip(float bottom, float top, Colour cord, Colour under) {
    // The rounded count is spread over the real length, so the cord fills the grip evenly: 0.21 /
    // 0.024 = 8.75 gives 9 turns, 0.0233 apart. A length under 0.012 would give 0 turns and a
    // division by zero below.
    const int turns = std::lround((top - bottom) / 0.024f);
    const Mesh band = Lathe({{0.0135f, -0.01f}, {0.017f, 0}, {0.0135f, 0.01f}}, 8).Paint(cord).Smooth(80);
    // Row is centred on the origin and the cylinder starts there, so one is moved to the middle of
    // the grip and the other to its bottom. The scale comes last to make cord and core oval
    // together.
    return Cylinder(0.014f, top - bottom, 8)
        .Paint(under)
        .Move({0, bottom, 0})
        .Add(Mesh(band).Row(turns, {0, (top - bottom) / turns, 0}).Move({0, (top + bottom) / 2, 0}))
        .Scale({0.85f, 1, 1.1f});
}

// `limb` runs from the middle of the grip to the upper tip; the lower limb is its mirror image.
// The grip is added after the mirror because it covers both halves.
Mesh Bow(const std::vector<Vec3>& limb, Colour wood, Colour binding) {
    const std::vector<Vec3> path = Spline(limb, 12);
    Mesh upper = Sweep(path, {0.015f, 0.017f, 0.012f, 0.009f, 0.006f}).Gradient(wood * 0.7f, wood).Smooth(70);
    // A binding covers the first 40% of a step of the path, and its radius must exceed the limb's,
    // which tapers. The path needs at least ten points, since path[9] is read.
    for (const int at : {4, 8})
        upper.Add(Rod(path[at], Mix(path[at], path[at + 1], 0.4f), at == 4 ? 0.018f : 0.013f).Paint(binding));
    upper.Add(Sphere(0.011f, 6).Paint(kGold).Move(path.back()));
    return upper.Mirror({1, -1, 1}).Add(WrappedGrip(-0.06f, 0.06f, binding, kDarkWood).Scale({1.25f, 1, 1.05f}));
}

/// From the nock at the origin along +Z.
Mesh Arrow(float length, float radius, Colour feathers) {
    // The vane is flat, so it needs TwoSided. The colour changes at y 0.04, measured before the
    // arrow is turned to +Z.
    const Mesh vane = Polygon({{0, 0.02f}, {0.02f, 0.012f}, {0.018f, 0.06f}, {0, 0.11f}}).TwoSided().Paint([=](Vec3 p) {
        return p.y < 0.04f ? feathers : kCream;
    });
    // The point of the head is at its own origin, so the arrow ends exactly at `length`. The head
    // reaches back 0.065 and the shaft stops 0.05 short, so they overlap: for 0.75 the shaft ends
    // at 0.7 and the head starts at 0.685.
    const Mesh head =
        Lathe({{0, -0.065f}, {0.014f, -0.048f}, {0, 0}}, 4).Paint(kSteel).Scale({0.5f, 1, 1}).Move({0, length, 0});
    return Cylinder(radius, length - 0.05f, 6).Paint(kPaleWood).Add(Mesh(vane).Around(3)).Add(head).Turn({90, 0, 0});
}

/// An outline drawn from the side, as (z, y), given width along X.
Mesh SideOn(const Outline& outline, float width, float bevel) {
    return Extrude(outline, width, bevel).Turn({0, -90, 0});
}

}  // namespace

RECIPE(Blades) {
    std::vector<Station> curve;
    for (int i = 0; i <= 7; ++i) {
        // The blade bends back with the square of the height, so it leaves the grip straight: the
        // shift is about -0.011 halfway and -0.045 at t = 1.
        const float t = i / 7.0f, sweep = -0.045f * t * t;
        curve.push_back({0.08f + 0.7f * t, sweep - 0.018f, sweep + 0.02f - 0.004f * t});
    }
    // These go on from the loop's last height, 0.78, and narrow the blade from 0.034 to 0.024 and
    // then to nothing.
    curve.insert(curve.end(), {{0.82f, -0.069f, -0.045f}, {0.85f, -0.074f, -0.074f}});
    // The collar around 0.09 covers 0.076 to 0.104 and so hides the open end of the blade at 0.08.
    SaveMesh("blade_reed", SingleEdged(curve, kSteel)
                               .Add(WrappedGrip(-0.14f, 0.07f, kIndigo, kCream))
                               .Add(Cylinder(0.044f, 0.008f, 12).Paint(kGold).Scale({0.8f, 1, 1}).Move({0, 0.07f, 0}))
                               .Add(RoundedBox({0.013f, 0.028f, 0.043f}, 0.003f).Paint(kGold).Move({0, 0.09f, 0.001f}))
                               .Add(Ellipsoid({0.016f, 0.012f, 0.02f}, 8).Paint(kGold).Move({0, -0.14f, 0})));

    const Mesh broad = SingleEdged({{0.08f, -0.02f, 0.024f},
                                    {0.25f, -0.018f, 0.034f},
                                    {0.45f, -0.026f, 0.046f},
                                    {0.62f, -0.056f, 0.046f},
                                    {0.68f, -0.044f, 0.032f},
                                    {0.76f, -0.048f, -0.002f},
                                    {0.82f, -0.07f, -0.07f}},
                                   Rgb(0xe0703c));
    SaveMesh(
        "blade_ember",
        Mesh(broad)
            .Add(WrappedGrip(-0.1f, 0.07f, kLacquer, kInk))
            .Add(Sweep(Spline({{0, 0.115f, -0.06f}, {0, 0.078f, -0.04f}, {0, 0.078f, 0.04f}, {0, 0.04f, 0.066f}}, 8),
                       {0.005f, 0.013f, 0.013f, 0.005f})
                     .Paint(kGold)
                     .Smooth(70))
            .Add(Torus(0.022f, 0.006f, 12, 5).Paint(kGold).Turn({0, 0, 90}).Move({0, -0.122f, 0})));

    // The back lies at z 0, so this is half of a two-edged blade.
    const Mesh leaf = SingleEdged(
        {{0.08f, 0, 0.022f}, {0.3f, 0, 0.018f}, {0.62f, 0, 0.03f}, {0.76f, 0, 0.021f}, {0.87f, 0, 0}}, kJade);
    const Mesh wing =
        SideOn({{0, 0.06f}, {0.04f, 0.068f}, {0.075f, 0.115f}, {0.035f, 0.094f}, {0, 0.1f}}, 0.018f, 0.003f)
            .Paint(kSteel);
    // The mirror in Z completes blade and wing. Grip and beads are whole already and come after
    // it.
    SaveMesh(
        "blade_jade",
        Mesh(leaf)
            .Add(wing)
            .Mirror({1, 1, -1})
            .Add(WrappedGrip(-0.1f, 0.065f, kCream, kPine))
            .Add(Geode(0).Scale({0.016f, 0.022f, 0.016f}).Paint(kJade).Row(2, {0, 0.198f, 0}).Move({0, -0.015f, 0})));
}

RECIPE(Bows) {
    SaveMesh("bow_willow",
             Bow({{0, 0, 0}, {0, 0.16f, -0.005f}, {0, 0.36f, -0.05f}, {0, 0.54f, -0.12f}, {0, 0.62f, -0.16f}},
                 kPaleWood, kPine));
    Mesh crane = Bow(
        {{0, 0, 0}, {0, 0.14f, 0.015f}, {0, 0.3f, -0.03f}, {0, 0.43f, -0.125f}, {0, 0.52f, -0.16f}, {0, 0.58f, -0.13f}},
        kLacquer, kCream);
    const Mesh plume = SideOn({{0, 0.07f}, {0.05f, 0.12f}, {0.075f, 0.24f}, {0.04f, 0.19f}, {0.035f, 0.27f}, {0, 0.2f}},
                              0.008f, 0.002f);
    // Bow has already mirrored the limbs, so the plume is mirrored by itself before it is added.
    SaveMesh("bow_crane", crane.Add(Mesh(plume).Gradient(kGold, kCream).Mirror({1, -1, 1})));
    SaveMesh("arrow", Arrow(0.75f, 0.0045f, kLacquer));
}

RECIPE(Crossbow) {
    Mesh crossbow = SideOn({{-0.1f, 0.05f},
                            {-0.035f, 0.035f},
                            {-0.04f, -0.065f},
                            {0.005f, -0.07f},
                            {0.03f, 0.03f},
                            {0.2f, 0.04f},
                            {0.32f, 0.055f},
                            {0.32f, 0.08f},
                            {-0.09f, 0.08f}},
                           0.034f, 0.006f)
                        .Gradient(kDarkWood, kWood);
    const Mesh limb =
        Sweep(Spline({{0, 0.07f, 0.29f}, {0.09f, 0.072f, 0.28f}, {0.17f, 0.08f, 0.235f}, {0.22f, 0.085f, 0.21f}}, 6),
              {0.014f, 0.006f})
            .Paint(kLacquer)
            .Smooth(70);
    // Knob and string repeat the last point of the limb, so the three must change together. The
    // string is straight to the middle, and Mirror adds the other half of knob, limb and string.
    crossbow.Add(Mesh(limb)
                     .Add(Sphere(0.01f, 6).Paint(kGold).Move({0.22f, 0.085f, 0.21f}))
                     .Add(Rod({0.22f, 0.085f, 0.21f}, {0, 0.088f, 0.02f}, 0.0018f, 4).Paint(kCream))
                     .Mirror());
    // The top of the rail is at 0.083. A bolt of radius 0.005 lying on it has its axis at 0.088,
    // the height of the string in the middle.
    crossbow.Add(Box({0.012f, 0.004f, 0.34f}).Paint(kSteel).Move({0, 0.081f, 0.15f}));
    crossbow.Add(RoundedBox({0.044f, 0.036f, 0.04f}, 0.005f).Paint(kGold).Move({0, 0.066f, 0.29f}));
    crossbow.Add(
        Sweep({{0, 0.035f, 0.05f}, {0, 0.012f, 0.046f}, {0, -0.005f, 0.056f}}, {0.005f, 0.003f}, 4).Paint(kGold));
    SaveMesh("crossbow",
             crossbow.Add(Torus(0.014f, 0.0025f, 10, 4).Paint(kGold).Turn({90, 0, 0}).Move({0, 0.096f, -0.05f})));
    SaveMesh("bolt", Arrow(0.3f, 0.005f, kIndigo));
    // The move puts the top of the box at y 0, so the clip hangs below its origin.
    SaveMesh("crossbow_clip", RoundedBox({0.026f, 0.07f, 0.13f}, 0.004f)
                                  .Paint(kPaleWood)
                                  .Add(RoundedBox({0.03f, 0.074f, 0.014f}, 0.003f).Paint(kBronze).Row(2, {0, 0, 0.09f}))
                                  .Move({0, -0.035f, 0}));
}

RECIPE(ThrowingStar) {
    // After the turn the flat faces have normals along Y and the bevels do not, which is how the
    // colours are chosen. PaintFaces must therefore follow the turn.
    const Mesh point =
        Extrude({{0.016f, -0.008f}, {0.042f, -0.017f}, {0.09f, 0}, {0.042f, 0.017f}, {0.016f, 0.008f}}, 0.006f, 0.003f)
            .Turn({90, 0, 0})
            .PaintFaces([](Vec3, Vec3 normal) { return std::abs(normal.y) > 0.99f ? kIron * 2 : kEdge; });
    SaveMesh("throwing_star", Mesh(point).Around(6).Add(Torus(0.02f, 0.0065f, 12, 4).Paint(kGold)));
}
