#pragma once

#include <functional>
#include <vector>

#include "artgen/recipe/vector.h"

namespace artgen {

/// A flat shape as its signed distance, negative inside. A picture spans [-1, 1] both ways, with +Y up.
/// `a + b` is the union of two figures, `a - b` cuts one out of the other and `a & b` is their overlap.
class Figure {
public:
    explicit Figure(std::function<float(Vec2)> distance) : m_distance(std::move(distance)) {}

    float Distance(Vec2 point) const { return m_distance(point); }

    Figure Moved(Vec2 offset) const;
    /// Anticlockwise.
    Figure Turned(float degrees) const;
    Figure Scaled(float factor) const;
    /// Fatter all round, which also rounds its corners.
    Figure Grown(float amount) const;
    /// A line of the given width along its edge.
    Figure Outlined(float width) const;
    /// With its mirror image across the Y axis.
    Figure Mirrored() const;
    /// `count` copies, evenly turned about the origin.
    Figure Around(int count) const;

private:
    std::function<float(Vec2)> m_distance;
};

Figure operator+(Figure a, Figure b);
Figure operator-(Figure a, Figure b);
Figure operator&(Figure a, Figure b);
/// A union whose parts flow into each other over the given distance, like drops.
Figure Melt(Figure a, Figure b, float distance);

Figure Circle(float radius, Vec2 centre = {});
Figure Rectangle(Vec2 halfSize, float cornerRadius = 0, Vec2 centre = {});
/// A line through the points, with round ends and joints.
Figure Stroke(std::vector<Vec2> points, float width);
/// Anticlockwise about the origin, from +X.
Figure Arc(float radius, float fromDegrees, float toDegrees, float width);
Figure Filled(std::vector<Vec2> outline);
/// Has a point on +Y.
Figure Star(int points, float outer, float inner);
/// A leaf shape along Y.
Figure Lens(float halfLength, float halfWidth);

}  // namespace artgen
