#pragma once

#include "engine/render/components/renderer.h"

namespace engine {

class ParticleSystem;
class Texture;

/// Draws the particles of the system beside it, each as a square that faces the eye.
class ParticleRenderer : public Renderer {
    DECLARE_TYPE(ParticleRenderer, Renderer);

public:
    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;
    void Check(Faults& faults) const override;

private:
    void OnCreate() override;
    std::string_view UsualMaterial() const override { return "materials/particle_soft"; }

    Ref<Texture> m_texture;  ///< Stands in for the material's.
    /// Seconds. Above 0, a particle's picture flies bottom first, like a drop, and is longer by that much travel.
    float m_stretch = 0;
    bool m_lieFlat = false;  ///< Level squares, for ripples.
    Ref<ParticleSystem> m_system;
};

}  // namespace engine
