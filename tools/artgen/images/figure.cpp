/*
 * Builds shapes as functions that give the signed distance from a point. Moving, turning and
 * scaling leave the wrapped function alone and bring the query point into its frame instead, while
 * growing, outlining and the operators work on the distances that come back. Each result owns
 * copies of its inputs, so figures nest freely and asking for one distance runs the whole chain.
 */
#include "artgen/images/figure.h"

#include <limits>

namespace artgen {
namespace {

float DistanceToLine(const std::vector<Vec2>& points, Vec2 p) {
    // Squared distances are compared, so the root is taken once. With fewer than two points the
    // loop does not run and the result is huge, that is, far outside.
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 along = points[i + 1] - points[i];
        const Vec2 away = p - Mix(points[i], points[i + 1], Dot(p - points[i], along) / Dot(along, along));
        nearest = std::min(nearest, Dot(away, away));
    }
    return std::sqrt(nearest);
}

}  // namespace

Figure Figure::Moved(Vec2 offset) const {
    return Figure([inner = m_distance, offset](Vec2 p) { return inner(p - offset); });
}

Figure Figure::Turned(float degrees) const {
    // Dot and cross with the unit axis turn the point back by `degrees`: for 90, the point (0, 1)
    // is looked up at (1, 0).
    return Figure(
        [inner = m_distance, axis = Polar(degrees, 1)](Vec2 p) { return inner({Dot(axis, p), Cross(axis, p)}); });
}

Figure Figure::Scaled(float factor) const {
    // The result is scaled back so that it stays a distance in the outer space; otherwise blurred
    // edges would change width with the factor. The factor must be above zero.
    return Figure([inner = m_distance, factor](Vec2 p) { return inner(p * (1 / factor)) * factor; });
}

Figure Figure::Grown(float amount) const {
    return Figure([inner = m_distance, amount](Vec2 p) { return inner(p) - amount; });
}

Figure Figure::Outlined(float width) const {
    return Figure([inner = m_distance, width](Vec2 p) { return std::abs(inner(p)) - width / 2; });
}

Figure Figure::Mirrored() const {
    return Figure([inner = m_distance](Vec2 p) { return std::min(inner(p), inner({-p.x, p.y})); });
}

Figure Figure::Around(int count) const {
    Figure all = *this;
    // Turns the original, not the growing union, and starts at 1 because `all` already holds the
    // unturned copy. A count of 3 adds turns of 120 and 240 degrees.
    for (int i = 1; i < count; ++i) all = std::move(all) + Turned(360.0f * i / count);
    return all;
}

Figure operator+(Figure a, Figure b) {
    return Figure([a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); });
}

Figure operator-(Figure a, Figure b) {
    return Figure([a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); });
}

Figure operator&(Figure a, Figure b) {
    return Figure([a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); });
}

Figure Melt(Figure a, Figure b, float distance) {
    return Figure([a = std::move(a), b = std::move(b), distance](Vec2 p) {
        const float toA = a.Distance(p), toB = b.Distance(p);
        // Only points whose two distances differ by less than `distance` are changed, at most by a
        // quarter of it where they are equal. With 0.2 and both at 0.04, the result is 0.04 - 0.05
        // = -0.01, so the notch fills. `distance` must not be zero.
        const float overlap = std::max(distance - std::abs(toA - toB), 0.0f);
        return std::min(toA, toB) - overlap * overlap / (4 * distance);
    });
}

Figure Circle(float radius, Vec2 centre) {
    return Figure([=](Vec2 p) { return Length(p - centre) - radius; });
}

Figure Rectangle(Vec2 halfSize, float cornerRadius, Vec2 centre) {
    return Figure([=](Vec2 p) {
        // Measures from a box shrunk by the corner radius, which the last term grows back with
        // round corners. The radius should not exceed the smaller half size.
        const float x = std::abs(p.x - centre.x) - halfSize.x + cornerRadius;
        const float y = std::abs(p.y - centre.y) - halfSize.y + cornerRadius;
        return Length(Vec2{std::max(x, 0.0f), std::max(y, 0.0f)}) + std::min(std::max(x, y), 0.0f) - cornerRadius;
    });
}

Figure Stroke(std::vector<Vec2> points, float width) {
    return Figure([points = std::move(points), width](Vec2 p) { return DistanceToLine(points, p) - width / 2; });
}

Figure Arc(float radius, float fromDegrees, float toDegrees, float width) {
    // The arc is built evenly about +X, so folding Y leaves one end to handle: points past it
    // measure to that end, others to the circle. An arc from 30 to 90 degrees is built as 30
    // either side, then turned by 60.
    const Vec2 end = Polar((toDegrees - fromDegrees) / 2, radius);
    const Figure aboutX([=](Vec2 p) {
        p.y = std::abs(p.y);
        return (Cross(end, p) > 0 ? Length(p - end) : std::abs(Length(p) - radius)) - width / 2;
    });
    return aboutX.Turned((fromDegrees + toDegrees) / 2);
}

Figure Filled(std::vector<Vec2> outline) {
    // Repeating the first point closes the outline, which must not be empty.
    outline.push_back(outline.front());
    return Figure([outline = std::move(outline)](Vec2 p) {
        bool isInside = false;
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[i + 1];
            // Counts the edges crossed on the way to +X; an odd number means inside, whichever way
            // the outline winds. Using `>` for both ends counts a corner level with the point once
            // and skips level edges.
            if ((a.y > p.y) != (b.y > p.y) && (Cross(b - a, p - a) > 0) == (b.y > a.y)) isInside = !isInside;
        }
        return DistanceToLine(outline, p) * (isInside ? -1 : 1);
    });
}

Figure Star(int points, float outer, float inner) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) outline.push_back(Polar(90 + 180.0f * i / points, i % 2 == 0 ? outer : inner));
    return Filled(std::move(outline));
}

Figure Lens(float halfLength, float halfWidth) {
    // Picks the circles that meet at (0, ±halfLength) and bulge to halfWidth. For 0.4 and 0.2 the
    // radius is 0.2 / 0.4 = 0.5 with centres at ±0.3, and 0.3² + 0.4² = 0.5². halfWidth must be
    // above zero.
    const float radius = (halfLength * halfLength + halfWidth * halfWidth) / (2 * halfWidth);
    return Circle(radius, {radius - halfWidth, 0}) & Circle(radius, {halfWidth - radius, 0});
}

}  // namespace artgen
