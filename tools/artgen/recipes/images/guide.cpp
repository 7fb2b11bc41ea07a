#include "artgen/images/canvas.h"
#include "artgen/recipe/recipe.h"

using namespace artgen;

/// The guide's closed eyes, in the middle band of a sheet that is otherwise clear.
RECIPE(GuideEyelids) {
    const Vec2 eye = {0.72f, 0};
    Canvas()
        .Fill(Circle(0.24f, eye).Mirrored(), Hex(0xa4b878))
        .Fill(Arc(0.2f, 205, 335, 0.05f).Moved({eye.x, 0.1f}).Mirrored(), Hex(0x2a2420))
        .Save("textures/guide_eyelids");
}
