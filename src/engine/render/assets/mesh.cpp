/*
 * Keeps a mesh's triangles with their bounds, and builds the materials its model file describes
 * when they are first asked for. All geometry, from a file or a basic shape, enters through
 * `SetData`.
 */
#include "engine/render/assets/mesh.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/primitives.h"
#include "engine/render/assets/texture.h"

namespace engine {

DESCRIBE_TYPE(Mesh) {}

Mesh::Mesh() = default;

// `m_materials` is sized from the member, since `look.materials` has been moved from by then. This
// relies on `m_lookOfMaterials` being declared before it.
Mesh::Mesh(MeshData data, ModelLook look)
    : m_lookOfMaterials(std::move(look.materials)),
      m_subMeshMaterials(std::move(look.subMeshMaterials)),
      m_materials(m_lookOfMaterials.size()) {
    SetData(std::move(data));
    for (ModelTexture& texture : look.textures)
        m_textures.push_back(std::make_unique<Texture>(std::move(texture.picture), texture.options));
}

Mesh::~Mesh() = default;

DESCRIBE_TYPE(BasicMesh) { FIELD(m_shape); }

void Mesh::SetData(MeshData data) {
    // Checking before any member changes is what keeps the old mesh whole when this throws.
    data.Validate();
    m_data = std::move(data);
    if (m_data.subMeshes.empty()) m_data.subMeshes.push_back({0, static_cast<uint32_t>(m_data.indices.size())});
    // Starting from a real vertex keeps the origin out of the bounds: x values of 5 and 7 give 5
    // to 7, not 0 to 7. A mesh without vertices gets a point at zero.
    Vec3 lowest = m_data.positions.empty() ? kZero : m_data.positions.front();
    Vec3 highest = lowest;
    for (const Vec3& position : m_data.positions) {
        lowest = glm::min(lowest, position);
        highest = glm::max(highest, position);
    }
    m_bounds = Bounds::FromMinMax(lowest, highest);
    ++m_version;
}

// Sub-meshes with the same material index get the same pointer, which the mesh owns. Once it is
// made, `base` no longer matters.
Material* Mesh::OwnMaterial(int subMesh, const Material& base) const {
    if (subMesh < 0 || subMesh >= std::ssize(m_subMeshMaterials)) return nullptr;
    const int index = m_subMeshMaterials[subMesh];
    if (index < 0 || index >= std::ssize(m_materials)) return nullptr;
    if (m_materials[index]) return m_materials[index].get();

    const ModelMaterial& look = m_lookOfMaterials[index];
    auto material = base.Copy();
    material->SetName(look.name.empty() ? fmt::format("{} {}", Name(), index) : look.name);
    material->SetMainColor(look.baseColor);
    // Blending and culling come from the file, but the depth test stays that of `base`.
    material->SetState({look.blend, look.doubleSided ? CullMode::Off : CullMode::Back, base.State().depthTest});
    if (look.alphaCutoff) {
        material->SetKeyword(Material::kAlphaTest, true);
        material->SetFloat(Material::kAlphaCutoff, *look.alphaCutoff);
    }
    // An index outside the list, such as -1, leaves the main texture copied from `base`.
    if (look.texture >= 0 && look.texture < std::ssize(m_textures)) {
        Texture& texture = *m_textures[look.texture];
        if (texture.Name().empty()) texture.SetName(fmt::format("{} texture {}", Name(), look.texture));
        material->SetTexture(Material::kMainTexture, texture);
    }
    return (m_materials[index] = std::move(material)).get();
}

void BasicMesh::OnLoad() {
    switch (m_shape) {
        case Shape::Quad: return SetData(MakeQuad());
        case Shape::Cube: return SetData(MakeCube());
        case Shape::Sphere: return SetData(MakeSphere(0.5F, 20, 12));
    }
}

}  // namespace engine
