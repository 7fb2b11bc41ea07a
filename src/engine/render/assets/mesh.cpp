#include "engine/render/assets/mesh.h"

#include "engine/render/assets/primitives.h"

namespace engine {

DESCRIBE_TYPE(Mesh) {}

DESCRIBE_TYPE(BasicMesh) { FIELD(m_shape); }

void Mesh::SetData(MeshData data) {
    data.Validate();
    m_data = std::move(data);
    if (m_data.subMeshes.empty()) m_data.subMeshes.push_back({0, static_cast<uint32_t>(m_data.indices.size())});
    Vec3 lowest = m_data.positions.empty() ? kZero : m_data.positions.front();
    Vec3 highest = lowest;
    for (const Vec3& position : m_data.positions) {
        lowest = glm::min(lowest, position);
        highest = glm::max(highest, position);
    }
    m_bounds = Bounds::FromMinMax(lowest, highest);
    ++m_version;
}

void BasicMesh::OnLoad() {
    switch (m_shape) {
        case Shape::Quad: return SetData(MakeQuad());
        case Shape::Cube: return SetData(MakeCube());
        case Shape::Sphere: return SetData(MakeSphere(0.5F, 20, 12));
    }
}

}  // namespace engine
