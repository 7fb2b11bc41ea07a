/*
 * Covers the camera's view with a quad whose alpha is the fade level, and runs routines that ease
 * this level over time. Fades share one counter: starting a fade or calling KillFade raises it,
 * and a routine that holds an older number stops at its next test. Fade and Blink start their
 * routines on this component, while FadeRoutine leaves that to its caller.
 */
#include "player/rig/screen_fade.h"

#include <algorithm>

#include "core/types/layers.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"

namespace orvex {

DESCRIBE_TYPE(ScreenFade) {
    FIELD(m_fadeInEase);
    FIELD(m_fadeOutEase);
    FIELD(m_fadeColor);
    FIELD(m_fadeMaterial).Required();
    FIELD(m_initialAlpha);
    OPERATION(SetFadeLevel);
}

DESCRIBE_TYPE(ScreenFadeOpenVR) {}

// Defined here because destroying m_fadeMesh needs the complete Mesh, which the header only
// declares.
ScreenFade::ScreenFade() = default;
ScreenFade::~ScreenFade() = default;

std::unique_ptr<Mesh> ScreenFade::CreateQuadMesh() {
    // Reaches 2 units to each side at a distance of 1, which covers about 63 degrees from the
    // centre of view each way.
    return std::make_unique<Mesh>(MeshData{.positions = {{-2, -2, 1}, {2, -2, 1}, {-2, 2, 1}, {2, 2, 1}},
                                           .normals = std::vector<Vec3>(4, kBack),
                                           .uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
                                           .indices = {0, 2, 1, 2, 3, 1}});
}

void ScreenFade::OnCreate() {
    Object& screen = Object::Create("FadingScreen", &Owner());
    screen.SetLayer(Layers::SettingsMenu());
    m_fadeMesh = CreateQuadMesh();
    m_fadeRenderer = screen.AddComponent<MeshRenderer>();
    m_fadeRenderer->SetMesh(*m_fadeMesh);
    m_fadeRenderer->SetMaterial(m_fadeMaterial);
    // From here on the field holds the material that the renderer hands back, which is the one
    // SetMaterialAlpha writes to; hence after SetMaterial.
    m_fadeMaterial = m_fadeRenderer->OwnMaterial();
    SetFadeLevel(m_initialAlpha);
}

void ScreenFade::SetFadeLevel(float level) {
    m_currentAlpha = level;
    SetMaterialAlpha();
}

void ScreenFade::SetMaterialAlpha() {
    // Before OnCreate the level is merely remembered, and OnCreate then replaces it with
    // m_initialAlpha.
    if (!m_fadeRenderer) return;
    m_fadeMaterial->SetMainColor({m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, m_currentAlpha});
    m_fadeRenderer->SetEnabled(m_currentAlpha > 0);
}

void ScreenFade::KillFade(bool clear) {
    ++m_turn;
    if (clear) SetFadeLevel(0);
}

RoutineHandle ScreenFade::Fade(float time, bool fadeIn, Callback<> onComplete, bool forceInitFadeLevel,
                               float waitTime) {
    return StartRoutine(FadeRoutine(time, fadeIn, std::move(onComplete), forceInitFadeLevel, waitTime));
}

Routine ScreenFade::FadeRoutine(float fadeTime, bool fadeIn, Callback<> onComplete, bool forceInitFadeLevel,
                                float waitTime) {
    // The turn is taken when the routine is made, not when it is first awaited, so this call
    // already ends a running fade.
    return RunFade(TakeTurn(), fadeTime, fadeIn, std::move(onComplete), forceInitFadeLevel, waitTime);
}

RoutineHandle ScreenFade::Blink(float blinkTime, Callback<> midBlinkHandler, Callback<> onComplete,
                                bool forceInitFadeLevel, float midBlinkWaitTime) {
    return StartRoutine(RunBlink(blinkTime / 2, std::move(midBlinkHandler), std::move(onComplete), forceInitFadeLevel,
                                 midBlinkWaitTime));
}

// It may run on another component, and outlive the fade: hence the turn, tested after every wait.
Routine ScreenFade::RunFade(Turn turn, float fadeTime, bool fadeIn, Callback<> onComplete, bool forceInitFadeLevel,
                            float waitTime) {
    if (!turn) co_return;
    const float target = fadeIn ? 1 : 0;
    // Fading in from a level of 0.4 goes from 0.4 to 1 over the full time; when forced, it goes
    // from 0 to 1.
    const float start = forceInitFadeLevel ? 1 - target : turn.fade->m_currentAlpha;
    const Ease ease = fadeIn ? turn.fade->m_fadeInEase : turn.fade->m_fadeOutEase;

    for (float waited = 0; turn && waited < waitTime;) {
        waited += Time::UnscaledDelta();
        co_await NextFrame();
    }
    for (float elapsed = 0; turn && elapsed < fadeTime;) {
        // Capped so that a long frame cannot overshoot: at 0.45 of 0.5, a frame of 0.1 gives 0.5
        // and a ratio of 1. A time of 0 skips the loop, and with it the division.
        elapsed = std::min(fadeTime, elapsed + Time::UnscaledDelta());
        turn.fade->SetFadeLevel(EasedValue(start, target, elapsed / fadeTime, ease));
        co_await NextFrame();
    }
    if (!turn) co_return;
    turn.fade->SetFadeLevel(target);
    co_await NextFrame();
    if (turn) onComplete();
}

Routine ScreenFade::RunBlink(float halfTime, Callback<> midBlinkHandler, Callback<> onComplete, bool forceInitFadeLevel,
                             float midBlinkWaitTime) {
    const Turn darkening = TakeTurn();
    co_await RunFade(darkening, halfTime, true, {}, forceInitFadeLevel, 0);
    if (!darkening) co_return;
    midBlinkHandler();
    // The handler may have destroyed this component. If not, the way back starts from the level
    // that the first half reached.
    if (IsAlive()) co_await FadeRoutine(halfTime, false, std::move(onComplete), false, midBlinkWaitTime);
}

}  // namespace orvex
