#pragma once

#include "engine/content/asset.h"
#include "engine/math/shapes.h"
#include "engine/render/assets/mesh_data.h"

namespace engine {

/// Triangles from a glTF file, or from code: `std::make_unique<Mesh>(data)`. They stay readable in memory.
class Mesh : public Asset {
    DECLARE_TYPE(Mesh, Asset);

public:
    Mesh() = default;
    explicit Mesh(MeshData data) { SetData(std::move(data)); }

    const MeshData& Data() const { return m_data; }
    /// Throws `std::runtime_error`, and keeps what it had, when the data is not sound.
    void SetData(MeshData data);

    Bounds LocalBounds() const { return m_bounds; }
    std::span<const SubMesh> SubMeshes() const { return m_data.subMeshes; }
    /// Rises with each `SetData`.
    uint32_t Version() const { return m_version; }

private:
    MeshData m_data;
    Bounds m_bounds;
    uint32_t m_version = 0;
};

/// A plain shape for content: `"@meshes/basic#quad"`, or `{ "type": "BasicMesh", "m_shape": "Sphere" }` in place.
class BasicMesh : public Mesh {
    DECLARE_TYPE(BasicMesh, Mesh);

public:
    /// Each is one metre across. The quad faces -Z.
    enum class Shape { Quad, Cube, Sphere };

private:
    void OnLoad() override;

    Shape m_shape = Shape::Quad;
};

}  // namespace engine
