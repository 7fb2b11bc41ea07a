#include "engine/render/graphics.h"

#include <set>

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/environment.h"
#include "engine/render/components/light.h"
#include "engine/render/components/renderer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/pipeline/call_player.h"
#include "engine/render/pipeline/gpu_cache.h"
#include "engine/render/pipeline/merged_scenery.h"
#include "engine/render/pipeline/storage_worker.h"
#include "engine/render/pipeline/sun_shadows.h"
#include "engine/render/pipeline/view_gatherer.h"
#include "engine/render/render_settings.h"
#include "engine/system/graphics_info.h"
#include "engine/system/system_info.h"

namespace engine {
namespace {

constexpr float kLeastRenderScale = 0.1F;
constexpr float kMostRenderScale = 2;

PerRun<Graphics*> current;

Atmosphere CurrentAtmosphere() {
    const Ref<Environment> environment = Environment::Current();
    return environment ? environment->GetAtmosphere() : Atmosphere();
}

FrameValues ValuesFor(const RenderView& view, const Atmosphere& air, const SunShadows& shadows) {
    return {.viewProjection = view.ViewProjection(),
            .worldToShadow = shadows.WorldToMap(),
            .eye = {view.position, Time::Now()},
            .toSun = {air.ToSun(), shadows.Lift()},
            .sunLight = ToLinear(air.m_sunColor) * air.m_sunStrength,
            .skyLight = ToLinear(air.m_skyLight),
            .groundLight = ToLinear(air.m_groundLight),
            .hazeColor = {air.m_hazeColor.r, air.m_hazeColor.g, air.m_hazeColor.b, air.m_hazeColor.a},
            .haze = {air.m_hazeStart, air.m_hazeDensity, air.m_mistHeight, 0},
            .wind = {air.m_wind, 0}};
}

FrameValues WithLights(FrameValues values) {
    const Light* lights[kMaxLights];
    const int count = Light::Strongest(Vec3(values.eye), lights);
    for (int i = 0; i < count; ++i) {
        values.lightPlaces[i] = {lights[i]->Owner().Position(), lights[i]->Range()};
        values.lightColors[i] = ToLinear(lights[i]->GetColor()) * lights[i]->Intensity();
    }
    return values;
}

uint64_t IdOf(const Entity* asset) { return asset ? asset->Id() : 0; }

DrawnParts::CallKey KeyOf(const DrawList::Look& look) {
    return {.assets = {IdOf(look.material), IdOf(look.mesh), IdOf(look.texture), IdOf(look.secondTexture)},
            .subMesh = look.subMesh,
            .hasProperties = look.properties != nullptr,
            .mirrored = look.mirrored,
            .overlay = look.overlay};
}

std::string GlText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

}  // namespace

/// A view's list as it was gathered, and what must still be there, as it was, for its calls to be made.
struct DrawnParts::Kept {
    /// An asset that a call draws with: a mesh with the version that its index ranges come from.
    struct Used {
        RefBase asset;
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
    };

    bool IsSafeFor(const RenderView& newView) const {
        if (serial == 0 || newView != view || Renderer::ListVersion() != renderers) return false;
        return std::ranges::all_of(
            used, [](const Used& use) { return use.asset && (!use.mesh || use.mesh->Version() == use.version); });
    }

    void Remember(const Entity* asset) {
        if (asset) used.push_back({.asset = RefBase(*asset, nullptr)});
    }

    void Remember(std::span<const DrawList::Call> gathered) {
        calls = gathered;
        used.clear();
        for (const DrawList::Call& call : calls) {
            const DrawList::Look& look = call.look;
            Remember(look.material);
            Remember(look.texture);
            Remember(look.secondTexture);
            if (look.mesh) {
                used.push_back(
                    {.asset = RefBase(*look.mesh, nullptr), .mesh = look.mesh, .version = look.mesh->Version()});
            }
        }
    }

    uint64_t serial = 0;  ///< Which list it is, never repeated.
    RenderView view;
    uint64_t renderers = 0;  ///< `Renderer::ListVersion` when it was gathered.
    DrawList list;
    std::span<const DrawList::Call> calls;
    std::size_t next = 0;  ///< The first call that no part has come to yet.
    std::vector<Used> used;
    std::set<CallPlayer::Variant> variants;  ///< Drawn with by the parts so far, whatever list they drew from.
};

DrawnParts::DrawnParts() = default;
DrawnParts::~DrawnParts() = default;

struct Graphics::Pipeline {
    void DrawView(const RenderView& view, const GlFramebuffer& framebuffer) {
        Prepared([&] { gatherer.Gather(view, scenery, list); });
        // A view that leaves out the scenery's layer must not show its shadows either.
        player.SetSunShadows(shadows.IsOn() && view.cullingMask.Contains(0));
        frame.Upload(WithLights(ValuesFor(view, CurrentAtmosphere(), shadows)));
        framebuffer.BeginDrawing(view.background);
        stats = player.Play(list);
    }

    /// Makes the calls that `parts` has yet to make, as many as the budget allows.
    void DrawPart(const RenderView& view, const GlFramebuffer& framebuffer, double budgetSeconds, DrawnParts& parts) {
        const double start = ThreadProcessorSeconds();
        if (!parts.m_kept) parts.m_kept = std::make_unique<DrawnParts::Kept>();
        DrawnParts::Kept& kept = *parts.m_kept;
        if (!kept.IsSafeFor(view)) Gather(view, parts);
        player.SetSunShadows(shadows.IsOn() && view.cullingMask.Contains(0));
        frame.Upload(WithLights(ValuesFor(view, CurrentAtmosphere(), shadows)));
        parts.DrawCalls() == 0 ? framebuffer.BeginDrawing(view.background) : framebuffer.GoOnDrawing();
        // Other views draw their own batches in between.
        if (std::exchange(partsBatchedSerial, kept.serial) != kept.serial && !kept.list.Indices().empty())
            partsBatched.Upload(kept.list.Vertices(), kept.list.Indices());

        int made = 0;
        parts.m_isWhole = true;
        stats = player.Play(kept.calls.subspan(kept.next), partsBatched, [&](const DrawList::Call& call) {
            const DrawnParts::CallKey key = KeyOf(call.look);
            if (parts.WasMade(key)) {
                ++kept.next;
                return CallPlayer::Choice::Skip;
            }
            const auto variant = player.VariantOf(call);
            // The driver may take longer over a variant's first call than the budget: it had better come first.
            const bool isFirstOfVariant = variant && !kept.variants.contains(*variant);
            if (made > 0 && (isFirstOfVariant || ThreadProcessorSeconds() - start >= budgetSeconds)) {
                --parts.m_seen[key];  // The next part comes to it again.
                parts.m_isWhole = false;
                return CallPlayer::Choice::Stop;
            }
            if (variant) kept.variants.insert(*variant);
            parts.Count(key);
            ++kept.next;
            ++made;
            return CallPlayer::Choice::Draw;
        });
        if (parts.m_isWhole) parts.m_kept.reset();
    }

    /// Gathers the view anew for `parts`, from its first call.
    void Gather(const RenderView& view, DrawnParts& parts) {
        DrawnParts::Kept& kept = *parts.m_kept;
        Prepared([&] {
            // Scenery listed for the last frame's picture may have gone since.
            scenery.Relist();
            gatherer.Gather(view, scenery, kept.list);
            kept.Remember(kept.list.Finish());
        });
        kept.serial = ++lastPartsSerial;
        kept.view = view;
        kept.renderers = Renderer::ListVersion();
        kept.next = 0;
        parts.BeginList();
    }

    void Prepare(Vec3 newViewer) {
        viewer = newViewer;
        cache.DropUnused();
        if (storage) storage->LetGoOfFinished();
        Prepared([&] { scenery.Update(); });
        shadows.Update(CurrentAtmosphere(), scenery, viewer, player, storage.get());
        player.SetSunShadows(shadows.IsOn());
    }

    /// Counts the processor time of work that needs no graphics card.
    void Prepared(const auto& work) {
        const double start = ThreadProcessorSeconds();
        work();
        preparingSeconds += ThreadProcessorSeconds() - start;
    }

    GpuCache cache;
    CallPlayer player{cache};
    MergedScenery scenery;
    SunShadows shadows;
    ViewGatherer gatherer;
    DrawList list;
    GlFrameBlock frame;
    GlFramebuffer drawn;
    GlFramebuffer resolved;
    GlFramebuffer scratch;            ///< For pictures that are thrown away.
    GlGeometry partsBatched;          ///< The batches of a view drawn in parts.
    uint64_t partsBatchedSerial = 0;  ///< Whose they are.
    uint64_t lastPartsSerial = 0;
    RenderStats stats;
    Vec3 viewer{0};               ///< Where the shadows were last prepared for.
    double preparingSeconds = 0;  ///< Since `PrepareFrame`, without the player's ordering.
    /// Ends first, before the cache and the shadows, which may hold what it is making.
    std::unique_ptr<StorageWorker> storage;
};

Graphics* Graphics::Current() { return *current; }

Graphics::Graphics() : m_pipeline(std::make_unique<Pipeline>()) {
    GlGeometry::SetMissingInputs();
    // Before any frame, rather than in the one that warms up the game's variants.
    GlProgram::StartCompiler();
    m_pipeline->storage = StorageWorker::Start();
    m_pipeline->cache.SetStorageWorker(m_pipeline->storage.get());
    *current = this;
    *GraphicsInfo::Current = {.name = GlText(GL_RENDERER),
                              .vendor = GlText(GL_VENDOR),
                              .version = GlText(GL_VERSION),
                              .api = epoxy_is_desktop_gl() ? "OpenGLCore" : "OpenGLES3"};
}

Graphics::~Graphics() {
    if (Graphics** known = current.IfCreated()) *known = nullptr;
}

void Graphics::MakeStorageOnThisThread() {
    m_pipeline->cache.SetStorageWorker(nullptr);
    m_pipeline->storage.reset();
}

bool Graphics::IsSoftware() const {
    const std::string& name = GraphicsInfo::Current->name;
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

void Graphics::PrepareFrame(Vec3 viewer) {
    m_pipeline->preparingSeconds = 0;
    m_pipeline->player.orderingSeconds = 0;
    m_pipeline->Prepare(viewer);
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->Target()) m_pipeline->DrawView(camera->View(), m_pipeline->cache.FramebufferOf(*camera->Target()));
    }
}

void Graphics::Draw(const RenderView& view, const Surface& surface) {
    const RenderSettings& settings = RenderSettings::Get();
    const float scale = surface.isScaled ? 1 : Clamp(settings.renderScale, kLeastRenderScale, kMostRenderScale);
    const glm::ivec2 size = glm::max(glm::round(Vec2(surface.size) * scale), 1.0F);
    const int samples = settings.Quality().samples;
    m_pipeline->drawn.Allocate(size, samples);
    m_pipeline->DrawView(view, m_pipeline->drawn);
    if (samples <= 1) return m_pipeline->drawn.CopyTo(surface.framebuffer, surface.size);

    // Samples can be resolved only into the same size and format, which the surface need not have.
    m_pipeline->resolved.Allocate(size);
    m_pipeline->drawn.CopyTo(m_pipeline->resolved.Name(), size);
    m_pipeline->resolved.CopyTo(surface.framebuffer, surface.size);
}

Picture Graphics::Capture(const RenderView& view, glm::ivec2 size) {
    GlFramebuffer framebuffer;
    framebuffer.Allocate(size);
    Draw(view, {framebuffer.Name(), size});
    return framebuffer.Read();
}

void Graphics::DrawOffScreen(const RenderView& view, const RenderTarget* target) {
    Pipeline& pipeline = *m_pipeline;
    // A picture that is thrown away leaves the card as well prepared with the shadows of the frame's viewer, which then
    // need not be drawn for it nor drawn back in the next frame.
    pipeline.Prepare(target ? view.position : pipeline.viewer);
    if (target) return pipeline.DrawView(view, pipeline.cache.FramebufferOf(*target));
    pipeline.scratch.Allocate({64, 64}, RenderSettings::Get().Quality().samples);
    pipeline.DrawView(view, pipeline.scratch);
}

void Graphics::DrawOffScreenPart(const RenderView& view, const RenderTarget* target, double budgetSeconds,
                                 DrawnParts& parts) {
    if (parts.m_isWhole) return;
    Pipeline& pipeline = *m_pipeline;
    if (target) {
        const GlFramebuffer* framebuffer = pipeline.cache.ReadyFramebufferOf(*target);
        if (!framebuffer) {
            pipeline.stats = {};
            return;
        }
        return pipeline.DrawPart(view, *framebuffer, budgetSeconds, parts);
    }
    pipeline.scratch.Allocate({64, 64}, RenderSettings::Get().Quality().samples);
    pipeline.DrawPart(view, pipeline.scratch, budgetSeconds, parts);
}

void Graphics::WarmUp(const ShaderVariantCollection& variants) {
    CallPlayer& player = m_pipeline->player;
    player.SetSunShadows(RenderSettings::Get().Quality().shadowMapSize > 0);
    for (const auto& [shader, pass, keywords] : variants.Variants()) {
        const bool casts = pass == PassType::ShadowCaster;
        const Shader* drawnWith = casts ? m_pipeline->shadows.CasterMaterial().GetShader() : shader.Get();
        if (drawnWith) player.Compile(*drawnWith, keywords);
    }
    player.SetSunShadows(m_pipeline->shadows.IsOn());
}

RenderStats Graphics::Stats() const { return m_pipeline->stats; }

double Graphics::PreparingSeconds() const { return m_pipeline->preparingSeconds + m_pipeline->player.orderingSeconds; }

int Graphics::ProgramCount() const { return m_pipeline->cache.ProgramCount(); }

}  // namespace engine
