// A gloved right hand: the fingers point along +Z, the thumb is on the +Y side and the palm faces -X.
// content/templates/player/hand_model.json joins the pieces with the same measurements as `Assemble`.
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

// The prefix goes in front of every saved mesh name. Skin covers palm, fingers and thumb, and
// wraps cover the cuff and the guard.
struct Look {
    std::string prefix;
    Colour skin, wraps;
};

// Joint-to-joint lengths from the palm outwards. `Finger` spaces the segments by the same numbers
// that `Segment` builds them with.
constexpr std::array kSegmentLengths{0.04f, 0.026f, 0.02f};

Mesh Palm(const Look& look) {
    const auto section = [](float z, float thickness, float width) {
        Ring ring;
        for (const Vec2 p : Oval({1, 1}, 12)) {
            // An exponent below 1 pushes the oval out towards a rounded box: 0.5 becomes about
            // 0.66, while 0 and 1 stay put. The power is taken of the absolute value, as a
            // negative base would give NaN, and the sign is put back afterwards.
            const auto squared = [](float x) { return std::copysign(std::pow(std::abs(x), 0.6f), x); };
            ring.push_back({squared(p.x) * thickness, squared(p.y) * width, z});
        }
        return ring;
    };
    Mesh palm = Loft({section(-0.01f, 0.015f, 0.021f), section(0.012f, 0.017f, 0.027f), section(0.04f, 0.0165f, 0.04f),
                      section(0.08f, 0.0135f, 0.043f), section(0.093f, 0.01f, 0.038f), section(0.097f, 0, 0)})
                    .Smooth(70);
    palm.Add(Ellipsoid({0.016f, 0.02f, 0.03f}, 8).Move({-0.008f, 0.018f, 0.032f})).Paint(look.skin);
    const Mesh cuff =
        Lathe({{0, -0.05f}, {0.033f, -0.05f}, {0.034f, -0.044f}, {0.03f, 0}, {0.028f, 0.006f}, {0, 0.006f}}, 12)
            .Paint(look.wraps)
            .Smooth()
            .Add(Torus(0.032f, 0.003f, 12, 4).Paint(kGold).Row(2, {0, 0.012f, 0}).Move({0, -0.022f, 0}));
    const Mesh guard = Ellipsoid({0.007f, 0.029f, 0.032f}, 10).Paint(look.wraps).Move({0.0125f, 0, 0.054f});
    return palm.Add(Mesh(cuff).Turn({90, 0, 0}).Scale({0.78f, 1, 1})).Add(guard);
}

/// A capsule from its joint along +Z. The round ends keep a bent joint closed.
Mesh Segment(int index) {
    const float base = 0.0108f - 0.0009f * index, tip = base - 0.001f, length = kSegmentLengths[index];
    return Lathe({{0, -base},
                  {base * 0.7f, -base * 0.7f},
                  {base, 0},
                  {tip, length},
                  {tip * 0.7f, length + tip * 0.7f},
                  {0, length + tip}},
                 8)
        .Smooth(80)

        .Turn({90, 0, 0});
}

// Only the thickness grows. Z keeps its scale because `Finger` still steps by kSegmentLengths.
Mesh ThumbSegment(int index) { return Segment(index).Scale({1.2f, 1.2f, 1}); }

/// `curls` are the joints' degrees towards the palm.
Mesh Finger(std::array<float, 3> curls, Mesh (*segment)(int) = Segment) {
    Mesh finger;
    // Built from the tip back to the root: what exists so far moves out by one length, the next
    // segment goes in at the origin, and the joint turns both. Each curl therefore carries
    // everything beyond it, so {12, 18, 12} leaves the tip bent by 42 degrees.
    for (int i = 2; i >= 0; --i) finger.Move({0, 0, kSegmentLengths[i]}).Add(segment(i)).Turn({0, -curls[i], 0});
    return finger;
}

Mesh Assemble(const Look& look, std::array<float, 3> curls, Vec3 thumbTurn, float thumbCurl) {
    Mesh hand;
    hand.Add(Finger(curls).Move({0, 0.031f, 0.089f}));
    hand.Add(Finger(curls).Scale(1.05f).Move({0, 0.01f, 0.091f}));
    hand.Add(Finger(curls).Scale(0.98f).Move({0, -0.011f, 0.089f}));
    hand.Add(Finger(curls).Scale(0.84f).Move({0, -0.031f, 0.084f}));
    hand.Add(
        Finger({0, thumbCurl, thumbCurl}, ThumbSegment).Scale(0.95f).Turn(thumbTurn).Move({-0.008f, 0.02f, 0.02f}));
    // The skin is painted before the palm is added, or it would cover the wraps and the gold. The
    // last move shifts the origin from the wrist to a point in front of the palm.
    return hand.Paint(look.skin).Add(Palm(look)).Move({0.03f, 0, -0.08f});
}

void SaveHand(const Look& look) {
    SaveMesh(look.prefix + "palm", Palm(look));
    for (int i = 0; i < 3; ++i) {
        // Each piece keeps its own joint at the origin and is saved without the per-finger scales
        // of `Assemble`.
        SaveMesh(look.prefix + "finger_" + std::to_string(i + 1), Segment(i).Paint(look.skin));
        SaveMesh(look.prefix + "thumb_" + std::to_string(i + 1), ThumbSegment(i).Paint(look.skin));
    }
    SaveMesh(look.prefix + "open", Assemble(look, {12, 18, 12}, {-45, -25, 60}, 14));
    SaveMesh(look.prefix + "fist", Assemble(look, {62, 80, 55}, {-25, -58, 150}, 32));
}

}  // namespace

RECIPE(Hands) {
    SaveHand({"hand_", Rgb(0xeedcbc), kIndigo});
    SaveHand({"avatar_hand_", kChosenSkin, kChosenWraps});
}
