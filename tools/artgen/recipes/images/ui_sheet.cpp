// The sprites of the UI kit, on one sheet so that a board is one draw call. content/sprites/ui.json names the cells.
#include <functional>
#include <vector>

#include "artgen/images/canvas.h"
#include "artgen/recipe/noise.h"
#include "artgen/recipe/recipe.h"

using namespace artgen;

namespace {

constexpr int kSheetSize = 1024;
/// Pixels around a cell that are painted with it, so that its colour does not darken when it is seen from afar.
constexpr float kGutter = 8;

/// Paints in pixels from the cell's middle.
using Painter = std::function<Ink(Vec2)>;

struct Cell {
    Vec2 corner;
    Vec2 size;
    Painter paint;
};

float Cover(float distance) { return Ramp(0.7F, -0.7F, distance); }

Vec3 Colour(std::uint32_t rgb) { return Hex(rgb).colour; }

/// About 1, in long streaks along X.
float Grain(Vec2 p, std::uint32_t seed) {
    const float drift = 5 * Noise({p.x / 150, p.y / 60, 0}, seed);
    return 1 + 0.05F * Noise({p.x / 260, (p.y + drift) / 13, 1}, seed) +
           0.035F * Noise({p.x / 70, (p.y + drift) / 3, 2}, seed);
}

/// Brightens the edges that face up, and darkens those that face down.
float Bevel(const Figure& shape, Vec2 p, float width) {
    const float facingUp = shape.Distance(p + Vec2{0, 0.5F}) - shape.Distance(p - Vec2{0, 0.5F});
    return 1 + Ramp(-width, -width / 2, shape.Distance(p)) * (0.24F * facingUp - 0.06F);
}

Vec3 Planks(Vec2 p) {
    constexpr float kHeight = 116;
    const float row = std::floor(p.y / kHeight + 0.5F);
    const auto seed = static_cast<std::uint32_t>(row + 10);
    const float seam = Ramp(2.5F, 0.5F, kHeight / 2 - std::abs(p.y - row * kHeight));
    return Colour(0x573826) * (Grain(p, seed) * (1 + Random(seed).Spread(0.05F)) * (1 - 0.22F * seam));
}

/// Dark planks in a lighter frame, pegged at the corners.
Painter Board(Vec2 half) {
    const Figure outline = Rectangle(half - Vec2{1, 1}, 30);
    const Figure opening = Rectangle(half - Vec2{24, 24}, 14);
    const Figure frame = outline - opening;
    const Figure peg = Circle(5.5F, half - Vec2{19, 19});
    return [=](Vec2 p) {
        const bool upright = half.x - std::abs(p.x) < half.y - std::abs(p.y);
        Vec3 wood = Colour(0xb27c48) * (Grain(upright ? Vec2{p.y, p.x} : p, 3) * Bevel(frame, p, 5));
        wood = Mix(wood, Colour(0x5a3820), Cover(peg.Distance({std::abs(p.x), std::abs(p.y)})));
        const float shade = 1 - 0.4F * Ramp(-20, 4, opening.Distance(p));
        return Ink{Mix(wood, Planks(p) * shade, Cover(opening.Distance(p))), Cover(outline.Distance(p))};
    };
}

/// A raised piece of wood, whose darker edge shows below its face.
Painter Block(Vec2 half, float radius, std::uint32_t top, std::uint32_t bottom) {
    const Figure outline = Rectangle(half - Vec2{1, 1}, radius);
    const Figure face = Rectangle(half - Vec2{3, 5.5F}, radius - 3, {0, 2.5F});
    return [=](Vec2 p) {
        const Vec3 wood =
            Mix(Colour(bottom), Colour(top), Ramp(-half.y, half.y, p.y)) * (Grain(p, 7) * Bevel(face, p, 3.5F));
        return Ink{Mix(Colour(bottom) * 0.48F, wood, Cover(face.Distance(p))), Cover(outline.Distance(p))};
    };
}

/// A hollow cut into the board.
Painter Well(Vec2 half, float radius) {
    const Figure outline = Rectangle(half - Vec2{1, 1}, radius);
    return [=](Vec2 p) {
        const Vec3 floor = Colour(0x33200f) * (1 - 0.35F * Ramp(-7, 0, outline.Distance(p + Vec2{0, 3})));
        return Ink{Mix(floor, Colour(0x7a5434), Ramp(-2.6F, -1.4F, outline.Distance(p))), Cover(outline.Distance(p))};
    };
}

Painter White(const Figure& figure) {
    return [=](Vec2 p) { return Ink{.opacity = Cover(figure.Distance(p))}; };
}

}  // namespace

RECIPE(UiSheet) {
    const std::vector<Cell> cells{
        {{8, 8}, {752, 624}, Board({376, 312})},
        {{8, 648}, {368, 80}, Block({184, 40}, 20, 0xcc9256, 0xa86e3c)},
        {{392, 648}, {368, 80}, Block({184, 40}, 20, 0x8cb04e, 0x5f8a38)},
        {{776, 8}, {96, 96}, Well({48, 48}, 16)},
        {{888, 8}, {96, 96}, White(Rectangle({47, 47}, 16))},
        {{776, 120}, {96, 48}, White(Rectangle({47, 23}, 23))},
        {{888, 120}, {64, 64}, Block({32, 32}, 31, 0xfff4dc, 0xecd4a4)},
        {{776, 200}, {64, 64}, White(Stroke({{-20, 0}, {-6, -15}, {21, 17}}, 12))},
        {{856, 200}, {64, 64}, White(Stroke({{-20, 10}, {0, -10}, {20, 10}}, 12))},
        {{776, 280}, {96, 48}, Well({48, 24}, 23)},
    };
    Canvas(kSheetSize)
        .Paint([&](Vec2 point) {
            const Vec2 pixel = (point + Vec2{1, 1}) * (kSheetSize / 2.0F);
            for (const Cell& cell : cells) {
                const Vec2 p = pixel - cell.corner - cell.size * 0.5F;
                if (std::abs(p.x) < cell.size.x / 2 + kGutter && std::abs(p.y) < cell.size.y / 2 + kGutter)
                    return cell.paint(p);
            }
            return Ink{.opacity = 0};
        })
        .Save("textures/ui_sheet");
}
