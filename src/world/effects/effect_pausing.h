#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

class GameEventGamePaused;

/// Holds its object's animator, or else its clip player, while the game is paused.
class PauseAnimation : public Component {
    DECLARE_TYPE(PauseAnimation, Component);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGamePaused(const GameEventGamePaused& event);

    Ref<Component> m_animation;
};

/// Pauses its object's particle system with the game. Once a pause has caught it playing, every resume plays it.
class PauseParticleSystem : public Component {
    DECLARE_TYPE(PauseParticleSystem, Component);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGamePaused(const GameEventGamePaused& event);

    bool m_wasPlaying = false;
    Ref<ParticleSystem> m_particleSystem;
};

/// Hides a part of its object while the game is paused, so that nothing hangs in front of the pause panel. It shows
/// again on resume, and whenever the object is put away.
class HideWhilePaused : public Component {
    DECLARE_TYPE(HideWhilePaused, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGamePaused(const GameEventGamePaused& event);

    Ref<Object> m_hidden;
};

/// Plays and shows the particle systems under a holder while it is enabled, and pauses and hides them otherwise.
class ParticlePauser : public Component {
    DECLARE_TYPE(ParticlePauser, Component);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> m_particleHolder;
    std::vector<Ref<ParticleSystem>> m_particles;
};

}  // namespace orvex
