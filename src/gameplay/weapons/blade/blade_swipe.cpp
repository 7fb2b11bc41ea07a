/*
 * Judges from a motion when a swipe begins, goes on and ends, and runs the trails and sounds that
 * go with it. Follow returns the state and speed instead of storing them, so the caller passes
 * them back in on the next call. The timers, smoothing velocities and filter frequencies are kept
 * here between calls. StopLoop ends the loop through the handle that StartLoop saves.
 */
#include "gameplay/weapons/blade/blade_swipe.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "engine/audio/audio_filters.h"
#include "engine/render/components/weapon_trail.h"

namespace orvex {
namespace {

/// Seconds over which a swipe's speed follows the tip's.
constexpr float kSwipeSpeedSmoothTime = 0.05F;

}  // namespace

BladeSwipe::Step BladeSwipe::Follow(SliceState state, float speed, Vec3 motion, Vec3 axis, float dt,
                                    bool slicingEnabled) {
    m_secondsSinceLastSlice += dt;
    Step next{.state = state, .speed = dt > 0 ? Length(motion) / dt : 0};
    const float alignment = Dot(Normalized(motion), axis);
    // With a minimum of 0.7, motion within about 45 degrees of the axis counts as forward, as the
    // cosine of 45 degrees is 0.707.
    if (alignment > m_allowedSliceMinDotProduct) {
        next.direction = SliceDirection::Forward;
    } else if (alignment < -m_allowedSliceMinDotProduct) {
        next.direction = SliceDirection::Backward;
    }
    // Idle uses the raw speed, so a swipe can begin at once; after that a brief dip is smoothed
    // over.
    if (state != SliceState::Idle)
        next.speed = SmoothDamp(speed, next.speed, m_sliceSpeedVelocity, kSwipeSpeedSmoothTime, dt);
    next.state = NextState(state, IsAllowed(next.direction) && next.speed > m_swipeMinSpeedThreshold, slicingEnabled);
    return next;
}

bool BladeSwipe::HasFlag(SliceDirection direction) const { return HasAll(m_allowedSliceDirection, direction); }

bool BladeSwipe::IsAllowed(SliceDirection direction) const {
    return (direction != SliceDirection::None && HasFlag(direction)) ||
           HasAll(m_allowedSliceDirection, SliceDirection::Any);
}

BladeSwipe::SliceState BladeSwipe::NextState(SliceState state, bool isSwiping, bool slicingEnabled) {
    switch (state) {
        case SliceState::Idle:
            // The interval runs from the start of the last swipe, not its end, and slicingEnabled
            // is asked only here, so a running swipe goes on without it.
            if (!isSwiping || m_secondsSinceLastSlice < m_swipeMinInterval || !slicingEnabled) return state;
            m_secondsSinceLastSlice = 0;
            return SliceState::Begin;
        case SliceState::Begin:
        case SliceState::Slicing: return isSwiping ? SliceState::Slicing : SliceState::End;
        case SliceState::End: return SliceState::Idle;
    }
    return state;
}

void BladeSwipe::FindTrails(const Component& owner) {
    // HideTrails makes trails inactive, and a search of active ones only would then miss them.
    m_trails = owner.GetComponentsInChildren<WeaponTrail>(Inactive::Include);
}

void BladeSwipe::HideTrails() const {
    for (const Ref<WeaponTrail>& trail : m_trails) trail->Owner().SetActive(false);
}

void BladeSwipe::StopTrailSmoothly(WeaponTrail& trail) const { trail.StopSmoothly(m_trailSmoothStopTime); }

void BladeSwipe::FollowSpeed(float speed) {
    const float frequency = m_swipeSpeedToSoundFrequencyCurve.Evaluate(speed);
    // A frequency of 1000 with a band of 400 aims the high-pass at 800 and the low-pass at 1200,
    // so the sound between them stays.
    const float halfBand = m_frequencyBandWidthCurve.Evaluate(frequency) / 2;
    const float follow = m_swipeFrequencyLerpSpeed * Time::UnscaledDelta();
    m_lowpassFreq = Lerp(m_lowpassFreq, frequency + halfBand, follow);
    m_highPassFreq = Lerp(m_highPassFreq, frequency - halfBand, follow);
    if (m_highPassFilter) m_highPassFilter->m_cutOffFrequency = m_highPassFreq;
    if (m_lowPassFilter) m_lowPassFilter->m_cutOffFrequency = m_lowpassFreq;
}

void BladeSwipe::PlaySwish(Vec3 tip, float speed) {
    if (!m_swipeSound || !m_swipeSoundSingleAudioSource) return;
    m_swipeSound->Play(m_swipeSoundSingleAudioSource, tip);
    m_sliceSoundSpeed = speed;
}

void BladeSwipe::FollowSwishSpeed(float speed) {
    m_sliceSoundSpeed =
        SmoothDamp(m_sliceSoundSpeed, speed, m_sliceSoundSpeedVelocity, m_sliceSoundSpeedSmoothTime, Time::Delta());
    if (!m_swipeSoundSingleAudioSource) return;
    m_swipeSoundSingleAudioSource->SetVolume(m_swipeSoundVolumeCurve.Evaluate(m_sliceSoundSpeed));
    m_swipeSoundSingleAudioSource->SetPitch(m_swipeSoundPitchCurve.Evaluate(m_sliceSoundSpeed));
}

void BladeSwipe::StartLoop() {
    if (!m_swipeSoundLp || !m_swipeSoundLpSingleAudioSource) return;
    m_swipeLoopAudioContext =
        m_swipeSoundLp->Play(m_swipeSoundLpSingleAudioSource, m_swipeSoundLpSingleAudioSource->Owner().Position());
    m_stopLoopDelay = 0;
}

void BladeSwipe::CountDownLoopStop(float seconds) {
    // Zero means that no stop is due. A delay of 0.1 counted down by 0.04 stops the loop on the
    // third call.
    if (m_stopLoopDelay <= 0) return;
    m_stopLoopDelay -= seconds;
    if (m_stopLoopDelay <= 0) StopLoop();
}

void BladeSwipe::StopLoop() {
    m_stopLoopDelay = 0;
    if (const SoundHandle loop = std::exchange(m_swipeLoopAudioContext, nullptr)) loop->StopPlayback();
}

}  // namespace orvex
