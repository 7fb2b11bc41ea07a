#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/glm.hpp>

namespace engine {

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// One joint of a skinned mesh.
struct MeshBone {
    std::string name;
    glm::mat4 inverseBindPose{1};  ///< From the mesh's space to the bone's.
};

/// The most bones that one mesh may have.
inline constexpr size_t kMaxBones = 48;

/// Triangles, clockwise seen from the front. Each list of vertex values is empty or as long as `positions`.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;       ///< (0, 0) is a texture's bottom left corner.
    std::vector<glm::u8vec4> colors;  ///< sRGB. Under `_WIND_ON`, alpha is how firmly the vertex stands.
    std::vector<glm::u8vec4> boneIndices;
    std::vector<glm::vec4> boneWeights;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  ///< Empty means one, of all the indices.
    std::vector<MeshBone> bones;

    /// Throws `std::runtime_error` when a list has the wrong length, or an index or a number is out of range.
    void Validate() const;
    /// Gives each vertex the mean normal of the triangles that use it.
    void RecalculateNormals();
    /// Adds a placed copy of a part of `other`, without its skin. The result has every list but the bones'.
    void Append(const MeshData& other, SubMesh part, const glm::mat4& placement);
};

}  // namespace engine
