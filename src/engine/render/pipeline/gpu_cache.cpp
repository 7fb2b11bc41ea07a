/*
 * Keeps one copy per asset id, with the version it was made from, and uploads again when the
 * asset's version differs. Framebuffers can also be made by the storage worker: an order waits in
 * m_making until a later request finds it done and moves it to m_framebuffers. Programs are kept
 * by shader, keywords and level of detail, and DropUnused leaves them alone.
 */
#include "engine/render/pipeline/gpu_cache.h"

#include "engine/render/assets/mesh.h"
#include "engine/render/assets/shader.h"
#include "engine/render/assets/texture.h"
#include "engine/render/pipeline/storage_worker.h"
#include "engine/render/render_settings.h"
#include "engine/system/log.h"

namespace engine {

GpuCache::GpuCache() { m_white.Upload({1, 1}, {}, std::array<uint8_t, 4>{255, 255, 255, 255}); }

GpuCache::~GpuCache() = default;

template <class Copy>
Copy& GpuCache::Refresh(std::unordered_map<EntityId, Entry<Copy>>& entries, const Entity& asset, uint32_t version,
                        auto upload) {
    // A new entry has version 0, which an asset may have too, so isNew has to be asked as well.
    // References to entries survive later insertions, but not the erasing of the entry.
    const auto [place, isNew] = entries.try_emplace(asset.Id());
    Entry<Copy>& entry = place->second;
    if (isNew || entry.version != version) {
        entry.asset = const_cast<Entity&>(asset);
        entry.version = version;
        upload(entry.copy);
    }
    return entry.copy;
}

const GlGeometry& GpuCache::GeometryOf(const Mesh& mesh) {
    return Refresh(m_geometry, mesh, mesh.Version(), [&](GlGeometry& copy) { copy.Upload(mesh.Data()); });
}

const GlTexture& GpuCache::TextureOf(const Texture* texture) {
    if (!texture) return m_white;
    // Has to come before the upload below: a target's picture lies in its framebuffer, not in
    // pixels to copy.
    if (const auto* target = Cast<RenderTarget>(texture)) return FramebufferOf(*target).ColorTexture();
    return Refresh(m_textures, *texture, texture->Version(), [&](GlTexture& copy) {
        copy.Upload(texture->Size(), texture->Options(), texture->Pixels(), m_textureLimit);
    });
}

const GlFramebuffer& GpuCache::FramebufferOf(const RenderTarget& target) {
    return *Refresh(m_framebuffers, target, target.Version(), [&](std::unique_ptr<GlFramebuffer>& copy) {
        // The framebuffer object is made once; a new version only gives it storage of the new
        // size.
        if (!copy) copy = std::make_unique<GlFramebuffer>();
        copy->Allocate(target.Size());
        // Made here after all, so whatever the worker makes for it is not needed.
        m_making.erase(target.Id());
    });
}

const GlFramebuffer* GpuCache::ReadyFramebufferOf(const RenderTarget& target) {
    const auto known = m_framebuffers.find(target.Id());
    if (known != m_framebuffers.end() && known->second.version == target.Version()) return known->second.copy.get();
    if (!m_worker) return &FramebufferOf(target);

    const auto making = m_making.find(target.Id());
    // An order for an older version is replaced, not waited for, since its size may no longer fit.
    if (making == m_making.end() || making->second->version != target.Version()) {
        StartMaking(target);
        return nullptr;
    }
    Making& made = *making->second;
    if (!made.isDone) return nullptr;
    // If the worker could not make the storage, it is allocated here.
    if (made.isMade) {
        made.framebuffer->AttachStorage(made.size);
    } else {
        made.framebuffer->Allocate(made.size);
    }
    Entry<std::unique_ptr<GlFramebuffer>>& entry = m_framebuffers[target.Id()];
    entry = {.copy = std::move(made.framebuffer), .asset = const_cast<RenderTarget&>(target), .version = made.version};
    // Comes last, because `made` refers to the order that this lets go of.
    m_making.erase(making);
    return nullptr;
}

void GpuCache::StartMaking(const RenderTarget& target) {
    auto& making = m_making[target.Id()];
    making = std::make_shared<Making>();
    making->target = const_cast<RenderTarget&>(target);
    making->version = target.Version();
    making->size = target.Size();
    // The job takes names and size by value, so it never reads the order, which this thread may
    // replace meanwhile.
    m_worker->Make(making, [storage = making->framebuffer->StorageNames(), size = making->size] {
        GlFramebuffer::MakeStorage(storage, size);
        GlFramebuffer::ClearStorage(storage, size);
    });
}

const GlProgram* GpuCache::ProgramOf(const Shader& shader, uint32_t keywordMask) {
    const int levelOfDetail = RenderSettings::Get().maxShaderLod;
    const auto [place, isNew] = m_programs.try_emplace({shader.Id(), keywordMask, levelOfDetail});
    // A variant that failed stays as a null entry, so it is neither compiled nor logged again.
    if (!isNew) return place->second.get();
    try {
        place->second = std::make_unique<GlProgram>(shader.Source(), keywordMask, levelOfDetail);
    } catch (const std::runtime_error& fault) {
        LogError("{} does not compile: {}", shader.DebugName(), fault.what());
    }
    return place->second.get();
}

void GpuCache::DropUnused() {
    const int textureLimit = RenderSettings::Get().textureLimit;
    // The limit is not part of a texture's version, so a change has to clear every copy; each is
    // uploaded under the new limit when next used.
    if (std::exchange(m_textureLimit, textureLimit) != textureLimit) m_textures.clear();
    const auto isGone = [](const auto& entry) { return !entry.second.asset; };
    std::erase_if(m_geometry, isGone);
    std::erase_if(m_textures, isGone);
    std::erase_if(m_framebuffers, isGone);
    // Only this cache's hold ends here; the worker keeps an order that it is still busy with.
    std::erase_if(m_making, [](const auto& making) { return !making.second->target; });
}

}  // namespace engine
