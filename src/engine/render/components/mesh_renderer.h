#pragma once

#include "engine/render/components/renderer.h"

namespace engine {

class Mesh;

/// Shows a mesh at its object's pose.
class MeshRenderer : public Renderer {
    DECLARE_TYPE(MeshRenderer, Renderer);

public:
    const Ref<Mesh>& GetMesh() const { return m_mesh; }
    /// The caller keeps it alive.
    void SetMesh(const Ref<Mesh>& mesh) { m_mesh = mesh; }

    /// Its own for that sub-mesh, else the one that it shares, else the one that the model's file gives, else the
    /// usual.
    Material& MaterialOf(int subMesh) const;
    bool CastsShadow() const { return m_castsShadow; }

    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;
    bool IsScenery() const override;

protected:
    std::string_view UsualMaterial() const override { return "materials/lit"; }
    void DrawSubMeshes(DrawList& list, std::span<const Mat4> bones) const;

private:
    Ref<Mesh> m_mesh;
    std::vector<Ref<Material>> m_laterMaterials;  ///< For the sub-meshes after the first; the rest use the first's.
    /// Scenery: if it is opaque and has no properties of its own, it is merged with its neighbours and casts a shadow
    /// in the sun. Moving it costs a new merge.
    bool m_static = false;
    bool m_castsShadow = true;  ///< Only when static. For things that move there is `ContactShadow`.
};

}  // namespace engine
