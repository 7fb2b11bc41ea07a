/*
 * Plays random clips on an object's clip player in two ways. One component waits a random time,
 * then fades to a drawn clip. The other returns to an idle clip once a drawn one has ended, using
 * two clock times that it sets at each start.
 */
#include "world/life/random_animations.h"

#include "core/logging/logging.h"
#include "engine/animation/clips/clip_player.h"

namespace orvex {

namespace {

constexpr RangedFloat kFadeSeconds{0.5F, 3};

}  // namespace

DESCRIBE_TYPE(PlayRandomAnimationTimer) {
    FIELD(m_animationClips);
    FIELD(m_waitTimeMin);
    FIELD(m_waitTimeMax);
}

void PlayRandomAnimationTimer::OnCreate() { m_animation = GetComponent<ClipPlayer>(); }

void PlayRandomAnimationTimer::OnStart() {
    m_waitTime = RandomRange(m_waitTimeMin, m_waitTimeMax);
    // Gone at once, because OnFrame would otherwise draw from an empty list.
    if (m_animationClips.empty()) return DestroyImmediate(*this);
    FadeTo(m_animationClips[RandomIndex(m_animationClips.size())]);
}

void PlayRandomAnimationTimer::OnFrame() {
    m_waitTime -= Time::Delta();
    if (m_waitTime > 0) return;
    const Ref<AnimationClip>& clip = m_animationClips[RandomIndex(m_animationClips.size())];
    // Drawing the current clip doesn't restart it, and only a new wait begins.
    if (clip != m_animation->Clip()) FadeTo(clip);
    m_waitTime = RandomRange(m_waitTimeMin, m_waitTimeMax);
}

void PlayRandomAnimationTimer::FadeTo(const Ref<AnimationClip>& clip) {
    m_animation->SetClip(clip);
    m_animation->CrossFade(*clip, kFadeSeconds.GetRandomValue());
}

DESCRIBE_TYPE(RandomLegacyAnimationPlayer) {
    FIELD(m_delayBetweenAnimations);
    FIELD(m_animationClips);
}

void RandomLegacyAnimationPlayer::OnStart() {
    m_animation = GetComponent<ClipPlayer>();
    if (m_animationClips.size() < 2) Logging::LogError("Needs at least two animation clips");
    if (m_animation->ClipCount() > 0)
        Logging::LogError("do not assign any animation on the animation component directly");
    for (const Ref<AnimationClip>& clip : m_animationClips) m_animation->AddClip(*clip);
}

void RandomLegacyAnimationPlayer::OnFrame() {
    if (m_animationClips.size() < 2) return;
    // The flag keeps the idle from being restarted on each frame.
    if (!m_isIdling && Time::Now() > m_animationFinishTime) {
        m_animation->Play(*m_animationClips.front());
        m_isIdling = true;
    }
    if (Time::Now() < m_nextAnimationTime) return;
    // Index 0 is the idle, so four clips give 1 to 3.
    AnimationClip& clip = *m_animationClips[1 + RandomIndex(m_animationClips.size() - 1)];
    m_animation->Play(clip);
    // Counted from the start: a delay of 5 s with a 3 s clip leaves 2 s of idle, and a delay
    // shorter than the clip cuts it off.
    m_nextAnimationTime = Time::Now() + m_delayBetweenAnimations.GetRandomValue();
    m_animationFinishTime = Time::Now() + clip.Length();
    m_isIdling = false;
}

}  // namespace orvex
