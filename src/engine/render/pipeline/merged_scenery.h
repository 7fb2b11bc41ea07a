#pragma once

#include <map>

#include "engine/render/assets/mesh.h"

namespace engine {

class Material;
class MeshRenderer;

/// Static meshes, joined by material and neighbourhood into a few large ones in world space.
class MergedScenery {
public:
    struct Part {
        const MeshRenderer* renderer = nullptr;
        int subMesh = 0;
    };

    struct Batch {
        Mesh mesh;
        Ref<Material> material;
        int layer = 0;
        bool castsShadow = false;
        float drawDistance = 0;

        uint64_t mergedStamp = 0;  ///< What `stamp` was when the mesh was made.
        uint64_t stamp = 0;        ///< Of the parts, their meshes and their poses.
        std::vector<Part> parts;   ///< Only within `Update`.
    };

    /// Merges anew each batch of which something has come, gone, moved or changed.
    void Update();

    const auto& Batches() const { return m_batches; }
    /// Rises whenever a batch that casts a shadow changes.
    uint32_t ShadowVersion() const { return m_shadowVersion; }

private:
    struct Key {
        EntityId material = 0;
        int layer = 0;
        bool castsShadow = false;
        float drawDistance = 0;
        std::array<int, 3> cell{};  ///< Its side, then where it is.

        auto operator<=>(const Key&) const = default;
    };

    void Enlist(const MeshRenderer& renderer);
    static void Merge(Batch& batch);

    std::map<Key, Batch> m_batches;
    uint32_t m_shadowVersion = 0;
};

}  // namespace engine
