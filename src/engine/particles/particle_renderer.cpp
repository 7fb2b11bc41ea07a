/*
 * Builds one camera-dependent quad for each live particle and hands them all to the draw list as a
 * single batch. OnCreate looks up the particle system, and both Draw and WorldBounds read its
 * particles in simulation space and take them to the world with its matrix. Draw picks the half
 * axes of each square from one of three sources: the direction of travel, the level plane or the
 * direction to the eye.
 */
#include "engine/particles/particle_renderer.h"

#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/assets/texture.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

/// From the centre of a square to the middles of its right and top edges.
struct HalfAxes {
    Vec3 right;
    Vec3 up;
};

/// Faces the eye itself and not the picture plane, so that rolling one's head does not turn the particles.
HalfAxes Facing(Vec3 sight, const RenderView& view) {
    Vec3 right = Normalized(Cross(kUp, sight));
    // Looking straight up or down, `sight` is parallel to kUp and the cross product vanishes, so
    // the view's own right stands in.
    if (right == kZero) right = view.Right();
    return {right, Cross(sight, right)};
}

// Positive degrees turn clockwise: at 90 the right axis points down and the up axis points right.
HalfAxes Turned(HalfAxes axes, float degrees, float halfSize) {
    const float cosine = std::cos(Radians(degrees)) * halfSize;
    const float sine = std::sin(Radians(degrees)) * halfSize;
    return {axes.right * cosine - axes.up * sine, axes.up * cosine + axes.right * sine};
}

HalfAxes Stretched(Vec3 sight, Vec3 travel, float halfSize) {
    const Vec3 behind = -Normalized(travel);
    // Half the travel is added to the half height, so the picture grows by the whole of it about
    // its centre. With a half size of 0.05 and a travel of 0.2, it is 0.1 wide and 0.3 long. The
    // up axis points backwards, which puts the bottom edge in front.
    return {Cross(behind, sight) * halfSize, behind * halfSize - travel * 0.5f};
}

void AddQuad(std::vector<BatchVertex>& vertices, Vec3 centre, HalfAxes axes, PackedColor color) {
    vertices.push_back({centre - axes.right - axes.up, {0, 0}, color});
    vertices.push_back({centre - axes.right + axes.up, {0, 1}, color});
    vertices.push_back({centre + axes.right + axes.up, {1, 1}, color});
    vertices.push_back({centre + axes.right - axes.up, {1, 0}, color});
}

float SizeOf(const Particle& particle, const ParticleSettings& settings) {
    return particle.startSize * (settings.sizeOverLife.IsEmpty() ? 1 : settings.sizeOverLife.Evaluate(particle.Age()));
}

}  // namespace

DESCRIBE_TYPE(ParticleRenderer) {
    FIELD(m_texture);
    FIELD(m_stretch);
    FIELD(m_lieFlat);
}

void ParticleRenderer::Check(Faults& faults) const {
    if (!GetComponent<ParticleSystem>()) faults.emplace_back("a ParticleRenderer needs a ParticleSystem on its object");
}

void ParticleRenderer::OnCreate() { m_system = GetComponent<ParticleSystem>(); }

Bounds ParticleRenderer::WorldBounds() const {
    if (!m_system || m_system->ParticleCount() == 0) return {Owner().Position()};

    // Starts at 1, so a curve that only shrinks the particles does not shrink the bounds.
    float growth = 1;
    for (const Curve::Key& key : m_system->Settings().sizeOverLife.Keys()) growth = std::max(growth, key.value);
    Vec3 min(kInfinity);
    Vec3 max(-kInfinity);
    for (const Particle& particle : m_system->Particles()) {
        // A whole size rather than half, since a turned square reaches 0.71 of its width at the
        // corners.
        const Vec3 reach = particle.startSize * growth + glm::abs(particle.velocity) * m_stretch;
        min = glm::min(min, particle.position - reach);
        max = glm::max(max, particle.position + reach);
    }
    return Bounds::FromMinMax(min, max).Transformed(m_system->SimulationToWorld());
}

void ParticleRenderer::Draw(DrawList& list) {
    if (!m_system || m_system->ParticleCount() == 0) return;
    static PerRun<std::vector<BatchVertex>> vertices;
    vertices->clear();

    const ParticleSettings& settings = m_system->Settings();
    const Mat4 toWorld = m_system->SimulationToWorld();
    // The length of the first column stands for the scale on every axis. Halving it here turns
    // widths into half sizes.
    const float halfScale = Length(Vec3(toWorld[0])) / 2;
    for (const Particle& particle : m_system->Particles()) {
        if (particle.remainingLifetime <= 0) continue;
        const Vec3 centre = TransformPoint(toWorld, particle.position);
        const Vec3 sight = Normalized(centre - list.View().position);
        // Only motion across the line of sight stretches the picture. A particle flying straight
        // at the eye has almost none, and falls back to the unstretched axes below.
        const Vec3 travel =
            m_stretch > 0 ? ProjectOnPlane(TransformVector(toWorld, particle.velocity), sight) * m_stretch : kZero;
        const float halfSize = SizeOf(particle, settings) * halfScale;
        const HalfAxes axes = Length(travel) > kTinyLength
                                  ? Stretched(sight, travel, halfSize)
                                  : Turned(m_lieFlat ? HalfAxes{kRight, kForward} : Facing(sight, list.View()),
                                           particle.rotation, halfSize);
        AddQuad(*vertices, centre, axes, Pack(particle.startColor * settings.colorOverLife.Evaluate(particle.Age())));
    }
    list.AddQuads(SharedMaterial(), *vertices, {.texture = m_texture.Get()});
}

}  // namespace engine
