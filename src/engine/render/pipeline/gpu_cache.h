#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/pipeline/storage_worker.h"
#include "engine/scene/ref.h"

namespace engine {

class Mesh;
class RenderTarget;
class Shader;
class Texture;

/// The graphics card's copies of assets: made on first use, kept up to date, and dropped after the asset has gone.
class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// Where `ReadyFramebufferOf` has storage made, from now on; with none it is made at once. It must outlive every
    /// making that it was given.
    void SetStorageWorker(StorageWorker* worker) { m_worker = worker; }

    const GlGeometry& GeometryOf(const Mesh& mesh);
    /// White for none.
    const GlTexture& TextureOf(const Texture* texture);
    const GlFramebuffer& FramebufferOf(const RenderTarget& target);
    /// The same for a caller that can wait: null while the target's storage is being made by the worker. The call that
    /// finds it made attaches it and still gives null, so that drawing into it begins in a later frame.
    const GlFramebuffer* ReadyFramebufferOf(const RenderTarget& target);
    /// Null for a variant that does not compile, which is logged once.
    const GlProgram* ProgramOf(const Shader& shader, uint32_t keywordMask);

    int ProgramCount() const { return static_cast<int>(m_programs.size()); }
    void DropUnused();

private:
    template <class Copy>
    struct Entry {
        Copy copy;
        Ref<Entity> asset;
        uint32_t version = 0;
    };

    /// Calls `upload(copy)` when the copy is new or out of date.
    template <class Copy>
    static Copy& Refresh(std::unordered_map<EntityId, Entry<Copy>>& entries, const Entity& asset, uint32_t version,
                         auto upload);

    std::unordered_map<EntityId, Entry<GlGeometry>> m_geometry;
    std::unordered_map<EntityId, Entry<GlTexture>> m_textures;
    /// A framebuffer whose storage the worker is making.
    struct Making : StorageOrder {
        std::unique_ptr<GlFramebuffer> framebuffer = std::make_unique<GlFramebuffer>();
        Ref<Entity> target;
        uint32_t version = 0;
        glm::ivec2 size{0};
    };

    void StartMaking(const RenderTarget& target);

    std::unordered_map<EntityId, Entry<std::unique_ptr<GlFramebuffer>>> m_framebuffers;
    std::unordered_map<EntityId, std::shared_ptr<Making>> m_making;
    StorageWorker* m_worker = nullptr;
    std::map<std::tuple<EntityId, uint32_t, int>, std::unique_ptr<GlProgram>> m_programs;
    GlTexture m_white;
    int m_textureLimit = 0;
};

}  // namespace engine
