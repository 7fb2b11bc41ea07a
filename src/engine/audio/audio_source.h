#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/audio/spectrum.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class SampleStream;
struct VoiceSettings;

/// How a positional sound fades between its minimum distance and its maximum, where it is silent.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

/// Plays one clip at a time from its object. It runs on the audio clock, so the time scale does not affect it, and its
/// state is worked out from that clock when asked for: with nobody listening, a playing source costs nothing.
class AudioSource : public Component {
    DECLARE_TYPE(AudioSource, Component);

public:
    /// Starts from the set position, goes on if paused, and starts over if playing. Needs a clip and to be enabled.
    void Play() { PlayDelayed(0); }
    /// It counts as playing during the wait.
    void PlayDelayed(float seconds);
    /// Also rewinds.
    void Stop();
    void Pause();
    /// Does not start a stopped source.
    void Resume();

    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }

    /// The position in the clip, in seconds. It can be set before playing.
    float PlaybackTime() const { return static_cast<float>(Position()); }
    void SetPlaybackTime(float seconds) { Seek(seconds); }
    /// The same in frames of the clip.
    int PlaybackSample() const;
    void SetPlaybackSample(int sample);

    const Ref<AudioClip>& Clip() const { return m_clip; }
    /// Stops the source.
    void SetClip(Ref<AudioClip> clip);
    /// Plays what arrives in `stream` instead of a clip, from its start, for as long as it plays; its position stays 0.
    /// Stops the source and lets go of the clip. A null stream only stops it.
    void SetStream(std::shared_ptr<SampleStream> stream);
    const std::shared_ptr<SampleStream>& Stream() const { return m_stream; }
    bool IsLooping() const { return m_loop; }
    void SetLoop(bool loop);
    /// From 0 to 1.
    float Volume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = Clamp01(volume); }
    /// The speed of play, from 0 to 3.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool IsMuted() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }

    /// Of what it has just played, after its volume and before the mixer; zeros unless it is playing.
    /// The bins divide 0 to 24 kHz evenly.
    void GetSpectrumData(std::span<float> bins, int channel, FFTWindow window) const;

    Ref<AudioMixerGroup> m_output;  ///< Without one it bypasses the mixer.
    bool m_playOnEnable = false;
    int m_priority = 128;      ///< When too many play, the lowest numbers are heard.
    float m_spatialBlend = 0;  ///< 0 goes straight to the ears; 1 comes from the object.
    float m_stereoPan = 0;     ///< Of the share that is not positional: -1 is left, 1 right.
    float m_spread = 0;        ///< How wide it seems, in degrees up to 360.
    float m_dopplerLevel = 1;
    AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
    float m_minDistance = 1;
    float m_maxDistance = 500;
    Curve m_customRolloff;  ///< The gain, over the distance as a fraction of the maximum.

private:
    friend class AudioOutput;

    enum class State { Stopped, Playing, Paused };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnFieldsChanged() override;

    double UnwrappedPosition() const;
    double Position() const;
    /// Moves the anchor to now. Call it before anything changes how the position advances.
    void Settle();
    void Seek(double seconds);
    void BeginTake();

    /// `offset` is its position in the listener's frame.
    VoiceSettings DescribeVoice(Vec3 offset);
    float Attenuation(float distance) const;
    float DopplerShift(float distance);

    Ref<AudioClip> m_clip;
    std::shared_ptr<SampleStream> m_stream;
    bool m_loop = false;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_mute = false;

    State m_state = State::Stopped;
    double m_anchorPosition = 0;  ///< Seconds into the clip at `m_anchorClock`.
    double m_anchorClock = 0;     ///< In the future during a delay.
    float m_anchorPitch = 1;      ///< The speed since then. Animations write `m_pitch` without asking.
    double m_pausedDelay = 0;     ///< What was left of the delay when it paused.
    std::uint64_t m_take = 0;
    std::optional<float> m_lastDistance;
    float m_recedingSpeed = 0;  ///< Metres a second, smoothed.
};

}  // namespace engine
