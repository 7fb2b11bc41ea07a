/*
 * Cuts an ImageShape into up to nine textured slices and adds what its fill amount uncovers to a
 * UiMesh. AppendTo lays the same three by three grid over the area and the texture and pairs them
 * cell by cell. The fill is measured on the whole area, so its edge runs unbroken across the
 * slices.
 */
#include "engine/ui/graphics/image_shape.h"

#include <algorithm>

namespace engine {
namespace {

std::array<Vec2, 4> SliceLines(const Rect& rect, Vec4 border) {
    return {rect.Min(), rect.Min() + Vec2(border.x, border.y), rect.Max() - Vec2(border.z, border.w), rect.Max()};
}

Rect Slice(const std::array<Vec2, 4>& lines, size_t column, size_t row) {
    return Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
}

// One factor serves both axes, so the corners keep their proportions. Borders of 30 and 30 in a
// width of 40 give 2/3: each becomes 20, and the vertical ones shrink as much.
Vec4 FittedBorder(Vec4 border, Vec2 size) {
    const Vec2 needed(border.x + border.z, border.y + border.w);
    float scale = 1;
    for (const int axis : {0, 1}) {
        if (needed[axis] > 0) scale = std::min(scale, size[axis] / needed[axis]);
    }
    return border * scale;
}

Plane Edge(Vec2 inwards, Vec2 point) { return {Vec3(inwards, 0), -Dot(inwards, point)}; }

void AddSwept(const ImageShape& shape, const UiPolygon& polygon, UiMesh& mesh, const UiFill& fill) {
    const float turn = shape.fillDirection == FillDirection::Clockwise ? 1 : -1;
    const auto onwardsAt = [&](float angle) { return Vec2(turn * std::cos(angle), -std::sin(angle)); };
    const float end = shape.fillAmount * kTau;
    // A sector is convex only up to half a turn.
    for (const float start : {0.0F, kPi}) {
        // At 0.75 clockwise, the first sector is the right half and the second the lower left
        // quarter. Up to 0.5 there is no second one.
        if (end <= start) break;
        UiPolygon sector = polygon;
        sector.Clip(Edge(onwardsAt(start), shape.area.Center()));
        sector.Clip(Edge(-onwardsAt(std::min(end, start + kPi)), shape.area.Center()));
        mesh.Add(sector, fill);
    }
}

void AddFilled(const ImageShape& shape, UiPolygon polygon, UiMesh& mesh, const UiFill& fill) {
    const std::array<Vec2, 4> kStraight{Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)};
    if (shape.fillAmount < 1) {
        const auto direction = static_cast<size_t>(shape.fillDirection);
        // The first four directions index kStraight, so the enum and the array must keep the same
        // order.
        if (direction >= kStraight.size()) return AddSwept(shape, polygon, mesh, fill);
        const Vec2 onwards = kStraight[direction];
        // At 0.25 to the right on a width of 200, the cut lies 50 left of the centre.
        polygon.Clip(Edge(-onwards, shape.area.Center() + onwards * shape.area.Size() * (shape.fillAmount - 0.5F)));
    }
    mesh.Add(polygon, fill);
}

}  // namespace

void ImageShape::AppendTo(UiMesh& mesh, const UiFill& fill) const {
    if (area.width <= 0 || area.height <= 0 || fillAmount <= 0) return;
    const auto lines = SliceLines(area, FittedBorder(border, area.Size()));
    const auto uvLines = SliceLines(uv, uvBorder);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect slice = Slice(lines, column, row);
            // A border of zero leaves its slices empty; without borders only the middle one is
            // drawn.
            if (slice.width <= 0 || slice.height <= 0) continue;
            AddFilled(*this, UiPolygon(slice, Slice(uvLines, column, row), color), mesh, fill);
        }
    }
}

Rect FitInside(const Rect& area, Vec2 proportions) {
    if (proportions.x <= 0 || proportions.y <= 0) return area;
    const Vec2 size = proportions * std::min(area.width / proportions.x, area.height / proportions.y);
    return Rect::FromMinMax(area.Center() - size / 2.0F, area.Center() + size / 2.0F);
}

}  // namespace engine
