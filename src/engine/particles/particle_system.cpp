/*
 * Drives one particle simulation from scene events and from calls made by other code. Calls that
 * reach descendants go to them first and then act here, so a parent that is itself inactive still
 * passes them on. The simulation knows whether it emits and what is alive; the two flags here add
 * only paused and stopped. Whatever may give a resting system work again ends by asking for steps,
 * and each step hands the settings over afresh, so edited settings apply from the next step.
 */
#include "engine/particles/particle_system.h"

#include <utility>

#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Walks the tree depth first and leaves out `object`'s own systems. Inactive systems are visited
// too, so an action that minds has to check for itself.
template <class Action>
void ForEachBelow(const Object& object, const Action& action) {
    for (const Object* child : object.Children()) {
        for (Component* component : child->Components()) {
            if (auto* system = Cast<ParticleSystem>(component)) action(*system);
        }
        ForEachBelow(*child, action);
    }
}

// The walk already covers the whole subtree, so each system is called with `Skip`. With `Include`,
// in a chain A > B > C, C would be called once from A's walk and again by B.
void PassOn(const ParticleSystem& parent, Descendants descendants, void (ParticleSystem::*call)(Descendants)) {
    if (descendants == Descendants::Skip) return;
    ForEachBelow(parent.Owner(), [call](ParticleSystem& system) { (system.*call)(Descendants::Skip); });
}

}  // namespace

// The settings are listed one by one under plain names, so content says "rate" and not a path
// through `m_settings`. `VisualEffect` looks fields up on this type as well, so a renamed field
// also breaks effects that name it.
DESCRIBE_TYPE(ParticleSystem) {
    FIELD_AS("duration", m_settings.duration);
    FIELD_AS("looping", m_settings.looping);
    FIELD_AS("startDelay", m_settings.startDelay);
    FIELD_AS("simulationSpeed", m_settings.simulationSpeed);
    FIELD_AS("space", m_settings.space);
    FIELD_AS("maxParticles", m_settings.maxParticles);
    FIELD_AS("emissionEnabled", m_settings.emissionEnabled);
    FIELD_AS("rate", m_settings.rate);
    FIELD_AS("bursts", m_settings.bursts);
    FIELD_AS("shape", m_settings.shape);
    FIELD_AS("radius", m_settings.radius);
    FIELD_AS("angle", m_settings.angle);
    FIELD_AS("box", m_settings.box);
    FIELD_AS("lifetime", m_settings.lifetime);
    FIELD_AS("speed", m_settings.speed);
    FIELD_AS("size", m_settings.size);
    FIELD_AS("rotation", m_settings.rotation);
    FIELD_AS("spin", m_settings.spin);
    FIELD_AS("color", m_settings.color);
    FIELD_AS("palette", m_settings.palette);
    FIELD_AS("gravity", m_settings.gravity);
    FIELD_AS("noiseStrength", m_settings.noiseStrength);
    FIELD_AS("noiseFrequency", m_settings.noiseFrequency);
    FIELD_AS("useSpeedLimit", m_settings.useSpeedLimit);
    FIELD_AS("speedLimit", m_settings.speedLimit);
    FIELD_AS("speedLimitDamping", m_settings.speedLimitDamping);
    FIELD_AS("useVelocityOverLife", m_settings.useVelocityOverLife);
    FIELD_AS("drift", m_settings.drift);
    FIELD_AS("driftOverLife", m_settings.driftOverLife);
    FIELD_AS("sizeOverLife", m_settings.sizeOverLife);
    FIELD_AS("colorOverLife", m_settings.colorOverLife);
    FIELD_AS("playOnEnable", m_playOnEnable);
    // The lambdas are there for the default argument, which a method pointer would lose: called by
    // name, these four include the descendants.
    OPERATION_AS("Play", [](Self& self) { self.Play(); });
    OPERATION_AS("Pause", [](Self& self) { self.Pause(); });
    OPERATION_AS("Stop", [](Self& self) { self.Stop(); });
    OPERATION_AS("Clear", [](Self& self) { self.Clear(); });
    OPERATION(Emit);
    // Ready before the components that play it when they are enabled.
    type.SetOrder(-10);
}

void ParticleSystem::OnCreate() { m_simulation.Seed(GlobalRandom().Bits()); }

void ParticleSystem::OnEnable() {
    // Descendants are skipped because each has its own `m_playOnEnable` to decide by.
    if (m_playOnEnable) Play(Descendants::Skip);
}

void ParticleSystem::OnDisable() {
    Stop(Descendants::Skip);
    // `Stop` leaves particles alive, so they are cleared as well; after both, `IsRunning` is
    // false.
    Clear(Descendants::Skip);
}

void ParticleSystem::Play(Descendants descendants) {
    PassOn(*this, descendants, &ParticleSystem::Play);
    if (!IsActiveAndEnabled()) return;
    // The pause is lifted even if nothing is left to resume. A paused system whose emission is
    // over but whose particles live on just continues, without a new cycle; one that has neither
    // starts afresh below.
    const bool resumes = std::exchange(m_isPaused, false) && IsRunning();
    if (!resumes && !m_simulation.IsEmitting()) {
        m_isStopped = false;
        m_simulation.StartEmitting(m_settings);
    }
    KeepStepping(Stage::Particles);
}

void ParticleSystem::Pause(Descendants descendants) {
    PassOn(*this, descendants, &ParticleSystem::Pause);
    // Assigned rather than set to true: a system with no particles and no emission has nothing to
    // pause. A second call changes nothing.
    m_isPaused = IsRunning();
}

void ParticleSystem::Stop(Descendants descendants) {
    PassOn(*this, descendants, &ParticleSystem::Stop);
    m_simulation.StopEmitting();
    m_isStopped = true;
    // `Step` does nothing while paused, so the pause has to end for the remaining particles to
    // live out their time.
    if (std::exchange(m_isPaused, false)) KeepStepping(Stage::Particles);
}

void ParticleSystem::Clear(Descendants descendants) {
    PassOn(*this, descendants, &ParticleSystem::Clear);
    m_simulation.Clear();
}

// A paused system counts as having life. The descendants are searched only when this one has none.
bool ParticleSystem::HasLife(Descendants descendants) const {
    bool hasLife = IsRunning();
    if (!hasLife && descendants == Descendants::Include) {
        ForEachBelow(Owner(), [&hasLife](const ParticleSystem& system) { hasLife = hasLife || system.IsRunning(); });
    }
    return hasLife;
}

void ParticleSystem::EmitAt(Vec3 position, int count) {
    if (!IsActiveAndEnabled()) return;
    // Column 3 of the matrix is its translation, replaced below. In world space the object's
    // rotation and scale stay and only the place changes; in local space the position is brought
    // into the object's frame. For an unturned, unscaled object at x = 5 and a position at x = 7,
    // the column holds 7 in world space and 2 in local space.
    Mat4 emitter = IsLocal() ? Mat4(1) : Owner().LocalToWorld();
    emitter[3] = Vec4(IsLocal() ? Owner().InverseTransformPoint(position) : position, 1);
    m_simulation.Emit(m_settings, emitter, count);
    // Makes `IsPlaying` true again after a `Stop`, as long as particles live. A pause is kept, so
    // particles added to a paused system stand still until `Play`.
    m_isStopped = false;
    KeepStepping(Stage::Particles);
}

Mat4 ParticleSystem::SimulationToWorld() const { return IsLocal() ? Owner().LocalToWorld() : Mat4(1); }

void ParticleSystem::Step() {
    if (m_isPaused) return;
    if (IsLocal()) {
        // Local particles turn with the object, so down is turned the opposite way first. Under an
        // object that is upside down it becomes local up, and the particles still fall in the
        // world.
        m_simulation.Step(m_settings, Mat4(1), Owner().InverseTransformVector(kDown), Time::Delta());
    } else {
        m_simulation.Step(m_settings, Owner().LocalToWorld(), kDown, Time::Delta());
    }
}

}  // namespace engine
