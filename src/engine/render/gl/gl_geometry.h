#pragma once

#include <array>
#include <span>

#include "engine/render/assets/batch_vertex.h"
#include "engine/render/assets/mesh_data.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

/// The inputs of every vertex shader, by location. The last is a matrix for each instance.
inline constexpr std::array kAttributeNames{"a_position", "a_normal", "a_uv",    "a_color",   "a_color2",
                                            "a_data0",    "a_data1",  "a_bones", "a_weights", "a_model"};

/// Vertices and indices on the graphics card.
class GlGeometry {
public:
    /// Sets what shaders read for the inputs that some geometry lacks.
    static void SetMissingInputs();

    void Upload(const MeshData& mesh);
    void Upload(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);

    /// One draw call, of an instance for each matrix.
    void Draw(SubMesh part, std::span<const Mat4> placements) const;

private:
    void UploadIndices(std::span<const uint32_t> indices, GLenum usage) const;

    GlObject<GlKind::VertexArray> m_layout;
    GlObject<GlKind::Buffer> m_vertices;
    GlObject<GlKind::Buffer> m_indices;
    GlObject<GlKind::Buffer> m_instances;
};

}  // namespace engine
