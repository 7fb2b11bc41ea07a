/*
 * Builds meshes straight from an ImageShape, with no scene, and checks their corners, texture
 * coordinates and total area. Build makes a fresh mesh for each shape, and Area sums its faces
 * with their winding, so a gap, an overlap or a face turned the wrong way shows as a wrong sum.
 */
#include "engine/ui/graphics/image_shape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

UiMesh Build(const ImageShape& shape) {
    UiMesh mesh;
    shape.AppendTo(mesh, {});
    return mesh;
}

float Area(const UiMesh& mesh) {
    float area = 0;
    for (const UiMesh::Face& face : mesh.Faces()) {
        const auto v = mesh.VerticesOf(face);
        for (size_t i = 2; i < v.size(); ++i) {
            // Splits the face into a fan of triangles around its first vertex. The subtraction
            // makes clockwise faces count as positive, with y upwards.
            area -= Cross(v[i - 1].position - v[0].position, v[i].position - v[0].position).z / 2;
        }
    }
    return area;
}

TEST(ImageShape, BordersKeepTheirThicknessUntilTheyNoLongerFit) {
    ImageShape shape{.area = {0, 0, 100, 40}, .border = Vec4(10), .uvBorder = Vec4(0.25F)};
    UiMesh mesh = Build(shape);
    ASSERT_EQ(mesh.Faces().size(), 9U);
    // The first face is the lower left corner, and its third vertex is the one towards the middle
    // of the picture.
    EXPECT_EQ(mesh.VerticesOf(mesh.Faces()[0])[2].position, Vec3(10, 10, 0));
    EXPECT_EQ(mesh.VerticesOf(mesh.Faces()[0])[2].uv, Vec2(0.25F));

    // Two borders of 10 need 20 but have 10, so all are halved, those across the width too, which
    // keeps corners square. The faces must still cover 100 * 10.
    shape.area.height = 10;
    mesh = Build(shape);
    EXPECT_EQ(mesh.VerticesOf(mesh.Faces()[0])[2].position, Vec3(5, 5, 0));
    EXPECT_FLOAT_EQ(Area(mesh), 1000);
}

TEST(ImageShape, FillUncoversThePictureWithoutSqueezingIt) {
    const struct {
        FillDirection direction;
        float amount;
        Vec2 min, max;
    } cases[] = {
        {FillDirection::Right, 0.25F, {0, 0}, {2, 8}},      {FillDirection::Left, 0.25F, {6, 0}, {8, 8}},
        {FillDirection::Up, 0.5F, {0, 0}, {8, 4}},          {FillDirection::Down, 0.5F, {0, 4}, {8, 8}},
        {FillDirection::Clockwise, 0.25F, {4, 4}, {8, 8}},  {FillDirection::Anticlockwise, 0.5F, {0, 0}, {4, 8}},
        {FillDirection::Clockwise, 0.875F, {0, 0}, {8, 8}},
    };
    for (const auto& fill : cases) {
        SCOPED_TRACE(&fill - cases);
        const UiMesh mesh = Build({.area = {0, 0, 8, 8}, .fillDirection = fill.direction, .fillAmount = fill.amount});
        EXPECT_NEAR(Area(mesh), 64 * fill.amount, 1e-3F);
        EXPECT_TRUE(Approximately(mesh.GetBounds().Min(), Vec3(fill.min, 0)));
        EXPECT_TRUE(Approximately(mesh.GetBounds().Max(), Vec3(fill.max, 0)));
        // At any fill amount, uv times 8 must equal the position, as in the full picture;
        // squeezing would break this.
        for (const UiVertex& vertex : mesh.VerticesOf(mesh.Faces()[0])) {
            EXPECT_LT(Distance(vertex.uv * 8.0F, Vec2(vertex.position)), 1e-4F);
        }
    }
}

}  // namespace
}  // namespace engine
