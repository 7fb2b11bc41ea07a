// The games of the hall: a ball to throw and the hoop it goes through. The hoop stands with its origin on the ground
// and its front towards -Z; its rim's centre is at (0, 2.3, -0.3).
#include "artgen/shapes/shapes.h"

using namespace artgen;

namespace {

constexpr Vec3 kRim{0, 2.3f, -0.3f};

Mesh Ball() {
    return Sphere(0.12f, 14).Smooth().PaintFaces([](Vec3 p, Vec3) {
        const bool seam = std::abs(p.x) < 0.012f || std::abs(p.y) < 0.012f;
        return seam ? kInk : kLacquer;
    });
}

Mesh Hoop() {
    Mesh hoop = Rod({0, 0, 0.12f}, {0, 2.75f, 0.12f}, 0.05f, 8).Paint(kDarkWood);
    hoop.Add(Block({0.9f, 0.6f, 0.04f}, {0, 2.1f, 0.06f}, kPaleWood));
    hoop.Add(Block({0.36f, 0.28f, 0.01f}, {0, 2.16f, 0.035f}, kCream));
    hoop.Add(Rod({0, 2.3f, 0.04f}, {0, 2.3f, -0.07f}, 0.015f, 4).Paint(kBronze));
    hoop.Add(Torus(0.23f, 0.014f, 20, 5).Paint(kLacquer).Move(kRim));
    Mesh net = Rod({0.23f, 0, 0}, {0.15f, -0.34f, 0}, 0.004f, 3).Paint(kCream).Around(10);
    net.Add(Torus(0.15f, 0.005f, 14, 3).Paint(kCream).Move({0, -0.34f, 0}));
    return hoop.Add(net.Move(kRim));
}

}  // namespace

RECIPE(HallGames) {
    SaveMesh("ball", Ball());
    SaveMesh("hoop", Hoop());
}
