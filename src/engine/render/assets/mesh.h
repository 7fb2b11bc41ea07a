#pragma once

#include "engine/content/asset.h"
#include "engine/math/shapes.h"
#include "engine/render/assets/mesh_data.h"
#include "engine/render/assets/model_look.h"

namespace engine {

class Material;
class Texture;

/// Triangles from a glTF file, or from code: `std::make_unique<Mesh>(data)`. They stay readable in memory.
class Mesh : public Asset {
    DECLARE_TYPE(Mesh, Asset);

public:
    Mesh();
    explicit Mesh(MeshData data, ModelLook look = {});
    ~Mesh() override;

    const MeshData& Data() const { return m_data; }
    /// Throws `std::runtime_error`, and keeps what it had, when the data is not sound.
    void SetData(MeshData data);

    Bounds LocalBounds() const { return m_bounds; }
    std::span<const SubMesh> SubMeshes() const { return m_data.subMeshes; }
    /// Rises with each `SetData`.
    uint32_t Version() const { return m_version; }

    /// What the model's file says that a sub-mesh wears, made from `base` on first use and shared from then on by every
    /// renderer that names no material of its own. Null where the file gives none.
    Material* OwnMaterial(int subMesh, const Material& base) const;

private:
    MeshData m_data;
    Bounds m_bounds;
    uint32_t m_version = 0;
    std::vector<ModelMaterial> m_lookOfMaterials;
    std::vector<int> m_subMeshMaterials;
    std::vector<std::unique_ptr<Texture>> m_textures;
    mutable std::vector<std::unique_ptr<Material>> m_materials;  ///< As `m_lookOfMaterials`, once made.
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
