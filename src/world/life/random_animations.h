#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
}  // namespace engine

namespace orvex {

/// Fades its object's clip player from one random clip to another.
class PlayRandomAnimationTimer : public Component {
    DECLARE_TYPE(PlayRandomAnimationTimer, Component);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void FadeTo(const Ref<AnimationClip>& clip);

    std::vector<Ref<AnimationClip>> m_animationClips;
    float m_waitTimeMin = 1;
    float m_waitTimeMax = 8;

    Ref<ClipPlayer> m_animation;
    float m_waitTime = 0;
};

/// Has its object's clip player idle, and now and then play one of the other clips.
class RandomLegacyAnimationPlayer : public Component {
    DECLARE_TYPE(RandomLegacyAnimationPlayer, Component);

    void OnStart() override;
    void OnFrame() override;

    RangedFloat m_delayBetweenAnimations{5, 10};       ///< Seconds from one's start to the next one's.
    std::vector<Ref<AnimationClip>> m_animationClips;  ///< At least two, of which the first is the idle.

    Ref<ClipPlayer> m_animation;
    float m_nextAnimationTime = 0;
    float m_animationFinishTime = 0;
    bool m_isIdling = false;
};

}  // namespace orvex
