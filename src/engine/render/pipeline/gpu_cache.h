#pragma once

#include <map>
#include <unordered_map>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_program.h"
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

    const GlGeometry& GeometryOf(const Mesh& mesh);
    /// White for none.
    const GlTexture& TextureOf(const Texture* texture);
    const GlFramebuffer& FramebufferOf(const RenderTarget& target);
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
    std::unordered_map<EntityId, Entry<GlFramebuffer>> m_framebuffers;
    std::map<std::tuple<EntityId, uint32_t, int>, std::unique_ptr<GlProgram>> m_programs;
    GlTexture m_white;
    int m_textureLimit = 0;
};

}  // namespace engine
