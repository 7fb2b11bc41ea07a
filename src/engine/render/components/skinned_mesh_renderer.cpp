/*
 * Binds the mesh's bones to scene objects by name and poses the mesh from them. `Bones` caches the
 * objects, with a box round the vertices that each moves. Drawing and bounds both call it first,
 * because `BindPoseToWorld` reads the cache without refreshing it.
 */
#include "engine/render/components/skinned_mesh_renderer.h"

#include "engine/render/assets/mesh.h"

namespace engine {
namespace {

void Grow(std::optional<Bounds>& bounds, const Bounds& addition) {
    if (!bounds) bounds = addition;
    bounds->Encapsulate(addition);
}

}  // namespace

DESCRIBE_TYPE(SkinnedMeshRenderer) { FIELD(m_skeleton); }

std::span<const SkinnedMeshRenderer::Bone> SkinnedMeshRenderer::Bones() const {
    const Mesh* mesh = GetMesh().Get();
    if (!mesh) return {};
    const std::pair current(mesh->Id(), mesh->Version());
    // Stores the new key while comparing the old one, so the list is rebuilt once for each change
    // of mesh or version.
    if (std::exchange(m_boundMesh, current) == current) return m_bones;

    const Object& skeleton = m_skeleton ? *m_skeleton : Owner().Parent() ? *Owner().Parent() : Owner();
    const MeshData& data = mesh->Data();
    m_bones.clear();
    for (const MeshBone& bone : data.bones) {
        // Its own descendants come first: a sibling may be another copy of the same model.
        Object* object = m_skeleton ? nullptr : Owner().FindDescendant(bone.name);
        // The skeleton's root may be a bone too, so its own name is tried before its descendants.
        if (!object) object = skeleton.Name() == bone.name ? &skeleton.Owner() : skeleton.FindDescendant(bone.name);
        m_bones.push_back({object});
    }
    for (size_t vertex = 0; vertex < data.boneIndices.size(); ++vertex) {
        for (int k = 0; k < 4; ++k) {
            // A slot without weight moves nothing, and would only stretch the reach of the bone it
            // names.
            if (data.boneWeights[vertex][k] > 0)
                Grow(m_bones[data.boneIndices[vertex][k]].reach, {data.positions[vertex]});
        }
    }
    return m_bones;
}

Mat4 SkinnedMeshRenderer::BindPoseToWorld(size_t bone) const {
    const Ref<Object>& object = m_bones[bone].object;
    return object ? object->LocalToWorld() * GetMesh()->Data().bones[bone].inverseBindPose : Owner().LocalToWorld();
}

void SkinnedMeshRenderer::Draw(DrawList& list) {
    const size_t count = Bones().size();
    const Mat4 worldToLocal = Owner().WorldToLocal();
    std::array<Mat4, kMaxBones> matrices;
    // `DrawSubMeshes` passes the object's own matrix as well, so the bones are taken back to local
    // space. A bone without an object comes out as the identity.
    for (size_t i = 0; i < count; ++i) matrices[i] = worldToLocal * BindPoseToWorld(i);
    DrawSubMeshes(list, std::span(matrices).first(count));
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    std::optional<Bounds> bounds;
    const auto bones = Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].reach) Grow(bounds, bones[i].reach->Transformed(BindPoseToWorld(i)));
    }
    // No bone moves a vertex, so the plain mesh's bounds serve.
    return bounds ? *bounds : MeshRenderer::WorldBounds();
}

}  // namespace engine
