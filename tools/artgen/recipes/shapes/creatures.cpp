// The garden's inhabitants and the players' avatars. All look along +Z.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

constexpr Colour kTortoiseSkin = Rgb(0xa4b878);

Mesh Blob(Vec3 radii, Vec3 centre, Colour colour, int sides = 10) {
    return Ellipsoid(radii, sides).Paint(colour).Move(centre);
}

/// A pair, each with a glint.
Mesh Eyes(float size, Vec3 right) {
    const Mesh glint = Sphere(size * 0.3f, 5).Move(right + Vec3{size * 0.2f, size * 0.45f, size * 0.5f});
    return Blob({size, size * 1.2f, size * 0.7f}, right, kInk, 8).Add(glint).Mirror();
}

// Half a mouth, from the middle to the +X corner, then mirrored; `middle` needs x = 0 or the
// halves do not meet. `wrap` draws the corner back by its full amount and the cheek by a third,
// which follows the curve of a face.
Mesh Smile(float halfWidth, Vec3 middle, float wrap) {
    const Vec3 corner = middle + Vec3{halfWidth, halfWidth * 0.3f, -wrap},
               cheek = middle + Vec3{halfWidth * 0.6f, halfWidth * 0.07f, -wrap * 0.33f};
    return Sweep({middle, cheek, corner}, {halfWidth * 0.055f}, 4).Paint(kInk).Mirror();
}

Mesh AvatarEyes(float halfWidth, float halfHeight, float slant) {
    const Mesh irises = Blob({halfWidth, halfHeight, 0.008f}, {}, kChosenIris, 8).Turn({0, 18, slant});
    // Eyes returns a finished pair, so it is added after Mirror; before it, the pupils would be
    // doubled. They lie 0.005 in front of the irises.
    return Mesh(irises).Move({0.038f, 0.012f, 0.098f}).Mirror().Add(Eyes(halfHeight * 0.5f, {0.039f, 0.012f, 0.103f}));
}

/// `heights` are those of the inner end, the middle and the outer end.
Mesh Eyebrows(Vec3 heights, float thickness) {
    // Z falls from 0.1 to 0.078 towards the outer end so that the brow follows the round of the
    // head.
    return Sweep({{0.018f, heights.x, 0.1f}, {0.039f, heights.y, 0.091f}, {0.06f, heights.z, 0.078f}},
                 {thickness, thickness, thickness * 0.6f}, 5)
        .Paint(kInk)
        .Mirror();
}

// Drawn with a brim of radius 1 and scaled at the end, so the height grows with `radius`. The five
// colours go with the five spans: underside, rim, brim, ribbon and crown.
Mesh StrawHat(float radius) {
    return Banded({{0, 0.1f}, {1, 0}, {0.92f, 0.05f}, {0.42f, 0.27f}, {0.33f, 0.32f}, {0, 0.52f}},
                  {kWood, kWood, kStraw, kLacquer, kStraw}, 16)
        .Scale(radius);
}

// The guide is an old tortoise who keeps the orchard: a sapling grows from the top of her shell.
Mesh GuideBody() {
    Mesh body = Blob({0.27f, 0.35f, 0.22f}, {0, 0.47f, 0}, kTortoiseSkin, 12);
    // PaintFaces gives a face one colour, which keeps the stripes sharp. Sine takes degrees, so
    // 1900 makes a stripe 180 / 1900, about 0.095, high, measured from the belly's own middle as
    // the move comes later.
    body.Add(Ellipsoid({0.225f, 0.29f, 0.13f}, 12)
                 .PaintFaces([](Vec3 p, Vec3) { return Sine(p.y * 1900) > 0 ? kCream : kSand; })
                 .Move({0, 0.45f, 0.115f}));
    const Mesh shell = Geode(1);
    // Every triangle of the shell becomes a raised plate, except those towards the front, where
    // the belly shows.
    for (const Triangle& t : shell.Triangles()) {
        if (Centre(t).z > 0.25f) continue;
        // Corners are drawn a fifth of the way to the triangle's centre and pushed out by 5
        // percent, which leaves grooves between the plates.
        const auto raised = [&](int i) { return Mix(t[i].position, Centre(t), 0.2f) * 1.05f; };
        // One noise value per plate, taken at its centre, so a plate has a single colour. Scale
        // and Move must equal those of the dark shell below, or the plates lift off it or sink in.
        body.Add(Mesh()
                     .AddTriangle(raised(0), raised(1), raised(2))
                     .Paint(Mix(kWood, kBronze, Noise(Centre(t) * 4) + 0.5f))
                     .Scale({0.33f, 0.38f, 0.26f})
                     .Move({0, 0.5f, -0.1f}));
    }
    // The whole shell lies beneath the plates and shows in their grooves as dark lines.
    body.Add(Mesh(shell).Paint(kDarkWood).Scale({0.33f, 0.38f, 0.26f}).Move({0, 0.5f, -0.1f}));
    body.Add(Blob({0.095f, 0.15f, 0.1f}, {0.14f, 0.14f, 0}, kTortoiseSkin, 8)
                 .Add(Blob({0.09f, 0.045f, 0.13f}, {0.15f, 0.04f, 0.05f}, kTortoiseSkin, 8))
                 .Mirror());
    body.Add(Torus(0.125f, 0.05f, 12, 6).Paint(kLacquer).Turn({12, 0, 0}).Move({0, 0.79f, 0.04f}))
        .Add(Leaf(0.22f, 0.1f, 0.1f).Paint(kLacquer).Turn({62, 25, 0}).Move({0.06f, 0.78f, 0.18f}));
    // The blossom is moved to the end of this twig, so the two have to be changed together.
    body.Add(Sweep({{0.14f, 0.75f, -0.22f}, {0.26f, 0.95f, -0.3f}, {0.3f, 1.15f, -0.3f}}, {0.022f, 0.01f}, 5)
                 .Paint(kDarkWood));
    return body.Add(Geode(0)
                        .Scale(0.075f)
                        .Move({0.06f, 0, 0})
                        .Around(3)
                        .Add(Geode(0).Scale(0.07f).Move({0, 0.06f, 0}))
                        .Gradient(kBlossom * 0.8f, kBlossom * 1.15f)
                        .Move({0.3f, 1.17f, -0.3f}));
}

/// The origin is the neck.
Mesh GuideHead() {
    Mesh head = Blob({0.165f, 0.145f, 0.16f}, {0, 0.14f, 0.02f}, kTortoiseSkin, 14)
                    .Add(Blob({0.125f, 0.08f, 0.1f}, {0, 0.095f, 0.11f}, Mix(kTortoiseSkin, kCream, 0.35f), 12));
    head.Add(Eyes(0.021f, {0.072f, 0.178f, 0.153f})).Add(Smile(0.075f, {0, 0.08f, 0.208f}, 0.02f));
    // Half a pair of spectacles. The small rod starts at x = 0, so with its mirror image it forms
    // the bridge. The rims share the height of the eyes, 0.178, and stand in front of them.
    head.Add(Torus(0.045f, 0.005f, 14, 4)
                 .Paint(kGold)
                 .Turn({90, 12, 0})
                 .Move({0.068f, 0.178f, 0.178f})
                 .Add(Rod({0, 0.186f, 0.19f}, {0.025f, 0.182f, 0.188f}, 0.004f, 4).Paint(kGold))
                 .Mirror());
    return head.Add(StrawHat(0.27f).Turn({-14, 0, 0}).Move({0, 0.24f, 0}));
}

/// The right arm; the origin is the shoulder.
Mesh GuideArm() { return Blob({0.065f, 0.16f, 0.07f}, {0, -0.11f, 0}, kTortoiseSkin, 8).Turn({-25, 0, 30}); }

}  // namespace

RECIPE(Guide) {
    // The parts are saved about their own joints, so that they can be moved separately. The last
    // mesh puts them together with the neck at 0.8 and the shoulders at 0.67; an assembly from
    // parts needs the same offsets to match it.
    SaveMesh("guide_body", GuideBody());
    SaveMesh("guide_head", GuideHead());
    SaveMesh("guide_arm", GuideArm());
    SaveMesh("guide",
             GuideBody().Add(GuideHead().Move({0, 0.8f, 0.04f})).Add(GuideArm().Move({0.22f, 0.67f, 0.07f}).Mirror()));
}

RECIPE(Frog) {
    const Colour green = Rgb(0x68a844);
    Mesh frog = Ellipsoid({0.07f, 0.058f, 0.09f}, 12)
                    .Turn({-28, 0, 0})
                    .Move({0, 0.062f, -0.01f})
                    .Add(Ellipsoid({0.066f, 0.04f, 0.056f}, 12).Move({0, 0.105f, 0.045f}));
    // Cream needs both factors: far enough forward, and low enough, as the second Ramp has its
    // ends reversed and falls from 1 at y = 0.09 to 0 at 0.108. It paints the whole mesh, so the
    // legs and eyes are added later.
    frog.Paint([&](Vec3 p) { return Mix(green, kCream, Ramp(0.01f, 0.06f, p.z) * Ramp(0.108f, 0.09f, p.y)); });
    // Legs, eye bulge and iris of the +X side, mirrored when the frog is saved. The pupils and the
    // smile are already in pairs and stay out of it.
    Mesh side = Blob({0.03f, 0.038f, 0.055f}, {0.07f, 0.038f, -0.035f}, green * 0.8f, 8)
                    .Add(Blob({0.024f, 0.008f, 0.04f}, {0.09f, 0.008f, 0.01f}, green, 6));
    side.Add(Rod({0.05f, 0.07f, 0.04f}, {0.048f, 0.005f, 0.07f}, 0.011f).Paint(green).Smooth(80))
        .Add(Blob({0.02f, 0.007f, 0.022f}, {0.048f, 0.007f, 0.08f}, green, 6));
    side.Add(Blob({0.024f, 0.024f, 0.024f}, {0.037f, 0.14f, 0.05f}, green, 8))
        .Add(Blob({0.018f, 0.018f, 0.014f}, {0.039f, 0.143f, 0.063f}, kGlow, 8));
    SaveMesh("frog", frog.Add(side.Mirror())
                         .Add(Eyes(0.009f, {0.04f, 0.143f, 0.074f}))
                         .Add(Smile(0.046f, {0, 0.097f, 0.1f}, 0.016f)));
}

RECIPE(Koi) {
    // Five radii are spread along a path of three control points, from the nose at +Z to the tail.
    // The narrow Ramp around zero turns smooth noise into patches with clear edges.
    Mesh koi = Sweep(Spline({{0, 0, 0.2f}, {0.01f, 0, 0.05f}, {-0.015f, 0, -0.15f}}, 8),
                     {0.018f, 0.048f, 0.046f, 0.03f, 0.01f}, 8)
                   .Smooth(80)
                   .Paint([](Vec3 p) { return Mix(kCream, Rgb(0xe06a30), Ramp(-0.1f, 0.1f, Noise(p * 20))); });
    // The tail fins are mirrored first and moved second, because the bent body ends at x = -0.015.
    // Moved first, they would be mirrored about x = 0 and part from each other.
    koi.Add(Leaf(0.08f, 0.05f)
                .Turn({0, 120, 0})
                .Move({0.035f, 0, 0.1f})
                .Mirror()
                .Add(Leaf(0.12f, 0.06f).Turn({0, 155, 0}).Mirror().Move({-0.015f, 0, -0.13f}))
                .Paint(kCream));
    SaveMesh("koi", koi.Add(Eyes(0.006f, {0.025f, 0.014f, 0.172f})));
}

// The head and the body are for the avatar shader; hair and the headband are white, to be tinted.
// A head and what it wears share an origin in the middle of the head. The body hangs from the neck.
RECIPE(Avatar) {
    Mesh head = Blob({0.1f, 0.118f, 0.108f}, {}, kChosenSkin, 14)
                    .Add(Blob({0.013f, 0.016f, 0.016f}, {0, -0.018f, 0.104f}, kChosenSkin * 0.9f, 6));
    head.Add(Blob({0.012f, 0.026f, 0.018f}, {0.1f, -0.005f, 0}, kChosenSkin, 6).Mirror());
    SaveMesh("avatar_head", head.Add(Smile(0.028f, {0, -0.055f, 0.095f}, 0.005f)));
    // The three pairs differ in width, height and slant; their place on the head is fixed in
    // AvatarEyes.
    SaveMesh("avatar_eyes_round", AvatarEyes(0.015f, 0.017f, 0));
    SaveMesh("avatar_eyes_wide", AvatarEyes(0.02f, 0.022f, 0));
    SaveMesh("avatar_eyes_keen", AvatarEyes(0.021f, 0.011f, 14));
    SaveMesh("avatar_brows_soft", Eyebrows({0.04f, 0.047f, 0.04f}, 0.003f));
    SaveMesh("avatar_brows_stern", Eyebrows({0.034f, 0.043f, 0.05f}, 0.004f));
    SaveMesh("avatar_brows_bushy", Eyebrows({0.044f, 0.046f, 0.038f}, 0.007f));

    // Seven colours for the spans between eight points, from the hem upwards: the trim colour is
    // the belt, between -0.46 and -0.38, and the last span is the bare neck, which ends at the
    // origin.
    const Mesh robe = Banded({{0, -0.68f},
                              {0.2f, -0.66f},
                              {0.15f, -0.46f},
                              {0.155f, -0.38f},
                              {0.2f, -0.14f},
                              {0.18f, -0.06f},
                              {0.05f, -0.01f},
                              {0, 0}},
                             {kChosenOutfit * 0.5f, kChosenOutfit * 0.85f, kChosenTrim, kChosenOutfit, kChosenOutfit,
                              kChosenOutfit, kChosenSkin},
                             12);
    // Runs from the nape to the chest with both ends at x = 0, so that its mirror image closes the
    // loop. It is drawn to fit the flattened robe and therefore added after the robe is scaled.
    const Mesh collar = Sweep({{0, -0.01f, -0.045f},
                               {0.06f, -0.01f, 0},
                               {0.055f, -0.055f, 0.11f},
                               {0.04f, -0.14f, 0.125f},
                               {0, -0.27f, 0.112f}},
                              {0.016f}, 5);
    SaveMesh("avatar_body", Mesh(robe).Scale({1, 1, 0.65f}).Add(Mesh(collar).Paint(kChosenTrim).Mirror()));

    // A cap slightly wider than the head, open below, which is why it is two-sided. Tilting it
    // back bares the forehead and covers the nape. The three hair styles start from copies of it.
    const Mesh hair = Lathe({{0.108f, 0}, {0.1f, 0.06f}, {0.062f, 0.11f}, {0, 0.13f}}, 14)
                          .Smooth()
                          .TwoSided()
                          .Scale({1, 1, 1.1f})
                          .Turn({-28, 0, 0});
    SaveMesh("avatar_hair_knot", Mesh(hair).Add(Blob({0.04f, 0.04f, 0.04f}, {0, 0.145f, -0.05f}, kWhite, 8)));
    SaveMesh("avatar_hair_buns",
             Mesh(hair).Add(Blob({0.043f, 0.043f, 0.043f}, {0.09f, 0.1f, -0.03f}, kWhite, 8).Mirror()));
    SaveMesh("avatar_hair_tail",
             Mesh(hair).Add(
                 Sweep(Spline({{0, 0.08f, -0.09f}, {0, 0.08f, -0.16f}, {0, -0.04f, -0.18f}, {0, -0.17f, -0.15f}}, 6),
                       {0.018f, 0.04f, 0.028f, 0.004f})
                     .Smooth(80)));
    SaveMesh("avatar_hat_straw", StrawHat(0.24f).Move({0, 0.06f, 0}));
    // Its radii, 0.110 across and 0.121 deep, are just above the 0.108 and 0.119 of the hair cap.
    SaveMesh("avatar_headband",
             Lathe({{0.106f, 0.035f}, {0.1f, 0.065f}}, 14)
                 .Scale({1.04f, 1, 1.14f})
                 .Smooth()
                 .TwoSided()
                 .Add(Leaf(0.15f, 0.04f, 0.7f).Turn({0, 160, 0}).Move({0, 0.05f, -0.115f}).Mirror()));
    // The lenses are centred on x = 0.038 and y = 0.012, the place AvatarEyes gives the irises;
    // move both or neither. One lens, half the bridge and one arm are mirrored.
    SaveMesh("avatar_glasses",
             Torus(0.027f, 0.003f, 12, 4)
                 .Turn({90, 0, 0})
                 .Move({0.038f, 0.012f, 0.114f})
                 .Add(Rod({0, 0.016f, 0.114f}, {0.012f, 0.016f, 0.114f}, 0.003f, 4))
                 .Add(Sweep({{0.064f, 0.015f, 0.114f}, {0.097f, 0.015f, 0.07f}, {0.103f, 0.015f, 0}}, {0.003f}, 4))
                 .Paint(kGold)
                 .Mirror());
}
