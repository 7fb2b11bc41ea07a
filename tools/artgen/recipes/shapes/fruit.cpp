// Fruit is modelled about one unit in radius with its stem on +Y, and is cut along the plane z = 0.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

constexpr Colour kLeafGreen = Rgb(0x4fae35);
constexpr Colour kStem = Rgb(0x6b4424);
constexpr Colour kPip = Rgb(0x3a2012);
constexpr float kLift = 0.012f;  ///< Between layers of a cut face, so that they do not flicker.

/// A ring of a cut face. Colours blend from one to the next.
struct Layer {
    float depth;  ///< Below the skin, as a share of the fruit's radius.
    Colour colour;
};

// Lengths are in fruit units, where the widest radius is about 1, and Save turns them into metres
// at the end. Recipes fill the fields by name, which C++ allows in the order of declaration alone,
// so moving a field can break them.
struct Fruit {
    std::string name;
    float radius;     ///< Metres for one unit.
    Outline profile;  ///< Control points of the silhouette, from the bottom of the axis to its top.
    int rows = 12;
    int sides = 16;
    // Receives points in fruit units, before `shape` and `radius` are applied, and has no default,
    // so a recipe must set it.
    std::function<Colour(Vec3)> skin;
    std::vector<Layer> flesh;  ///< Outermost first; the last lies on the axis.
    Mesh seeds;                ///< On the cut face, facing -Z.
    Mesh leftTrim, rightTrim;  ///< Stems, leaves and marks that go with the +Z and the -Z half.
    std::function<Vec3(Vec3)> shape = [](Vec3 p) { return p; };  ///< Must keep the cut plane in place.
};

// Builds the flat face from rings. Each ring joins two neighbouring layers, both shrunken copies
// of the silhouette, and the half on +X is mirrored at the end. The first layer needs a depth of 0
// for the face to reach the skin.
Mesh CutFace(const Outline& profile, const std::vector<Layer>& flesh) {
    const float width = std::ranges::max(profile, {}, &Vec2::x).x, height = std::ranges::max(profile, {}, &Vec2::y).y;
    const int rows = static_cast<int>(profile.size()) - 1;
    const auto at = [&](const Layer& layer, Vec2 p) {
        // X shrinks by the depth and Y by the depth times width / height, which keeps a ring as
        // thick at the ends as at the sides: on a banana 4.7 high, a depth of 0.2 takes 0.2 off
        // both. In a fruit wider than it is high the factor for Y would drop below zero near the
        // middle and turn the ring over, hence the limit.
        return Vec3{p.x * (1 - layer.depth), p.y * std::max(1 - layer.depth * width / height, 0.0f), 0};
    };
    Mesh face;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Fewer than
    // two layers give no face.
    for (std::size_t i = 0; i + 1 < flesh.size(); ++i) {
        const Layer &outer = flesh[i], &inner = flesh[i + 1];
        // Built with the layer's number for Z, so that it can be painted by it, and then pressed flat.
        Mesh band = Sheet(1, rows, [&](float u, float v) {
            // The sheet has one row for each span of the profile, so v * rows is a whole number
            // but for rounding error, which lround removes. The edge thus uses the very points of
            // the skin and closes without cracks.
            return at(u == 0 ? inner : outer, profile[std::lround(v * rows)]) + Vec3{0, 0, u};
        });
        band.Paint([&](Vec3 p) { return Mix(inner.colour, outer.colour, p.z); });
        // Pressing flat has to follow the painting, since Z holds the blend until then: 0 on the
        // inner edge, 1 on the outer.
        face.Add(band.Warp([](Vec3 p) { return Vec3{p.x, p.y, 0}; }));
    }
    return face.Mirror();
}

// Writes the whole fruit and, unless told otherwise, its two halves. All three use the same
// profile, skin and finish, so that the halves can take the place of the whole without a visible
// change in outline or pattern.
void Save(const Fruit& fruit, bool withHalves = true) {
    const Outline profile = Spline2(fruit.profile, fruit.rows);
    // Sides are in proportion to the angle: 16 for the whole fruit make 8 for a half. An even
    // count lets the facets of the halves match.
    const auto skin = [&](float degrees) { return Lathe(profile, fruit.sides * degrees / 360, degrees); };
    // The order matters. `shape` expects fruit units and so comes before the scale, and smoothing
    // sees the bent surface. Trims, cut face and seeds pass through `shape` too, so recipes place
    // them on the unbent fruit.
    const auto finish = [&](Mesh mesh) { return mesh.Warp(fruit.shape).Smooth(65).Scale(fruit.radius); };
    SaveMesh(fruit.name, finish(skin(360).Paint(fruit.skin).Add(fruit.leftTrim).Add(fruit.rightTrim)));
    if (!withHalves) return;

    // The face looks towards -Z, so a negative shift brings the seeds in front of it.
    const Mesh face = CutFace(profile, fruit.flesh).Add(Mesh(fruit.seeds).Move({0, 0, -kLift}));
    SaveMesh(fruit.name + "_left", finish(skin(180).Paint(fruit.skin).Add(face).Add(fruit.leftTrim)));
    // The half skin is turned before it is painted, so its pattern is that of the -Z side of the
    // whole fruit. The face is flipped in Z alone: its seeds come out on the other side, and left
    // and right still agree with the first half.
    SaveMesh(
        fruit.name + "_right",
        finish(skin(180).Turn({0, 180, 0}).Paint(fruit.skin).Add(Mesh(face).Scale({1, 1, -1})).Add(fruit.rightTrim)));
}

// Points of a circle at steps of about 22.5 degrees, stretched by `height`. `tip` moves just the
// two poles: a positive value draws them to a point, a negative one flattens them, as for the
// orange, whose poles are at 0.92 instead of 0.95.
Outline Round(float height, float tip = 0) {
    return {
        {0, -height - tip},      {0.38f, -0.92f * height}, {0.71f, -0.71f * height}, {0.92f, -0.38f * height}, {1, 0},
        {0.92f, 0.38f * height}, {0.71f, 0.71f * height},  {0.38f, 0.92f * height},  {0, height + tip}};
}

// `base` should lie a little below the top of the fruit, so that the stem is rooted in it: the
// apple's top is at 0.62 and its stem starts at 0.6. The stem leans towards +X.
Mesh Stem(float base, float length) {
    return Sweep({{0, base, 0}, {0.02f, base + length * 0.6f, 0}, {0.1f, base + length, 0}}, {0.04f, 0.045f, 0.065f}, 5)
        .Paint(kStem);
}

// The leaf points along +Z, is raised by 40 degrees and then turned by `yaw`. Yaws between -90 and
// 90 keep it on the +Z half, so they suit `leftTrim`; the other half takes angles around 180, such
// as the peach's 250.
Mesh StemLeaf(float height, float yaw) {
    return Leaf(0.8f, 0.42f, 0.3f).Gradient(kLeafGreen * 0.6f, kLeafGreen).Turn({-40, yaw, 0}).Move({0, height, 0});
}

/// A drop with its point on +Y.
Mesh Seed(float size, Colour colour = kPip) {
    return Polygon({{0, 1}, {-0.5f, 0}, {-0.45f, -0.5f}, {0, -0.8f}, {0.45f, -0.5f}, {0.5f, 0}})
        .Scale(size)
        .Paint(colour);
}

/// Copies round an oval, each with its +Y towards the middle.
Mesh Wreath(const Mesh& item, int count, Vec2 radii, float phase = 0) {
    Mesh wreath;
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f * (i + phase) / count;
        // At angle 0 the copy sits on +X, and a turn of 90 degrees points its +Y to -X, the
        // middle. On an oval the angle is that of the circle, so the aim is approximate.
        wreath.Add(Mesh(item).Turn({0, 0, angle + 90}).Move({Cosine(angle) * radii.x, Sine(angle) * radii.y, 0}));
    }
    return wreath;
}

// The pips are added after the paint so that they keep their own colour. They lie one kLift before
// the core, and Save lifts the core by another, which makes three separate layers.
Mesh Core(float height, Colour colour) {
    const Mesh pips = Seed(0.15f).Turn({0, 0, 14}).Move({0.13f, 0, -kLift}).Mirror();
    return Polygon({{0, 0.7f},
                    {-0.06f, 0.35f},
                    {-0.26f, 0.14f},
                    {-0.3f, -0.08f},
                    {-0.18f, -0.27f},
                    {0, -0.55f},
                    {0.18f, -0.27f},
                    {0.3f, -0.08f},
                    {0.26f, 0.14f},
                    {0.06f, 0.35f}})
        .Paint(colour)
        .Add(pips)
        .Move({0, height, 0});
}

Mesh Segments(int count, float height, Colour inner, Colour outer) {
    // Taking 2.2 degrees off both sides leaves a gap of 4.4 between segments, through which the
    // pith shows. Ten segments have a half angle of 18 - 2.2 = 15.8.
    const float half = 180.0f / count - 2.2f;
    Mesh wedge = Polygon(
        {{0.1f, 0}, Polar(-half, 0.76f), Polar(-half * 0.6f, 0.83f), Polar(half * 0.6f, 0.83f), Polar(half, 0.76f)});
    wedge.Paint([&](Vec3 p) { return Mix(inner, outer, Length(p) / 0.8f); });
    // Around turns about Y, so the wedge is laid down, repeated and stood up again. The stretch by
    // `height` comes last, to turn the finished circle into the fruit's oval.
    return wedge.Turn({90, 0, 0}).Around(count).Turn({-90, 0, 0}).Scale({1, height, 1});
}

// A solid that straddles the cut plane, so that half of it bulges from either face.
Mesh Pit(float size) {
    return Ellipsoid({0.8f * size, 1.1f * size, 0.45f * size}, 8).Paint(Rgb(0x8a4526)).Mottle(0.3f);
}

/// Copies of a mark that faces -Z, staggered over the +Z half of the skin.
Mesh Studs(const Mesh& mark, const Outline& controlPoints, int rows, int perRow) {
    // Three more rows than are used: the loop starts at 2 and ends at rows + 1, which keeps the
    // marks off the bottom pole and the neighbours on both sides within the profile.
    const Outline profile = Spline2(controlPoints, rows + 3);
    Mesh studs;
    for (int row = 2; row < rows + 2; ++row) {
        const Vec2 slope = profile[row + 1] - profile[row - 1];
        // The angle of the skin, from the points before and after. An upright wall gives 0; where
        // the fruit narrows towards the top, slope.x is negative, the tilt positive, and the mark
        // looks upwards.
        const float tilt = std::atan2(-slope.x, slope.y) / Radians(1);
        for (int i = 0; i < perRow; ++i) {
            // Yaws lie between 90 and 270, which takes a mark from -Z to the +Z half. Even and odd
            // rows differ by half a step: with 5 marks, even rows start at 99 degrees and odd ones
            // at 117. The quarter step left at the ends keeps mark centres off the cut.
            const float yaw = 90 + 180 * (i + (row % 2 == 0 ? 0.25f : 0.75f)) / perRow;
            // Marks shrink with the fruit's width, down towards 0.4 at the poles, so that they do
            // not crowd there. Scaling comes before the move, or it would pull them off the skin.
            studs.Add(Mesh(mark)
                          .Scale(0.4f + 0.6f * profile[row].x)
                          .Turn({tilt, 0, 0})
                          .Move({0, profile[row].y, -profile[row].x})
                          .Turn({0, yaw, 0}));
        }
    }
    return studs;
}

// Takes a copy, so the trim passed in stays as it was. A turn and not a mirror image: what leans
// left on one half leans left on the other, seen from outside.
Mesh Opposite(Mesh mesh) { return mesh.Turn({0, 180, 0}); }

/// Half a circle of leaves, on the +Z side.
Mesh Fan(const Mesh& leaf, int count, float pitch, float height) {
    Mesh fan;
    // Leaves stand in the middle of equal shares of the half circle, three of them at -60, 0 and
    // 60 degrees, so that a fan and its Opposite make an even crown.
    for (int i = 0; i < count; ++i) fan.Add(Mesh(leaf).Turn({-pitch, 180 * (i + 0.5f) / count - 90, 0}));
    return fan.Move({0, height, 0});
}

// Describes a straight fruit and lets `shape` bend it, so `peel` and any trims are given along a
// straight Y axis. Both ends darken to the stem colour beyond 3.9.
Fruit Banana(std::string name, std::function<Colour(Vec3)> peel, Colour flesh) {
    // The rim of the cut has one colour for its whole length, taken from the peel at the origin,
    // so for a patterned peel it is the colour found there.
    const Colour rim = peel({0, 0, 0});
    return {.name = std::move(name),
            .radius = 0.034f,
            .profile = {{0, -4.4f},
                        {0.35f, -4.1f},
                        {0.8f, -3.2f},
                        {0.97f, -2},
                        {1, -0.7f},
                        {1, 0.7f},
                        {0.95f, 2},
                        {0.72f, 3.1f},
                        {0.28f, 3.9f},
                        {0.28f, 4.6f},
                        {0, 4.7f}},
            .rows = 20,
            .sides = 8,
            .skin = [peel](Vec3 p) { return Mix(peel(p), kStem, Ramp(3.9f, 4.4f, std::abs(p.y))); },
            .flesh = {{0, rim}, {0.2f, rim}, {0.24f, flesh}, {0.75f, flesh}, {1, flesh * 0.6f}},
            .shape =
                [](Vec3 p) {
                    // Y becomes an angle and X a distance from the centre of the bend. At radius
                    // 5, 11.5 degrees make an arc of about 1, so the length is kept; the tip at
                    // 4.7 comes to 54 degrees. Z is untouched, which keeps the cut flat.
                    const Vec2 bent = Polar(p.y * 11.5f, 5 + p.x);
                    return Vec3{bent.x - 4.5f, bent.y, p.z};
                }};
}

// The stem belongs to the left trim alone, because the whole fruit wears both trims and would show
// it twice. `shape` presses a crease into both cheeks: Z shrinks by 13 percent at x = 0 and not at
// all from 0.3 outwards. As it scales Z, the cut plane stays at 0.
Fruit Peach(std::string name, Colour base, Colour blush) {
    return {
        .name = std::move(name),
        .radius = 0.07f,
        .profile = {{0, -1.05f},
                    {0.35f, -0.88f},
                    {0.78f, -0.58f},
                    {1, -0.05f},
                    {0.92f, 0.5f},
                    {0.55f, 0.87f},
                    {0.22f, 0.88f},
                    {0, 0.76f}},
        .skin =
            [=](Vec3 p) { return Mix(base, blush, Ramp(-0.9f, 0.7f, p.y * 0.6f - p.x * 0.7f + Noise(p * 2) * 0.4f)); },
        .flesh =
            {{0, blush}, {0.05f, Rgb(0xffc04a)}, {0.45f, Rgb(0xffae30)}, {0.65f, Rgb(0xe2502e)}, {1, Rgb(0xb03020)}},
        .seeds = Pit(0.36f),
        .leftTrim = Stem(0.75f, 0.25f).Add(StemLeaf(0.85f, 70)),
        .rightTrim = StemLeaf(0.85f, 250),
        .shape = [](Vec3 p) { return Vec3{p.x, p.y, p.z * (1 - 0.13f * Ramp(0.3f, 0, std::abs(p.x)))}; }};
}

}  // namespace

RECIPE(Apple) {
    const Colour red = Rgb(0xe01b24);
    // Giving a colour at two depths keeps that ring plain, here red from 0 to 0.04, and confines
    // the blend to the next pair, 0.04 to 0.06. Other recipes make their peel and pith in the same
    // way.
    Save({.name = "apple",
          .radius = 0.07f,
          .profile = {{0, -0.74f},
                      {0.3f, -0.9f},
                      {0.64f, -0.72f},
                      {0.93f, -0.2f},
                      {1, 0.3f},
                      {0.78f, 0.78f},
                      {0.38f, 0.88f},
                      {0, 0.62f}},
          .rows = 18,
          .skin =
              [=](Vec3 p) {
                  // Noise that varies fast in X and Z but slowly in Y makes streaks from top to
                  // bottom.
                  const float streak = Noise({p.x * 4, p.y * 0.7f, p.z * 4});
                  // The distance is taken from the axis, so both the stem end and the bottom turn
                  // yellow, by 0.7 at most.
                  return Mix(red * (0.85f + 0.2f * streak), Rgb(0xf0b030),
                             Ramp(0.55f, 0.05f, Length(Vec2{p.x, p.z})) * 0.7f);
              },
          .flesh = {{0, red}, {0.04f, red}, {0.06f, Rgb(0xfbf0b8)}, {1, Rgb(0xfffbe0)}},
          .seeds = Core(-0.05f, Rgb(0xead998)),
          .leftTrim = Stem(0.6f, 0.6f).Add(StemLeaf(0.92f, -70))});
}

RECIPE(Pear) {
    const Colour green = Rgb(0xa8d02c);
    // The core is lowered by 0.35 into the belly, as the widest part of a pear lies below the
    // origin.
    Save({.name = "pear",
          .radius = 0.066f,
          .profile = {{0, -1.05f},
                      {0.5f, -1.08f},
                      {0.93f, -0.7f},
                      {0.98f, -0.15f},
                      {0.68f, 0.4f},
                      {0.48f, 0.95f},
                      {0.32f, 1.32f},
                      {0, 1.42f}},
          .rows = 18,
          .skin =
              [=](Vec3 p) { return Mix(green, Rgb(0xf0b838), Ramp(0, 1.5f, -p.x - p.y * 0.5f + Noise(p * 3) * 0.3f)); },
          .flesh = {{0, green}, {0.04f, green}, {0.07f, Rgb(0xf4f6c8)}, {1, Rgb(0xfffce8)}},
          .seeds = Core(-0.35f, Rgb(0xe4dfa4)),
          .leftTrim = Stem(1.35f, 0.55f).Add(StemLeaf(1.5f, -80))});
}

RECIPE(Citrus) {
    const Colour orange = Rgb(0xff8208), yellow = Rgb(0xffe11a), pith = Rgb(0xfff4d4);
    // The segments are stretched by 0.95, the height of the profile, to keep an even rim of pith.
    // The three pips need a kLift of their own, since Save lifts the segments and pips together.
    Save({.name = "orange",
          .radius = 0.072f,
          .profile = Round(0.95f, -0.03f),
          .skin = [=](Vec3 p) { return Mix(orange, Rgb(0xffa018), 0.4f + Noise(p * 6) * 0.5f); },
          .flesh = {{0, orange}, {0.06f, orange}, {0.09f, pith}, {1, pith}},
          .seeds = Segments(10, 0.95f, Rgb(0xffb838), Rgb(0xff8410))
                       .Add(Wreath(Seed(0.07f, pith), 3, {0.3f, 0.3f}).Move({0, 0, -kLift})),
          .leftTrim = Stem(0.88f, 0.16f).Add(StemLeaf(0.95f, 60))});
    Save(
        {.name = "lemon",
         .radius = 0.055f,
         .profile = {{0, -1.5f},
                     {0.2f, -1.34f},
                     {0.48f, -1.1f},
                     {0.87f, -0.62f},
                     {1, 0},
                     {0.87f, 0.62f},
                     {0.5f, 1.08f},
                     {0.22f, 1.32f},
                     {0, 1.55f}},
         .rows = 16,
         .skin =
             [=](Vec3 p) { return Mix(yellow * (0.94f + Noise(p * 6) * 0.06f), Rgb(0xb8d020), Ramp(1.1f, 1.7f, p.y)); },
         .flesh = {{0, yellow}, {0.06f, yellow}, {0.09f, pith}, {1, pith}},
         .seeds = Segments(8, 1.22f, Rgb(0xfff290), Rgb(0xf8d828))});
}

RECIPE(Watermelon) {
    const Colour dark = Rgb(0x146b2c), light = Rgb(0x7cc840);
    Save({.name = "watermelon",
          .radius = 0.125f,
          .profile = Round(1.22f),
          .rows = 12,
          .sides = 36,
          .skin =
              [=](Vec3 p) {
                  // Nine stripes round the fruit. The factor must be a whole number, or the
                  // pattern would break where atan2 jumps from 180 to -180 degrees. The 36 sides
                  // allow four to a stripe.
                  const float stripe = std::cos(std::atan2(p.z, p.x) * 9 + Noise(p * 4) * 0.9f);
                  // The second Ramp fades the light stripes out near the axis, where they would
                  // run together, and leaves the poles dark.
                  return Mix(dark, light, Ramp(-0.2f, 0.8f, stripe) * Ramp(0, 0.4f, Length(Vec2{p.x, p.z})));
              },
          .flesh = {{0, dark}, {0.05f, light}, {0.12f, Rgb(0xf0f8c8)}, {0.18f, Rgb(0xff5560)}, {1, Rgb(0xf01838)}},
          .seeds = Wreath(Seed(0.07f), 12, {0.58f, 0.75f}).Add(Wreath(Seed(0.065f), 6, {0.3f, 0.42f}, 0.25f)),
          .leftTrim = Stem(1.18f, 0.22f)});
}

RECIPE(Pineapple) {
    // Shared by Save and Studs, so that the scales sit on the skin that is really drawn.
    const Outline profile{{0, -1.3f}, {0.62f, -1.2f}, {0.93f, -0.7f}, {1, 0}, {0.92f, 0.7f}, {0.6f, 1.2f}, {0, 1.3f}};
    // A Lathe with four sides is a small pyramid. The turn points its tip to -Z, the direction
    // Studs expects of a mark.
    const Mesh scale = Lathe({{0.3f, -0.03f}, {0, 0.14f}}, 4)
                           .Gradient(Rgb(0xe88a14), Rgb(0xffdc48))
                           .Turn({-90, 0, 0})
                           .Scale({1, 1.3f, 1});
    const auto leaf = [](float length) {
        return Leaf(length, 0.38f, 0.3f).Paint([=](Vec3 p) { return Mix(Rgb(0x1c7a3c), Rgb(0x62c04a), p.z / length); });
    };
    // One half of the scales and crown. The tiers get longer, fewer and steeper towards the
    // middle, and the last, at 92 degrees, leans just past upright.
    const Mesh trim = Studs(scale, profile, 6, 5)
                          .Add(Fan(leaf(1), 4, 45, 1.2f))
                          .Add(Fan(leaf(1.4f), 3, 70, 1.2f))
                          .Add(Fan(leaf(1.7f), 2, 92, 1.2f));
    const Colour rind = Rgb(0x8a6a1c);
    Save({.name = "pineapple",
          .radius = 0.082f,
          .profile = profile,
          .rows = 9,
          .sides = 12,
          .skin = [=](Vec3 p) { return Mix(rind, Rgb(0x5c8024), Ramp(0, 1.3f, p.y)); },
          .flesh = {{0, rind},
                    {0.07f, Rgb(0xe8a018)},
                    {0.13f, Rgb(0xffd628)},
                    {0.7f, Rgb(0xffe458)},
                    {0.78f, Rgb(0xfff4b0)},
                    {1, Rgb(0xfff4b0)}},
          .seeds = Wreath(Seed(0.08f, Rgb(0xd89418)), 14, {0.74f, 1.02f}, 0.5f),
          .leftTrim = trim,
          .rightTrim = Opposite(trim)});
}

RECIPE(Strawberry) {
    const Outline profile{{0, -1.3f},     {0.3f, -1.12f}, {0.7f, -0.5f}, {1, 0.2f},
                          {0.88f, 0.72f}, {0.45f, 0.94f}, {0, 0.88f}};
    const Colour red = Rgb(0xf5183c), pale = Rgb(0xffdcd0);
    // The pips are shifted outwards by 0.015 before they are placed, so that they do not lie in
    // the plane of the skin.
    const Mesh trim = Studs(Seed(0.07f, Rgb(0xffe680)).Move({0, 0, -0.015f}), profile, 6, 5)
                          .Add(Fan(Leaf(0.85f, 0.42f, 0.4f).Paint(kLeafGreen), 3, 25, 0.92f));
    // The stem goes on a copy of the trim, so that the right half, made from the trim itself, has
    // none. The pale marks on the cut are seeds narrowed to 0.22, which point to the middle like
    // fibres.
    Save({.name = "strawberry",
          .radius = 0.055f,
          .profile = profile,
          .skin = [=](Vec3 p) { return Mix(red * 0.8f, Rgb(0xff4a40), Ramp(-0.5f, 1.1f, p.y)); },
          .flesh = {{0, red}, {0.15f, Rgb(0xff4050)}, {0.5f, Rgb(0xff8a88)}, {0.62f, pale}, {1, Rgb(0xff9890)}},
          .seeds = Wreath(Seed(0.17f, pale).Scale({0.22f, 1, 1}), 12, {0.46f, 0.56f}),
          .leftTrim = Mesh(trim).Add(Stem(0.85f, 0.45f).Paint(kLeafGreen)),
          .rightTrim = Opposite(trim)});
}

RECIPE(Kiwi) {
    const Colour brown = Rgb(0xa0783c), heart = Rgb(0xf4f8c0);
    // Two rings of 16 seeds, the outer one turned by half a gap so that its seeds fall between
    // those of the inner one.
    Save({.name = "kiwi",
          .radius = 0.052f,
          .profile = Round(1.25f, -0.04f),
          .skin = [=](Vec3 p) { return Mix(brown, Rgb(0x8a8c30), 0.3f + Noise(p * 5) * 0.5f); },
          .flesh = {{0, brown},
                    {0.04f, brown},
                    {0.07f, Rgb(0x58c018)},
                    {0.4f, Rgb(0x8ce030)},
                    {0.66f, Rgb(0x6cb020)},
                    {0.74f, heart},
                    {1, heart}},
          .seeds =
              Wreath(Seed(0.055f, kInk), 16, {0.38f, 0.6f}).Add(Wreath(Seed(0.045f, kInk), 16, {0.5f, 0.73f}, 0.5f)),
          .leftTrim = Stem(1.18f, 0.1f)});
}

RECIPE(Coconut) {
    const Colour husk = Rgb(0x7a4a28), meat = Rgb(0xfffcf4);
    // One eye, tilted 16 degrees towards +Z. The other half gets a copy turned by 120 degrees and
    // its mirror image, so the whole nut shows three at equal distances.
    const Mesh eyes = Sphere(0.12f, 6).Scale({1, 0.4f, 1}).Paint(kPip).Move({0, 1.06f, 0}).Turn({16, 0, 0});
    // The cut face is flat: the step from white to grey between 0.32 and 0.34, growing lighter
    // inwards, draws the hollow. There are no seeds to cover it.
    Save({.name = "coconut",
          .radius = 0.088f,
          .profile = Round(1.08f, 0.05f),
          .sides = 24,
          .skin =
              [=](Vec3 p) { return Mix(husk * 0.55f, Rgb(0xb07c48), 0.45f + 0.6f * Noise({p.x * 9, p.y, p.z * 9})); },
          .flesh = {{0, husk},
                    {0.09f, husk * 0.5f},
                    {0.11f, meat},
                    {0.32f, meat},
                    {0.34f, Rgb(0xa8a49c)},
                    {0.6f, Rgb(0xd4d2cc)},
                    {1, Rgb(0xe8eae8)}},
          .leftTrim = eyes,
          .rightTrim = Mesh(eyes).Turn({0, 120, 0}).Mirror()});
}

RECIPE(Plum) {
    // Takes the flesh, pit and crease of a peach and replaces the size, outline and trims. The
    // right trim has to be emptied, or the peach's leaf would remain.
    Fruit plum = Peach("plum", Rgb(0x4a1c9c), Rgb(0x9a2cb8));
    plum.radius = 0.056f;
    plum.profile = Round(1.08f, -0.05f);
    plum.leftTrim = Stem(1, 0.45f);
    plum.rightTrim = {};
    Save(plum);
}

RECIPE(Pomegranate) {
    const Colour rind = Rgb(0xc81450);
    // A low cone turned to face -Z, out of the cut.
    const Mesh aril = Lathe({{0.115f, 0}, {0, 0.06f}}, 6).Gradient(Rgb(0xa00428), Rgb(0xff4868)).Turn({-90, 0, 0});
    const Mesh crown = Fan(Leaf(0.5f, 0.3f, 0.25f).Paint(rind).Move({0, 0.14f, 0}).Scale({1, -1, 1}), 3, 50, 0.98f);
    // Three rings of 18, 12 and 6 seeds, with the middle one turned by half a gap.
    Save({.name = "pomegranate",
          .radius = 0.085f,
          .profile = Round(0.96f, 0.04f),
          .sides = 12,
          .skin = [=](Vec3 p) { return Mix(rind, Rgb(0xff6a48), 0.2f + 0.35f * p.y + 0.3f * Noise(p * 2)); },
          .flesh = {{0, rind}, {0.06f, rind}, {0.1f, Rgb(0xffe8c0)}, {1, Rgb(0xffd8b8)}},
          .seeds = Wreath(aril, 18, {0.72f, 0.68f})
                       .Add(Wreath(aril, 12, {0.48f, 0.45f}, 0.5f))
                       .Add(Wreath(aril, 6, {0.23f, 0.22f})),
          .leftTrim = crown,
          .rightTrim = Opposite(crown)});
}

RECIPE(Peaches) {
    Save(Peach("peach", Rgb(0xffc060), Rgb(0xff5a58)));

    // The peach that adds time wears a clock on either cheek.
    Fruit timePeach = Peach("time_peach", Rgb(0xffd8e8), Rgb(0xff58b0));
    // Both hands in one outline, an L with one arm up and the other towards +X.
    const Mesh hands =
        Polygon({{-0.04f, -0.04f}, {0.26f, -0.04f}, {0.26f, 0.04f}, {0.04f, 0.04f}, {0.04f, 0.34f}, {-0.04f, 0.34f}});
    // Made lying on its back and then turned to face -Z. After the move the disc reaches from -0.8
    // to -1, so it is sunk into the cheek, with the hands 0.02 in front of it.
    const Mesh dial = Cylinder(0.47f, 0.2f, 14)
                          .Paint(kWhite)
                          .Add(Torus(0.48f, 0.06f, 14, 4).Paint(kGold).Move({0, 0.2f, 0}))
                          .Turn({-90, 0, 0})
                          .Add(Mesh(hands).Paint(kInk).Move({0, 0, -0.22f}))
                          .Move({0, 0, -0.8f});
    // The crease is taken out because `shape` bends the trims as well and would dent the dials,
    // which lie across x = 0.
    timePeach.shape = [](Vec3 p) { return p; };
    timePeach.radius = 0.08f;
    // Added to the trims that Peach has made, so the stem and leaves stay. The dial faces -Z and
    // fits the right half as it is; the left needs it turned round.
    timePeach.leftTrim.Add(Opposite(dial));
    timePeach.rightTrim.Add(dial);
    Save(timePeach);
}

RECIPE(Bananas) {
    // Colours are captured by value, since the returned function outlives this call. A band
    // repeats every 2.7 units of length, and colour a lies across the middle, so a is also the rim
    // of the cut.
    const auto banded = [](Colour a, Colour b) {
        return [=](Vec3 p) { return Mix(a, b, Ramp(0.4f, -0.4f, std::cos(p.y * 2.33f))); };
    };
    Save(Banana(
        "banana", [](Vec3 p) { return Mix(Rgb(0xffd81c), Rgb(0x9cc828), Ramp(2.4f, 4.2f, std::abs(p.y))); },
        Rgb(0xfff4c8)));
    Save(Banana("banana_frenzy", banded(Rgb(0xff3018), Rgb(0xffc818)), Rgb(0xffd890)));

    Fruit freeze = Banana(
        "banana_freeze", [](Vec3 p) { return Mix(Rgb(0x38b8ff), kWhite, Ramp(0, 1.3f, Noise(p) - p.x * 0.6f)); },
        Rgb(0xe0f8ff));
    // Five shards along the straight banana, longest in the middle with 1.9 and 1.5 at the ends.
    // Even numbers go to the left half and odd ones to the right, so that both halves carry some;
    // the bend then takes them along.
    for (int i = -2; i <= 2; ++i) {
        const Mesh shard =
            Lathe({{0.3f, 0}, {0.38f, 0.8f}, {0, 1.9f - 0.2f * std::abs(i)}}, 4).Gradient(Rgb(0x78d8ff), kWhite);
        (i % 2 == 0 ? freeze.leftTrim : freeze.rightTrim)
            .Add(Mesh(shard).Turn({0, i % 2 == 0 ? -30.0f : 30.0f, -90}).Move({0.2f, i * 1.2f, 0}));
    }
    Save(freeze);

    Fruit twice = Banana("banana_double", [](Vec3) { return Rgb(0x8a38f0); }, Rgb(0xf0dcff));
    // Half rings with 4 sides, to match half of the banana's 8, so that they lie along its facets.
    // Their edges start at 0.95, under the peel, and the two sit at y = -0.65 and 0.65.
    twice.leftTrim = Lathe({{0.95f, -0.3f}, {1.14f, -0.2f}, {1.14f, 0.2f}, {0.95f, 0.3f}}, 4, 180)
                         .Paint(Rgb(0xffd030))
                         .Row(2, {0, 1.3f, 0});
    // Made from the finished left trim, so later changes to that one would not reach it.
    twice.rightTrim = Opposite(twice.leftTrim);
    Save(twice);
}

RECIPE(Bomb) {
    const Colour iron = Rgb(0x24242e), warning = Rgb(0xff2a1a);
    // Built with a radius of 1 and scaled to a tenth at the very end. A bomb is not cut, so it is
    // saved directly, without halves.
    Mesh bomb = Sphere(1, 18).Gradient(iron * 0.6f, iron * 2.2f);
    bomb.Add(Lathe({{0.97f, -0.17f}, {1.04f, -0.13f}, {1.04f, 0.13f}, {0.97f, 0.17f}}, 18).Paint(warning).Smooth(30));
    const Mesh spike = Lathe({{0.17f, 0.94f}, {0, 1.34f}}, 6).Gradient(kIron, kSteel);
    // Two rings of six spikes, 35 degrees above and below the equator, which leaves the red band
    // free. The lower ring is turned by 30 degrees, half a gap.
    bomb.Add(Mesh(spike).Turn({55, 0, 0}).Around(6)).Add(Mesh(spike).Turn({125, 30, 0}).Around(6));
    bomb.Add(Cylinder(0.28f, 0.28f).Paint(kBronze).Move({0, 0.9f, 0}));
    bomb.Add(Sweep(Spline({{0, 1.1f, 0}, {0.04f, 1.5f, 0}, {0.25f, 1.75f, 0}, {0.5f, 1.8f, 0}}, 6), {0.06f}, 5)
                 .Paint(kCream)
                 .Smooth(80));
    // The spark sits on the last point of the fuse; the two have to move together.
    SaveMesh("bomb", bomb.Add(Sphere(0.1f, 6).Paint(Rgb(0xffa020)).Move({0.5f, 1.8f, 0})).Scale(0.1f));
}

RECIPE(Propeller) {
    SaveMesh("propeller_cap",
             Lathe({{0, -0.012f}, {0.04f, -0.012f}, {0.03f, 0.01f}, {0.006f, 0.02f}, {0.005f, 0.08f}, {0, 0.08f}}, 10)
                 .Gradient(kLacquer, kPaleWood)
                 .Smooth());
    // One blade along +X. It begins 0.005 from the axis, inside the golden hub of radius 0.014
    // that hides the roots.
    const Mesh blade = Extrude({{0.005f, -0.006f},
                                {0.1f, -0.024f},
                                {0.15f, -0.018f},
                                {0.16f, 0},
                                {0.15f, 0.018f},
                                {0.1f, 0.024f},
                                {0.005f, 0.006f}},
                               0.004f)
                           .Paint([](Vec3 p) { return p.x > 0.12f ? kLacquer : kCream; });
    // The turn about X gives the blade its pitch and must come before Around, which sets the three
    // about Y. The hub is on the origin, so the propeller spins about its own Y axis.
    SaveMesh("propeller", Mesh(blade).Turn({72, 0, 0}).Around(3).Add(Sphere(0.014f, 8).Paint(kGold)));
}
