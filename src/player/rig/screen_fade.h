#pragma once

#include <cstdint>
#include <memory>

#include "core/prelude.h"
#include "engine/animation/ease.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace orvex {

/// Darkens the view of the camera on its object. Fading *in* goes towards black, and all times are real seconds.
///
/// One fade runs at a time. One that is replaced or killed ends where it is, without its completion; whoever awaits it
/// goes on.
class ScreenFade : public Component {
    DECLARE_TYPE(ScreenFade, Component);

public:
    ScreenFade();
    ~ScreenFade() override;

    static std::unique_ptr<Mesh> CreateQuadMesh();

    /// 0 is clear and 1 fully covered.
    float CurrentAlpha() const { return m_currentAlpha; }
    Color FadeColor() const { return m_fadeColor; }
    /// A running fade goes on, and overwrites it.
    void SetFadeLevel(float level);
    void KillFade(bool clear = false);

    /// With `forceInitFadeLevel` it starts from the far end rather than from the current level.
    RoutineHandle Fade(float time, bool fadeIn, Callback<> onComplete = {}, bool forceInitFadeLevel = false,
                       float waitTime = 0);
    /// The same, for the caller to await inside a routine of its own.
    Routine FadeRoutine(float fadeTime, bool fadeIn, Callback<> onComplete = {}, bool forceInitFadeLevel = false,
                        float waitTime = 0);
    /// To black and back. Await the handle to clean up after a blink that may be cut short.
    RoutineHandle Blink(float blinkTime, Callback<> midBlinkHandler = {}, Callback<> onComplete = {},
                        bool forceInitFadeLevel = false, float midBlinkWaitTime = 0);

protected:
    void OnCreate() override;
    void OnDisable() override { KillFade(); }
    virtual void SetMaterialAlpha();

private:
    /// One fade's claim on the screen, which lapses when another begins.
    struct Turn {
        Ref<ScreenFade> fade;
        std::uint64_t number = 0;

        explicit operator bool() const { return fade && fade->m_turn == number; }
    };

    Turn TakeTurn() { return {this, ++m_turn}; }
    static Routine RunFade(Turn turn, float fadeTime, bool fadeIn, Callback<> onComplete, bool forceInitFadeLevel,
                           float waitTime);
    Routine RunBlink(float halfTime, Callback<> midBlinkHandler, Callback<> onComplete, bool forceInitFadeLevel,
                     float midBlinkWaitTime);

    Ease m_fadeInEase = Ease::Unset;
    Ease m_fadeOutEase = Ease::Unset;
    Color m_fadeColor{0.01F, 0.01F, 0.01F, 1};
    Ref<Material> m_fadeMaterial;
    float m_initialAlpha = 0;

    Ref<MeshRenderer> m_fadeRenderer;
    std::unique_ptr<Mesh> m_fadeMesh;
    float m_currentAlpha = 0;
    std::uint64_t m_turn = 0;
};

/// The fade of a rig for a PC headset.
class ScreenFadeOpenVR : public ScreenFade {
    DECLARE_TYPE(ScreenFadeOpenVR, ScreenFade);
};

}  // namespace orvex
