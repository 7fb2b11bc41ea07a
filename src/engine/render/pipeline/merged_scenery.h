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
        std::vector<Part> parts;   ///< From `Update` to the end of the frame.

        /// Whether the mesh shows the parts as they are. Until then they are drawn one by one.
        bool IsMerged() const { return stamp == mergedStamp; }
    };

    /// Of the vertices that merging copies, what one frame may take: a whole garden coming in at once would cost a
    /// frame of hundreds of milliseconds. A batch is merged whole, even if it is larger.
    static constexpr std::size_t kVerticesPerFrame = 40000;

    /// Merges anew, as far as this frame's share goes, each batch of which something has come, gone, moved or changed.
    void Update();
    /// Lists the parts as they are now, merging nothing: a batch that has changed since its mesh was made is drawn
    /// from its parts until `Update` merges it. For a view drawn between frames, once what was listed may have gone.
    void Relist();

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
    /// Gives the number of vertices copied.
    static std::size_t Merge(Batch& batch);

    std::map<Key, Batch> m_batches;
    uint32_t m_shadowVersion = 0;
};

}  // namespace engine
