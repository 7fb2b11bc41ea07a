/*
 * Plays either a named clip at a set speed or the player's default clip. Only a forward play sets
 * the flag that blocks later forward plays; reversing neither reads nor sets it.
 */
#include "core/components/event_animation_player.h"

#include <stdexcept>

namespace orvex {

DESCRIBE_TYPE(EventAnimationPlayer) {
    FIELD(m_animation).Required();
    FIELD(m_canRepeatAnimation);
    FIELD(m_usePlayMode);
    FIELD(m_playMode);
    FIELD(m_useAnimationName);
    FIELD(m_animationName);
    FIELD(m_animationSpeed);
    OPERATION(Play);
    OPERATION(PlayReverse);
}

void EventAnimationPlayer::Play() {
    if (m_hasPlayedAnimation && !m_canRepeatAnimation) return;
    if (m_useAnimationName) {
        // An unknown name throws here, before the flag is set, so a failed call does not use up
        // the single play.
        NamedState().speed = m_animationSpeed;
        m_animation->Play(m_animationName);
    } else {
        m_animation->Play();
    }
    m_hasPlayedAnimation = true;
}

void EventAnimationPlayer::PlayReverse() {
    ClipPlayer::State& state = NamedState();
    // A negative speed runs towards the start, so the clip has to begin at its end.
    state.SetNormalizedTime(1);
    state.speed = -m_animationSpeed;
    m_animation->Play();
}

ClipPlayer::State& EventAnimationPlayer::NamedState() const {
    ClipPlayer::State* state = m_animation->FindState(m_animationName);
    if (!state) throw std::invalid_argument(fmt::format("there is no clip \"{}\"", m_animationName));
    return *state;
}

}  // namespace orvex
