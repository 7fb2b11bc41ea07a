// The props of the garden's challenges.
#include "artgen/shapes/shapes.h"

using namespace artgen;

/// Held at its origin. The bowl lies along -Y and opens towards +Z.
RECIPE(Ladle) {
    const Mesh bowl = Lathe({{0, 0}, {0.05f, 0}, {0.062f, 0.06f}, {0.055f, 0.06f}, {0.046f, 0.008f}, {0, 0.008f}}, 12)
                          .Turn({90, 0, 0})
                          .Move({0, -0.32f, -0.04f});
    SaveMesh("ladle", Rod({0, 0.07f, 0}, {0, -0.265f, 0}, 0.009f).Add(bowl).Paint(kPaleWood));
    SaveMesh("water_disc", Disc(1).Paint(kWater * 1.3f));
}

RECIPE(Basin) {
    const Outline profile = {{0.4f, 0},     {0.36f, 0.14f}, {0.2f, 0.24f},  {0.18f, 0.72f}, {0.5f, 0.92f},
                             {0.56f, 1.1f}, {0.48f, 1.1f},  {0.42f, 0.94f}, {0, 0.9f}};
    SaveMesh("basin", Lathe(profile, 10).Paint(kStone).Mottle(0.12f).Occlude());
}

/// A post, and a sleeve with three arms that turns on it.
RECIPE(SpinningDummy) {
    Mesh post = Cylinder(0.36f, 0.12f).Paint(kDarkStone).Add(Cylinder(0.1f, 1.7f).Paint(kDarkWood));
    SaveMesh("dummy_post", post.Add(Sphere(0.14f, 10).Paint(kPaleWood).Move({0, 1.78f, 0})).Occlude());
    Mesh arms = Rod({0, 0, 0}, {0.5f, 0, 0}, 0.035f)
                    .Paint(kPaleWood)
                    .Add(Sphere(0.065f, 8).Paint(kLacquer).Move({0.5f, 0, 0}))
                    .Around(3);
    SaveMesh("dummy_arms", arms.Add(Cylinder(0.16f, 0.4f).Paint(kWood).Move({0, -0.2f, 0})));
}
