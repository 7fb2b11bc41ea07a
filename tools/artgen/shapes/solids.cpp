/*
 * Generates solids and outlines from a few building blocks. Loft joins rings, Sheet samples a
 * surface and Polygon fills an outline; the other solids are built on these, except Geode, which
 * splits triangles recursively. Shapes close by letting edges shrink to a point, since AddTriangle
 * drops faces without area. The order of the corners decides which way a face looks, so Polygon
 * and Extrude first bring their outlines to one direction.
 */
#include "artgen/shapes/solids.h"

#include <stdexcept>

namespace artgen {
namespace {

void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { mesh.AddTriangle(a, b, c).AddTriangle(a, c, d); }

void MakeAnticlockwise(Outline& outline) {
    float area = 0;
    // The cross products sum to twice the signed area, which is negative for a clockwise outline.
    for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);
}

std::array<Vec2, 3> CornerAt(const Outline& outline, std::size_t i) {
    return {outline[(i + outline.size() - 1) % outline.size()], outline[i], outline[(i + 1) % outline.size()]};
}

bool IsEar(const Outline& outline, std::size_t i) {
    const auto [a, b, c] = CornerAt(outline, i);
    const auto isInside = [&](Vec2 p) {
        // The tests for the two outline edges are strict, so a, b and c themselves do not count as
        // inside, while another point on the new cut from c to a does.
        return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) >= 0;
    };
    // A straight corner counts as an ear and is clipped without leaving a face.
    return Cross(b - a, c - b) >= 0 && std::ranges::none_of(outline, isInside);
}

Outline Inset(const Outline& outline, float distance) {
    Outline inset;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto [a, b, c] = CornerAt(outline, i);
        const auto inward = [](Vec2 edge) { return Vec2{-edge.y, edge.x} * (1 / Length(edge)); };
        const Vec2 before = inward(b - a), after = inward(c - b);
        // At a right angle the dot product is 0, and the corner moves by the distance along both
        // normals. The floor of 0.15 limits the shift at needle-sharp corners. Neighbouring points
        // must differ, because an edge of zero length has no normal.
        inset.push_back(b + (before + after) * (distance / std::max(1 + Dot(before, after), 0.15f)));
    }
    return inset;
}

Ring AtDepth(const Outline& outline, float z) {
    Ring ring;
    for (const Vec2 p : outline) ring.push_back({p.x, p.y, z});
    return ring;
}

float Sample(const std::vector<float>& values, float t) {
    // Three values at t = 0.25 give 0.5, halfway between the first two. A single value serves for
    // every t, but the list must not be empty.
    const float at = t * (values.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    return Mix(values[index], values[std::min(index + 1, values.size() - 1)], at - index);
}

}  // namespace

Mesh Loft(const std::vector<Ring>& rings) {
    Mesh mesh;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::size_t i = 0; i < rings[r].size(); ++i) {
            const std::size_t next = (i + 1) % rings[r].size();
            AddQuad(mesh, rings[r][i], rings[r][next], rings[r + 1][next], rings[r + 1][i]);
        }
    }
    return mesh;
}

Mesh Sheet(int columns, int rows, const std::function<Vec3(float, float)>& surface) {
    const auto at = [&](float column, float row) { return surface(column / columns, row / rows); };
    Mesh mesh;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) AddQuad(mesh, at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r));
    }
    return mesh;
}

Mesh Lathe(const Outline& profile, int sides, float degrees) {
    const int rows = static_cast<int>(profile.size()) - 1;
    return Sheet(sides, rows, [&](float u, float v) {
        const Vec2 point = profile[std::lround(v * rows)];
        // fmod brings the last column of a full turn back to angle 0, so the seam closes exactly.
        const Vec2 around = Polar(std::fmod(u * degrees, 360.0f), point.x);
        return Vec3{around.x, point.y, around.y};
    });
}

Mesh Polygon(Outline outline) {
    MakeAnticlockwise(outline);
    Mesh mesh;
    while (outline.size() >= 3) {
        std::size_t ear = 0;
        while (ear < outline.size() && !IsEar(outline, ear)) ++ear;
        if (ear == outline.size()) throw std::invalid_argument("an outline crosses itself");
        const auto [a, b, c] = CornerAt(outline, ear);
        // b and c change places so that the face looks towards -Z.
        mesh.AddTriangle({a.x, a.y, 0}, {c.x, c.y, 0}, {b.x, b.y, 0});
        outline.erase(outline.begin() + ear);
    }
    return mesh;
}

Mesh Extrude(Outline outline, float depth, float bevel) {
    MakeAnticlockwise(outline);
    const Outline face = Inset(outline, bevel);
    // A depth of 0.2 with a bevel of 0.03 puts the rings at -0.1, -0.07, 0.07 and 0.1. Without a
    // bevel the outer pairs coincide and leave no faces.
    const float back = depth / 2, rim = std::max(back - bevel, 0.0f);
    return Loft({AtDepth(face, -back), AtDepth(outline, -rim), AtDepth(outline, rim), AtDepth(face, back)})
        .Add(Polygon(face).Move({0, 0, -back}).Mirror({1, 1, -1}));
}

Mesh Sweep(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides) {
    // The first and last rings are single points, which closes the ends. The path needs at least
    // two points.
    std::vector<Ring> rings{Ring(sides, path.front())};
    Vec3 side = std::abs(Normalised(path[1] - path[0]).x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 along = Normalised(path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1]);
        // Carrying the previous side on, less its part along the path, keeps the tube from
        // twisting abruptly between rings.
        side = Normalised(side - along * Dot(side, along));
        const float radius = Sample(radii, static_cast<float>(i) / (path.size() - 1));
        Ring& ring = rings.emplace_back();
        for (int s = 0; s < sides; ++s) {
            const Vec2 around = Polar(360.0f * (s + 0.5f) / sides, radius);
            ring.push_back(path[i] + side * around.x + Cross(along, side) * around.y);
        }
    }
    rings.emplace_back(sides, path.back());
    return Loft(rings);
}

std::vector<Vec3> Spline(const std::vector<Vec3>& points, int steps) {
    const int last = static_cast<int>(points.size()) - 1;
    const auto point = [&](int i) { return points[std::clamp(i, 0, last)]; };
    std::vector<Vec3> curve;
    for (int step = 0; step <= steps; ++step) {
        // Whole-number division picks the segment and its remainder the fraction: with four points
        // and six steps, step 3 gives i = 1 and t = 0.5. The last step lands on the final point
        // with t = 0. There must be at least one step.
        const int i = step * last / steps;
        const float t = static_cast<float>(step * last % steps) / steps;
        const Vec3 a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
        curve.push_back(b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
    }
    return curve;
}

Outline Spline2(const Outline& points, int steps) {
    Outline curve;
    for (const Vec3 p : Spline(AtDepth(points, 0), steps)) curve.push_back({p.x, p.y});
    return curve;
}

Mesh Box(Vec3 size) {
    const Vec3 h = size * 0.5f;
    return Extrude({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, size.z);
}

Mesh RoundedBox(Vec3 size, float radius) {
    const auto layer = [&](float inset, float z) {
        // When the inset equals the radius, `out` is 0 and the eight points meet in pairs at the
        // corners of the end face. The radius must not exceed half the smallest side.
        const float x = size.x / 2 - radius, y = size.y / 2 - radius, out = radius - inset;
        return AtDepth({{-x, -y - out},
                        {x, -y - out},
                        {x + out, -y},
                        {x + out, y},
                        {x, y + out},
                        {-x, y + out},
                        {-x - out, y},
                        {-x - out, -y}},
                       z);
    };
    const float back = size.z / 2, x = size.x / 2 - radius, y = size.y / 2 - radius;
    return Loft({layer(radius, -back), layer(0, radius - back), layer(0, back - radius), layer(radius, back)})
        .Add(Polygon({{-x, -y}, {x, -y}, {x, y}, {-x, y}}).Move({0, 0, -back}).Mirror({1, 1, -1}));
}

Mesh Cylinder(float radius, float height, int sides) {
    // The profile starts and ends on the axis, which closes both ends.
    return Lathe({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, sides);
}

Mesh Rod(Vec3 from, Vec3 to, float radius, int sides) { return Sweep({from, to}, {radius}, sides); }

Mesh Ellipsoid(Vec3 radii, int sides) {
    const int rows = std::max(3, sides * 2 / 3);
    Outline profile{{0, -1}};
    for (int i = 1; i < rows; ++i) profile.push_back(Polar(180.0f * i / rows - 90, 1));
    profile.push_back({0, 1});
    // Smoothing happens on the unit ball, and Scale then fits the normals to the stretched shape.
    return Lathe(profile, sides).Smooth(89).Scale(radii);
}

Mesh Sphere(float radius, int sides) { return Ellipsoid({radius, radius, radius}, sides); }

Mesh Geode(int subdivisions) {
    Mesh mesh;
    if (subdivisions == 0) {
        const auto belt = [](int i) {
            // Even points lie above the middle and odd ones below, 36 degrees apart; the modulo
            // makes the belt meet itself exactly.
            return Turned(Normalised({0, i % 2 == 0 ? 0.5f : -0.5f, 1}), {0, 36.0f * (i % 10), 0});
        };
        for (int i = 0; i < 10; i += 2) {
            mesh.AddTriangle({0, 1, 0}, belt(i), belt(i + 2)).AddTriangle({0, -1, 0}, belt(i + 3), belt(i + 1));
            AddQuad(mesh, belt(i + 1), belt(i + 3), belt(i + 2), belt(i));
        }
        return mesh;
    }
    const Mesh coarse = Geode(subdivisions - 1);
    for (const Triangle& t : coarse.Triangles()) {
        const Vec3 a = t[0].position, b = t[1].position, c = t[2].position;
        // Triangles that share an edge compute the same midpoint, so no crack opens. Each level
        // has four times the faces: 20, 80, 320.
        const Vec3 ab = Normalised(a + b), bc = Normalised(b + c), ca = Normalised(c + a);
        mesh.AddTriangle(a, ab, ca).AddTriangle(b, bc, ab).AddTriangle(c, ca, bc).AddTriangle(ab, bc, ca);
    }
    return mesh;
}

Mesh Torus(float radius, float thickness, int sides, int tubeSides) {
    Outline profile;
    for (int i = 0; i <= tubeSides; ++i) {
        // The modulo repeats the first point exactly, which closes the tube.
        profile.push_back(Vec2{radius, 0} + Polar(360.0f * (i % tubeSides) / tubeSides, thickness));
    }
    return Lathe(profile, sides).Smooth(95);
}

// Running from the rim inwards makes it face up; the base of Cylinder runs outwards and faces
// down.
Mesh Disc(float radius, int sides) { return Lathe({{radius, 0}, {0, 0}}, sides); }

Mesh Leaf(float length, float width, float droop) {
    // One width for each row of points, so this table, the factor in lround and the 3 rows of the
    // sheet must change together.
    constexpr std::array kWidths{0.0f, 1.0f, 0.8f, 0.0f};
    const auto surface = [&](float u, float v) {
        const float x = (u - 0.5f) * width * kWidths[std::lround(v * 3)];
        return Vec3{x, std::abs(x) * 0.4f - droop * length * v * v, v * length};
    };
    return Sheet(2, 3, surface).TwoSided();
}

Outline Oval(Vec2 radii, int sides) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const Vec2 p = Polar(360.0f * i / sides, 1);
        outline.push_back({p.x * radii.x, p.y * radii.y});
    }
    return outline;
}

Outline StarOutline(int points, float outer, float inner) {
    Outline outline;
    // Five points give ten corners, 36 degrees apart, starting with an outer one.
    for (int i = 0; i < points * 2; ++i) outline.push_back(Polar(90 + 180.0f * i / points, i % 2 == 0 ? outer : inner));
    return outline;
}

}  // namespace artgen
