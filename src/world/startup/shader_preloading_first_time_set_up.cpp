/*
 * Steps shield, blade and pooled-object looks through their variants so that each is drawn before
 * play needs it. PerformFirstTimeSetUp runs three routines side by side and ends when the last of
 * them has. The shield routine reuses one material and changes it frame by frame, while the other
 * two switch their looks on and then wait a set time.
 */
#include "world/startup/shader_preloading_first_time_set_up.h"

#include "core/config/team_looks.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"
#include "engine/render/render_settings.h"

namespace orvex {
namespace {

// Seconds until a pooled copy is destroyed. With the default wait of half a second, the copies
// outlast the routine that made them.
constexpr float kCopyLifetime = 5;

}  // namespace

DESCRIBE_TYPE(ShaderPreloadingFirstTimeSetUp) {
    FIELD(m_blade).Required();
    FIELD(m_shieldRenderers);
    FIELD(m_factions);
    FIELD(m_shieldParent);
    FIELD(m_blitzInitializationTime);
    FIELD(m_poolObjectInitializationTime);
    FIELD(m_avatarCamera).Required();
}

// InitializeShieldEffect takes its material from the renderer at index 1, and at() throws when
// there is none.
void ShaderPreloadingFirstTimeSetUp::Check(Faults& faults) const {
    if (m_shieldRenderers.size() < 2) faults.emplace_back("it needs at least two shield renderers");
}

Routine ShaderPreloadingFirstTimeSetUp::PerformFirstTimeSetUp() {
    // All three start before any is awaited, so their times overlap: two waits of 0.5 s cost about
    // 0.5 s together, not 1 s.
    const RoutineHandle phases[] = {StartRoutine(InitializeShieldEffect()), StartRoutine(InitializeBLitzEffect()),
                                    StartRoutine(InitializePooledObject())};
    m_avatarCamera->SetEnabled(false);
    m_avatarCamera->Render();
    for (const RoutineHandle& phase : phases) co_await phase;
}

Routine ShaderPreloadingFirstTimeSetUp::InitializeShieldEffect() {
    RenderSettings::Get().globalKeywords.Set("_DITHER_ON", true);
    Material& material = m_shieldRenderers.at(1)->OwnMaterial();
    // With one material on all shields, each later change shows on every one of them.
    for (const Ref<Renderer>& shield : m_shieldRenderers) shield->SetMaterial(&material);
    material.SetFloat("_DitherDistance", DitherValues::Instance()->InvaderDitherMinDistance());
    material.SetFloat("_DitherFalloff", DitherValues::Instance()->InvaderDitherFallOff());

    // Each faction takes four frames, two mirrorings times two keyword states, so three factions
    // take twelve. Awaiting the variants keeps the next faction's colours from replacing these too
    // early.
    for (const Ref<Faction>& faction : m_factions) {
        material.SetColor("_TeamColor01", faction->m_mainColor);
        material.SetColor("_TeamColor02", faction->m_secondaryColor);
        material.SetVector("_EmblemOffset", Vec4(faction->m_emblemOffset, 0, 0));
        co_await ShowShieldVariants(&material);
    }
    RenderSettings::Get().globalKeywords.Set("_DITHER_ON", false);
}

Routine ShaderPreloadingFirstTimeSetUp::ShowShieldVariants(Ref<Material> material) {
    for (const float mirror : {-1.0F, 1.0F}) {
        // A scale of -1 on x mirrors the shield. The second pass leaves the parents at a scale of
        // 1.
        for (const Ref<Object>& parent : m_shieldParent) parent->SetLocalScale({mirror, 1, 1});
        for (const bool on : {true, false}) {
            material->SetKeyword("_EMBLEMFLIPPED", on);
            material->SetFloat("_DitherEnabled", on ? 1 : 0);
            // Without a frame between the changes, only the last combination would be drawn.
            co_await NextFrame();
        }
    }
}

Routine ShaderPreloadingFirstTimeSetUp::InitializeBLitzEffect() {
    Material& material = m_blade->OwnMaterial();
    material.SetKeyword("_BLITZ_ON", true);
    material.SetInt("_BLITZ", 1);
    co_await Seconds(m_blitzInitializationTime);
}

Routine ShaderPreloadingFirstTimeSetUp::InitializePooledObject() {
    for (const Ref<ObjectPool>& pool : FindComponents<ObjectPool>(Inactive::Include)) {
        if (!pool->RequireShaderPreloading() || !pool->Template()) continue;
        Object& copy = Instantiate(pool->Template()->Owner(), Owner().Position(), Quat(), &Owner());
        ActivateObjectAndChildren(copy);
        Destroy(copy, kCopyLifetime);
    }
    co_await Seconds(m_poolObjectInitializationTime);
}

// Children that a template keeps inactive are switched on as well, at every depth, or their looks
// would stay undrawn.
void ShaderPreloadingFirstTimeSetUp::ActivateObjectAndChildren(Object& object) {
    object.SetActive(true);
    for (const auto& particles : object.GetComponents<ParticleSystem>()) particles->Settings().looping = true;
    for (int i = 0; i < object.ChildCount(); ++i) ActivateObjectAndChildren(object.Child(i));
}

}  // namespace orvex
