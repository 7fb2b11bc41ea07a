/*
 * Builds the matrix that takes world positions to clip space, from edge tangents that may be
 * asymmetric.
 */
#include "engine/render/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

FieldOfView FieldOfView::Symmetric(float verticalDegrees, float aspect) {
    // 90 degrees and an aspect of 2 give edges at -2, 2, -1 and 1.
    const float up = std::tan(Radians(verticalDegrees) / 2);
    return {-up * aspect, up * aspect, -up, up};
}

Mat4 RenderView::ViewProjection() const {
    const auto [left, right, down, up] = fieldOfView;
    const float depth = farPlane - nearPlane;
    // Written column by column. Depth nearPlane lands on -1 and farPlane on 1.
    const Mat4 projection(
        {2 / (right - left), 0, 0, 0}, {0, 2 / (up - down), 0, 0},
        {(left + right) / (left - right), (down + up) / (down - up), (farPlane + nearPlane) / depth, 1},
        {0, 0, -2 * farPlane * nearPlane / depth, 0});
    return projection * glm::translate(glm::mat4_cast(Inverse(rotation)), -position);
}

}  // namespace engine
