#pragma once

#include <cstddef>
#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "core/prelude.h"
#include "engine/math/curve.h"
#include "engine/reflection/flags.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioHighPassFilter;
class AudioLowPassFilter;
class Component;
class WeaponTrail;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace orvex {

class ISound;
class SingleAudioSource;

/// What every blade, held alone or in a session, makes of the motion of its tip: the swipe (its state, direction and
/// speed), the trails, and the sounds (a swoosh that loops while it is held, whose band follows the speed, and a swish
/// at the start of each swipe). The blade that holds it feeds it each step and says when trails and sounds go.
///
/// Its owner keeps it as `m_swipe` and lists its settings with `Describe`, under their own names, as the owner's.
class BladeSwipe {
public:
    /// Along the tip's forward. `Any` is a flag of its own, which admits sideways swipes too.
    enum class SliceDirection { None = 0, Forward = 1, Backward = 2, Any = 16 };
    enum class SliceState { Idle, Begin, Slicing, End };

    /// Seconds that the swoosh goes on after the blade is let go of.
    static constexpr float LoopStopDelay = 5;

    /// A swipe after one step.
    struct Step {
        SliceState state = SliceState::Idle;
        SliceDirection direction = SliceDirection::None;
        float speed = 0;  ///< Of the tip, in metres a second.
    };

    template <class Owner>
    static void Describe(engine::TypeBuilder<Owner>& type, std::size_t offset);

    /// The swipe after the tip has moved by `motion` over `dt` seconds, along `axis` (the tip's forward) or not, from
    /// its state and speed before. A new swipe begins only while `slicingEnabled`.
    Step Follow(SliceState state, float speed, Vec3 motion, Vec3 axis, float dt, bool slicingEnabled);
    /// Measures the speed afresh from the next step.
    void RestartSpeed() { m_sliceSpeedVelocity = 0; }
    /// Whether the direction lies within the allowed ones.
    bool HasFlag(SliceDirection direction) const;

    /// Takes the weapon trails among `owner`'s descendants, inactive ones too.
    void FindTrails(const engine::Component& owner);
    void HideTrails() const;
    const std::vector<Ref<engine::WeaponTrail>>& Trails() const { return m_trails; }
    void StopTrailSmoothly(engine::WeaponTrail& trail) const;

    /// The loop's band follows the speed, in unscaled time.
    void FollowSpeed(float speed);
    /// The swish, at the tip; its volume and pitch follow the speed from that speed on.
    void PlaySwish(Vec3 tip, float speed);
    void FollowSwishSpeed(float speed);

    void StartLoop();
    bool IsLoopPlaying() const { return static_cast<bool>(m_swipeLoopAudioContext); }
    /// In `LoopStopDelay` seconds, counted down by `CountDownLoopStop`.
    void StopLoopLater() { m_stopLoopDelay = LoopStopDelay; }
    bool IsLoopStopPending() const { return m_stopLoopDelay > 0; }
    void CountDownLoopStop(float seconds);
    void StopLoop();

private:
    bool IsAllowed(SliceDirection direction) const;
    SliceState NextState(SliceState state, bool isSwiping, bool slicingEnabled);

    SliceDirection m_allowedSliceDirection =
        SliceDirection(Bits(SliceDirection::Forward) | Bits(SliceDirection::Backward));
    float m_allowedSliceMinDotProduct = 0.8F;  ///< The cosine to the tip's forward beyond which a motion is along it.
    float m_swipeMinInterval = 0.5F;           ///< Seconds between the beginnings of two swipes.
    float m_swipeMinSpeedThreshold = 15;       ///< Metres a second.
    float m_trailSmoothStopTime = 0.48F;       ///< Seconds.
    // The sounds are optional, and so are their sources and filters.
    Ref<ISound> m_swipeSoundLp;
    Ref<SingleAudioSource> m_swipeSoundLpSingleAudioSource;
    Ref<engine::AudioHighPassFilter> m_highPassFilter;
    Ref<engine::AudioLowPassFilter> m_lowPassFilter;
    Curve m_swipeSpeedToSoundFrequencyCurve;  ///< The middle of the loop's band, in hertz.
    Curve m_frequencyBandWidthCurve;          ///< The band's width over its middle.
    float m_swipeFrequencyLerpSpeed = 5;
    Ref<ISound> m_swipeSound;
    Ref<SingleAudioSource> m_swipeSoundSingleAudioSource;
    Curve m_swipeSoundVolumeCurve;
    Curve m_swipeSoundPitchCurve;
    float m_sliceSoundSpeedSmoothTime = 0.5F;

    std::vector<Ref<engine::WeaponTrail>> m_trails;
    float m_sliceSpeedVelocity = 0;
    float m_secondsSinceLastSlice = 0;
    float m_lowpassFreq = 0;
    float m_highPassFreq = 0;
    float m_sliceSoundSpeed = 1;
    float m_sliceSoundSpeedVelocity = 0;
    SoundHandle m_swipeLoopAudioContext;
    float m_stopLoopDelay = 0;  ///< 0 when no stop is pending.
};
FLAG_OPERATORS(BladeSwipe::SliceDirection);

template <class Owner>
void BladeSwipe::Describe(engine::TypeBuilder<Owner>& type, std::size_t offset) {
#define ORVEX_SWIPE_FIELD(member) \
    type.template AddField<decltype(BladeSwipe::member)>(#member, offset + offsetof(BladeSwipe, member))
    ORVEX_SWIPE_FIELD(m_allowedSliceDirection);
    ORVEX_SWIPE_FIELD(m_allowedSliceMinDotProduct);
    ORVEX_SWIPE_FIELD(m_swipeMinInterval);
    ORVEX_SWIPE_FIELD(m_swipeMinSpeedThreshold);
    ORVEX_SWIPE_FIELD(m_trailSmoothStopTime);
    ORVEX_SWIPE_FIELD(m_swipeSoundLp);
    ORVEX_SWIPE_FIELD(m_swipeSoundLpSingleAudioSource);
    ORVEX_SWIPE_FIELD(m_highPassFilter);
    ORVEX_SWIPE_FIELD(m_lowPassFilter);
    ORVEX_SWIPE_FIELD(m_swipeSpeedToSoundFrequencyCurve);
    ORVEX_SWIPE_FIELD(m_frequencyBandWidthCurve);
    ORVEX_SWIPE_FIELD(m_swipeFrequencyLerpSpeed);
    ORVEX_SWIPE_FIELD(m_swipeSound);
    ORVEX_SWIPE_FIELD(m_swipeSoundSingleAudioSource);
    ORVEX_SWIPE_FIELD(m_swipeSoundVolumeCurve);
    ORVEX_SWIPE_FIELD(m_swipeSoundPitchCurve);
    ORVEX_SWIPE_FIELD(m_sliceSoundSpeedSmoothTime);
#undef ORVEX_SWIPE_FIELD
}

}  // namespace orvex
