#pragma once

#include "engine/math/gradient.h"
#include "engine/render/assets/batch_vertex.h"
#include "engine/render/components/renderer.h"

namespace engine {

/// The sheet that a blade sweeps, smoothed between frames. Its u goes from 0 at the blade to 1 at the tail, and its v
/// from 0 at the base to 1 at the tip. It has an object of its own, which it switches on and off.
class WeaponTrail : public Renderer {
    DECLARE_TYPE(WeaponTrail, Renderer);

public:
    /// Starts it, or brings it back to full strength if it is showing.
    void Activate();
    /// Fades it out and then deactivates its object. A fade under way carries on as it is.
    void StopSmoothly(float seconds);

    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

private:
    struct Sample {
        Vec3 base;
        Vec3 tip;
        double time = 0;
    };

    void OnLateFrame() override;
    void OnDisable() override;
    std::string_view UsualMaterial() const override { return "materials/weapon_trail"; }
    /// Adds the rung that lies the share `t` of the way from a sample to the next.
    void AddRung(int sample, float t);

    Ref<Object> m_base;  ///< Without it, its own object.
    Ref<Object> m_tip;
    float m_time = 0.16F;  ///< Scaled seconds that the sheet lasts.
    int m_smoothing = 4;   ///< Rungs for each frame.
    Gradient m_colorGradient{{{0, kWhite}, {1, kWhite.WithAlpha(0)}}};
    float m_baseAlpha = 0;  ///< At the base, relative to the tip.
    float m_strength = 1;
    float m_fadeRate = 0;           ///< Per second; 0 unless it is stopping.
    std::vector<Sample> m_samples;  ///< Oldest first.
    std::vector<BatchVertex> m_vertices;
};

}  // namespace engine
