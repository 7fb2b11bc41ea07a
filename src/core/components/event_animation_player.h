#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/animation/clips/clip_player.h"

namespace orvex {

/// Plays a clip from an event list: by default only the first time that it is asked.
class EventAnimationPlayer : public Component {
    DECLARE_TYPE(EventAnimationPlayer, Component);

public:
    /// A clip player has one layer, so both stop all its other clips.
    enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

    void Play();

    /// Turns the named clip round and plays the default one, so the two should be the same. It can always be repeated.
    void PlayReverse();

private:
    ClipPlayer::State& NamedState() const;

    Ref<ClipPlayer> m_animation;
    bool m_canRepeatAnimation = false;
    bool m_usePlayMode = false;
    PlayMode m_playMode = PlayMode::StopSameLayer;
    bool m_useAnimationName = false;
    std::string m_animationName;
    float m_animationSpeed = 1;  ///< Of the named clip only.
    bool m_hasPlayedAnimation = false;
};

}  // namespace orvex
