/*
 * Keeps vertices, indices and instance matrices in buffers behind one vertex array. A mesh's lists
 * are packed one after another, while batch vertices stay interleaved; both uploads end in
 * UploadIndices, which also lays out the instance matrix. Draw only refills the matrices, so an
 * upload must come before it.
 */
#include "engine/render/gl/gl_geometry.h"

namespace engine {
namespace {

// The values are input locations in the order of kAttributeNames. The matrix comes last because it
// takes four, 9 to 12.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor, kColor2, kData0, kData1, kBones, kWeights, kModel };

// While a buffer is bound, OpenGL reads these pointer arguments as byte offsets into it.
const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// Says where in the bound buffer an input of the vector type `T` lies.
template <class T>
void PointAt(GLuint attribute, size_t offset, size_t stride) {
    const GLenum type = std::is_same_v<typename T::value_type, float> ? GL_FLOAT : GL_UNSIGNED_BYTE;
    // Colour bytes are scaled, so 255 reads as 1. Other bytes keep their value: 7 reads as 7.
    const bool normalised = attribute == kColor || attribute == kColor2;
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, T::length(), type, normalised, static_cast<GLsizei>(stride), BufferOffset(offset));
}

void ForEachList(const MeshData& mesh, auto visit) {
    visit(kPosition, std::span(mesh.positions));
    visit(kNormal, std::span(mesh.normals));
    visit(kUv, std::span(mesh.uvs));
    visit(kColor, std::span(mesh.colors));
    visit(kBones, std::span(mesh.boneIndices));
    visit(kWeights, std::span(mesh.boneWeights));
}

}  // namespace

void GlGeometry::SetMissingInputs() {
    // These constants belong to the context, not to a vertex array, and are read wherever an
    // input's array is disabled.
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void GlGeometry::Upload(const MeshData& mesh) {
    glBindVertexArray(m_layout);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    size_t size = 0;
    // The first pass only adds up sizes, so that the buffer is allocated once. For 100 vertices,
    // positions take 1200 bytes and, without normals, the uvs start there.
    ForEachList(mesh, [&](Attribute, auto values) { size += values.size_bytes(); });
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_STATIC_DRAW);

    size_t offset = 0;
    ForEachList(mesh, [&]<class T>(Attribute attribute, std::span<const T> values) {
        // An earlier upload may have enabled this input, which would go on reading the old layout.
        if (values.empty()) return glDisableVertexAttribArray(attribute);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), std::ssize(as_bytes(values)), values.data());
        PointAt<T>(attribute, offset, sizeof(T));
        offset += values.size_bytes();
    });
    UploadIndices(mesh.indices, GL_STATIC_DRAW);
}

void GlGeometry::Upload(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) {
    glBindVertexArray(m_layout);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(as_bytes(vertices)), vertices.data(), GL_STREAM_DRAW);
    PointAt<Vec3>(kPosition, offsetof(BatchVertex, position), sizeof(BatchVertex));
    PointAt<Vec2>(kUv, offsetof(BatchVertex, uv), sizeof(BatchVertex));
    PointAt<PackedColor>(kColor, offsetof(BatchVertex, color), sizeof(BatchVertex));
    PointAt<PackedColor>(kColor2, offsetof(BatchVertex, color2), sizeof(BatchVertex));
    PointAt<Vec4>(kData0, offsetof(BatchVertex, data0), sizeof(BatchVertex));
    PointAt<Vec4>(kData1, offsetof(BatchVertex, data1), sizeof(BatchVertex));
    UploadIndices(indices, GL_STREAM_DRAW);
}

void GlGeometry::UploadIndices(std::span<const uint32_t> indices, GLenum usage) const {
    // The vertex array remembers this binding, so both uploads bind m_layout before they come
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(as_bytes(indices)), indices.data(), usage);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    for (GLuint column = 0; column < 4; ++column) {
        // Each column is an input of its own: column 2 is location 11, at byte 32 of 64. The
        // divisor moves on once per instance rather than per vertex.
        PointAt<Vec4>(kModel + column, column * sizeof(Vec4), sizeof(Mat4));
        glVertexAttribDivisor(kModel + column, 1);
    }
}

void GlGeometry::Draw(SubMesh part, std::span<const Mat4> placements) const {
    glBindVertexArray(m_layout);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    // The layout refers to the buffer by name, so new contents need no new pointers. Index 6 below
    // becomes byte 24.
    glBufferData(GL_ARRAY_BUFFER, std::ssize(as_bytes(placements)), placements.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                            BufferOffset(part.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(placements.size()));
}

}  // namespace engine
