/*
 * Picks a material for each sub-mesh and adds the sub-meshes to the draw list one by one. The same
 * choice of material helps decide whether the mesh counts as scenery.
 */
#include "engine/render/components/mesh_renderer.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/draw_list.h"

namespace engine {

DESCRIBE_TYPE(MeshRenderer) {
    FIELD(m_mesh);
    FIELD(m_laterMaterials);
    FIELD(m_static);
    FIELD(m_castsShadow);
    OPERATION(SetMesh);
}

Material& MeshRenderer::MaterialOf(int subMesh) const {
    // Entry 0 belongs to sub-mesh 1, since sub-mesh 0 has none here. The range is tested before
    // the entry is read, and an empty entry counts as a missing one.
    const bool hasOwn = subMesh > 0 && subMesh <= std::ssize(m_laterMaterials) && m_laterMaterials[subMesh - 1];
    if (hasOwn) return *m_laterMaterials[subMesh - 1];
    if (HasMaterial() || !m_mesh) return SharedMaterial();
    Material* model = m_mesh->OwnMaterial(subMesh, SharedMaterial());
    return model ? *model : SharedMaterial();
}

bool MeshRenderer::IsScenery() const {
    // The cheap tests come first. After them, a single sub-mesh that is not opaque keeps the whole
    // mesh out.
    if (!m_static || !m_mesh || !m_mesh->Data().bones.empty() || !Properties().IsEmpty() || IsOverlay()) return false;
    for (int i = 0; i < std::ssize(m_mesh->SubMeshes()); ++i) {
        if (MaterialOf(i).State().blend != BlendMode::Opaque) return false;
    }
    return true;
}

void MeshRenderer::Draw(DrawList& list) { DrawSubMeshes(list, {}); }

void MeshRenderer::DrawSubMeshes(DrawList& list, std::span<const Mat4> bones) const {
    if (!m_mesh) return;
    for (int i = 0; i < std::ssize(m_mesh->SubMeshes()); ++i) {
        list.AddMesh(*m_mesh, i, MaterialOf(i), Owner().LocalToWorld(), bones);
    }
}

Bounds MeshRenderer::WorldBounds() const {
    return (m_mesh ? m_mesh->LocalBounds() : Bounds()).Transformed(Owner().LocalToWorld());
}

}  // namespace engine
