/*
 * Checks mesh data, computes normals and merges placed parts of one mesh into another. `Append`
 * and `RecalculateNormals` do not call `Validate`, so callers bring sound indices.
 */
#include "engine/render/assets/mesh_data.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace engine {
namespace {

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

// A zero vector has no direction, and dividing by its length would give NaN, so it becomes up.
glm::vec3 UnitOrUp(glm::vec3 vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : glm::vec3(0, 1, 0);
}

bool IsFinite(glm::vec3 point) { return !glm::any(glm::isnan(point)) && !glm::any(glm::isinf(point)); }

}  // namespace

void MeshData::Validate() const {
    for (const size_t size : {normals.size(), uvs.size(), colors.size(), boneIndices.size(), boneWeights.size()}) {
        Require(size == 0 || size == positions.size(), "the lists of vertex values differ in length");
    }
    Require(std::ranges::all_of(positions, IsFinite), "a position is not a finite number");
    Require(indices.size() % 3 == 0, "the indices are not whole triangles");
    for (const uint32_t index : indices) Require(index < positions.size(), "a triangle names a missing vertex");
    for (const SubMesh& part : subMeshes) {
        // Widening to `size_t` keeps the sum from wrapping: in 32 bits, 4294967295 + 3 would be 2
        // and pass.
        Require(size_t{part.firstIndex} + part.indexCount <= indices.size(), "a sub-mesh runs past the indices");
        Require(part.firstIndex % 3 == 0 && part.indexCount % 3 == 0, "a sub-mesh is not whole triangles");
    }
    Require(bones.size() <= kMaxBones, "there are too many bones");
    Require(boneIndices.size() == boneWeights.size(), "bone indices and weights must come together");
    for (const glm::u8vec4& joints : boneIndices) {
        // All four joints are checked whatever their weights, so unused slots need a valid index
        // too.
        Require(std::max({joints.x, joints.y, joints.z, joints.w}) < bones.size(), "a vertex names a missing bone");
    }
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 corner = positions.at(indices[i]);
        // The cross product is left unscaled, and its length is twice the triangle's area, so
        // larger triangles pull a shared vertex's normal harder.
        const glm::vec3 face = glm::cross(positions.at(indices[i + 1]) - corner, positions.at(indices[i + 2]) - corner);
        for (size_t k = i; k < i + 3; ++k) normals[indices[k]] += face;
    }
    std::ranges::transform(normals, normals.begin(), UnitOrUp);
}

// Copies the whole vertex range between the part's lowest and highest index, including vertices in
// between that it does not use. With indices 10, 12, 11 and 100 vertices already here, vertices 10
// to 12 land at 100 to 102, and index 12 becomes 100 + 12 - 10 = 102.
void MeshData::Append(const MeshData& other, SubMesh part, const glm::mat4& placement) {
    const auto source = std::span(other.indices).subspan(part.firstIndex, part.indexCount);
    if (source.empty()) return;
    const auto [lowest, highest] = std::ranges::minmax(source);
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling,
    // which the plain matrix would not.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (uint32_t i = lowest; i <= highest; ++i) {
        positions.emplace_back(placement * glm::vec4(other.positions[i], 1));
        normals.push_back(UnitOrUp(other.normals.empty() ? glm::vec3(0) : normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs.empty() ? glm::vec2(0) : other.uvs[i]);
        colors.push_back(other.colors.empty() ? glm::u8vec4(255) : other.colors[i]);
    }

    // A mirroring placement reverses the winding, so the last two corners are swapped, 0, 1, 2
    // becoming 0, 2, 1, to keep the front face in front.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (size_t i = 0; i < source.size(); i += 3) {
        for (const size_t corner : {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2}) {
            indices.push_back(base + source[corner] - lowest);
        }
    }
}

}  // namespace engine
