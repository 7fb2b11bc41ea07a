/*
 * Checks the mesh toolkit by measuring its results: signed volume and face normals for the solids,
 * known directions for rotation, vertex normals for smoothing and vertex colours for occlusion.
 * The last test encodes a box to binary glTF and reads it back with tinygltf, so that a separate
 * parser judges the layout. Read copies each vertex attribute and the indices out of the parsed
 * model for the comparisons that follow.
 */
#include "artgen/shapes/shapes.h"

#include <cstring>

#include <gtest/gtest.h>
#include <tiny_gltf.h>

namespace artgen {
namespace {

/// Negative for a solid that is inside out.
float Volume(const Mesh& mesh) {
    float volume = 0;
    // Sums the signed tetrahedra between the origin and each triangle, so opposite winding flips
    // the sign.
    for (const Triangle& t : mesh.Triangles()) volume += Dot(t[0].position, Cross(t[1].position, t[2].position)) / 6;
    return volume;
}

TEST(Solids, AreClosedAndFaceOutwards) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const struct {
        const char* name;
        Mesh mesh;
        float volume;
    } cases[] = {
        {"box", Box({1, 2, 3}), 6},
        {"mirrored box", Box({1, 2, 3}).Scale({-1, 1, 1}), 6},
        {"rounded box", RoundedBox({1, 2, 3}, 0.02f), 6},
        {"cylinder", Cylinder(1, 2, 48), 2 * kPi},
        {"sphere", Sphere(1, 48), 4 * kPi / 3},
        {"geode", Geode(3), 4 * kPi / 3},
        {"torus", Torus(2, 0.5f, 48, 32), kPi * kPi},
        {"rod along X", Rod({}, {2, 0, 0}, 1, 48), 2 * kPi},
        {"slanted rod", Rod({}, {0, 3, -4}, 1, 48), 5 * kPi},
        {"concave, clockwise", Extrude({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2), 6},
    };
    // The 2% tolerance absorbs the facets: a 48-sided prism has about 0.3% less volume than its
    // cylinder.
    for (const auto& [name, mesh, volume] : cases) {
        // Only a closed surface measures the same wherever it is.
        EXPECT_NEAR(Volume(Mesh(mesh).Move({3, 4, 5})), volume, volume * 0.02f) << name;
        // The limit of 0.9 leaves about 25 degrees for rounded normals that differ from their
        // facet.
        for (const Triangle& t : mesh.Triangles()) ASSERT_GT(Dot(FaceNormal(t), t[0].normal), 0.9f) << name;
    }
}

TEST(Mesh, TurnsAsTheGameDoes) {
    EXPECT_NEAR(Turned({0, 0, 1}, {0, 90, 0}).x, 1, 1e-5f);
    EXPECT_NEAR(Turned({0, 0, 1}, {90, 0, 0}).y, -1, 1e-5f);
    // Fixes the order Z, X, Y: the vector goes to (0, 1, 0), then (0, 0, 1), then back to (1, 0,
    // 0). The reverse order would give -1.
    EXPECT_NEAR(Turned({1, 0, 0}, {90, 90, 90}).x, 1, 1e-5f);
}

TEST(Mesh, SmoothingKeepsCreases) {
    const Mesh drum = Cylinder(1, 1, 12).Smooth();
    for (const Triangle& t : drum.Triangles()) {
        const bool isCap = std::abs(FaceNormal(t).y) > 0.5f;
        for (const Vertex& v : t) {
            // With radius 1, a side vertex's position without its height is already the unit
            // normal expected there.
            EXPECT_NEAR(Dot(v.normal, isCap ? FaceNormal(t) : Vec3{v.position.x, 0, v.position.z}), 1, 1e-3f);
        }
    }
}

TEST(Mesh, OcclusionDarkensOnlyWhatIsCovered) {
    Mesh floor = Sheet(8, 8, [](float u, float v) { return Vec3{8 * u - 4, 0, 8 * v - 4}; });
    floor.Add(Box({2, 0.1f, 2}).Move({0, 0.6f, 0})).Occlude(0.5f);
    for (const Triangle& t : floor.Triangles()) {
        const float fromMiddle = Length(t[0].position);
        // The middle lies under the box. Beyond 4 the floor is well clear of it, and no vertex of
        // the box itself meets either condition.
        if (fromMiddle == 0) EXPECT_LT(t[0].colour.x, 0.7f);
        if (fromMiddle > 4) EXPECT_FLOAT_EQ(t[0].colour.x, 1);
    }
}

template <class T>
std::vector<T> Read(const tinygltf::Model& model, int accessor) {
    const auto& view = model.bufferViews.at(model.accessors.at(accessor).bufferView);
    std::vector<T> values(model.accessors[accessor].count);
    // Holds only for tightly packed elements, with no stride or padding.
    EXPECT_EQ(view.byteLength, values.size() * sizeof(T));
    std::memcpy(values.data(), &model.buffers.at(0).data.at(view.byteOffset), view.byteLength);
    return values;
}

TEST(Glb, IsReadByALibraryAsAWeldedRightHandedMesh) {
    const auto file = EncodeGlb("box", Box({2, 2, 2}).Move({5, 1, 0}).Paint({0.25f, 0.5f, 2}).Sway(0, 2));
    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(&model, &error, &warning, file.data(), file.size())) << error;
    const auto& primitive = model.meshes.at(0).primitives.at(0);
    const auto positions = Read<Vec3>(model, primitive.attributes.at("POSITION"));
    const auto normals = Read<Vec3>(model, primitive.attributes.at("NORMAL"));
    const auto colours = Read<std::array<float, 4>>(model, primitive.attributes.at("COLOR_0"));
    const auto coordinates = Read<Vec2>(model, primitive.attributes.at("TEXCOORD_0"));
    const auto indices = Read<std::uint32_t>(model, primitive.indices);

    // Four vertices for each of six faces: corners are shared within a face but not across its
    // edges.
    ASSERT_EQ(positions.size(), 24u);
    EXPECT_EQ(model.accessors[primitive.attributes.at("POSITION")].minValues, (std::vector<double>{-6, 0, -1}));
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        EXPECT_GT(Dot(Cross(b - a, c - a), normals[indices[i]]), 0);
        EXPECT_FLOAT_EQ(Dot(a - Vec3{-5, 1, 0}, normals[indices[i]]), 1);
        // X is mirrored in the file, blue 2 is clamped to 1, and the sway is stored in alpha, from
        // 1 at the bottom to 0 at y = 2.
        EXPECT_EQ(colours[indices[i]], (std::array{0.25f, 0.5f, 1.0f, 1 - a.y / 2}));
        EXPECT_FLOAT_EQ(coordinates[indices[i]].x, (-a.x - 4) / 2);
        EXPECT_FLOAT_EQ(coordinates[indices[i]].y, 1 - a.y / 2);
    }
    EXPECT_THROW(EncodeGlb("nothing", {}), std::invalid_argument);
}

}  // namespace
}  // namespace artgen
