#pragma once

#include "engine/render/components/mesh_renderer.h"

namespace engine {

/// Shows a mesh bent by bones, which are the scene objects that have their names. A bone without an object keeps its
/// bind pose.
class SkinnedMeshRenderer : public MeshRenderer {
    DECLARE_TYPE(SkinnedMeshRenderer, MeshRenderer);

public:
    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

private:
    struct Bone {
        Ref<Object> object;
        std::optional<Bounds> reach;  ///< Around the vertices that it moves, in the bind pose.
    };

    /// Finds the bones anew when the mesh has changed.
    std::span<const Bone> Bones() const;
    Mat4 BindPoseToWorld(size_t bone) const;

    Ref<Object> m_skeleton;  ///< The bones are looked for below this; without it, below its own object's parent.
    mutable std::vector<Bone> m_bones;
    mutable std::pair<EntityId, uint32_t> m_boundMesh;  ///< Id and version.
};

}  // namespace engine
