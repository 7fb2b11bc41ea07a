#include "engine/render/graphics.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/environment.h"
#include "engine/render/components/light.h"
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
        // Scenery that has gone since the last frame's picture must not be drawn from.
        Prepare(viewer);
        Prepared([&] { gatherer.Gather(view, scenery, list); });
        player.SetSunShadows(shadows.IsOn() && view.cullingMask.Contains(0));
        frame.Upload(WithLights(ValuesFor(view, CurrentAtmosphere(), shadows)));
        parts.DrawCalls() == 0 ? framebuffer.BeginDrawing(view.background) : framebuffer.GoOnDrawing();

        parts.BeginPart();
        int made = 0;
        parts.m_isWhole = true;
        stats = player.Play(list, [&](const DrawList::Call& call) {
            const DrawnParts::CallKey key = KeyOf(call.look);
            if (parts.WasMade(key)) return CallPlayer::Choice::Skip;
            if (made > 0 && ThreadProcessorSeconds() - start >= budgetSeconds) {
                parts.m_isWhole = false;
                return CallPlayer::Choice::Stop;
            }
            parts.Count(key);
            ++made;
            return CallPlayer::Choice::Draw;
        });
    }

    void Prepare(Vec3 newViewer) {
        viewer = newViewer;
        cache.DropUnused();
        Prepared([&] { scenery.Update(); });
        shadows.Update(CurrentAtmosphere(), scenery, viewer, player);
        player.SetSunShadows(shadows.IsOn());
    }

    /// Counts the processor time of work that needs no graphics card.
    void Prepared(const auto& work) {
        const double start = ThreadProcessorSeconds();
        work();
        preparingSeconds += ThreadProcessorSeconds() - start;
    }

    GpuCache cache;
    std::unique_ptr<StorageWorker> storage;  ///< Ends before the cache, which may hold what it is making.
    CallPlayer player{cache};
    MergedScenery scenery;
    SunShadows shadows;
    ViewGatherer gatherer;
    DrawList list;
    GlFrameBlock frame;
    GlFramebuffer drawn;
    GlFramebuffer resolved;
    GlFramebuffer scratch;  ///< For parts of a picture that is thrown away.
    RenderStats stats;
    Vec3 viewer{0};               ///< Where the shadows were last prepared for.
    double preparingSeconds = 0;  ///< Since `PrepareFrame`, without the player's ordering.
};

Graphics* Graphics::Current() { return *current; }

Graphics::Graphics() : m_pipeline(std::make_unique<Pipeline>()) {
    GlGeometry::SetMissingInputs();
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
    m_pipeline->Prepare(view.position);
    if (target) return m_pipeline->DrawView(view, m_pipeline->cache.FramebufferOf(*target));
    GlFramebuffer scratch;
    scratch.Allocate({64, 64}, RenderSettings::Get().Quality().samples);
    m_pipeline->DrawView(view, scratch);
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
