#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace orvex {

class GameEventGamePaused;

/// Holds one snapshot while a game runs, and another while it is paused. Either may be left out.
class MixerSnapshotController : public Component {
    DECLARE_TYPE(MixerSnapshotController, Component);

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnGameStart();
    void PauseMusic(const GameEventGamePaused& event);
    void OnGameOver();

    Ref<AudioMixerSnapshot> m_onGameStartedMixerSnapshot;
    float m_mixerTransitionToEnableTime = 0.5f;
    Ref<AudioMixerSnapshot> m_onGamePausedMixerSnapshot;
    float m_mixerTransitionToPauseTime = 0.5f;
    float m_mixerTransitionFromPauseTime = 0.5f;
    float m_mixerTransitionToDisableTime = 0.5f;
};

}  // namespace orvex
