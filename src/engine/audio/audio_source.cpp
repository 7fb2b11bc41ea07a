/*
 * Derives playback from an anchor: a position in the clip, the clock time at which it held and the
 * pitch since then. Position() works out the present from these, so nothing is advanced per frame.
 * A change of loop or pitch must call Settle() first, or time already played would be counted by
 * the new rules. PlayDelayed() and Seek() begin a new take, which hands the source to the output
 * if there is one; the output then calls DescribeVoice() once a frame.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_filters.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/output/voice.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3;
constexpr float kSpeedOfSound = 343;
constexpr float kTeleportSpeed = 100;   ///< Metres a second. Anything faster has jumped rather than moved.
constexpr float kDopplerResponse = 20;  ///< A second.
constexpr float kFadeOutShare = 0.2f;   ///< Of the logarithmic roll-off's range, at its far end.
constexpr float kInsideHead = 0.01f;    ///< Metres.

PerRun<std::uint64_t> lastTake;
PerRun<SpectrumAnalyser> analyser;

// A disabled filter counts as none, and the caller's open value is returned.
template <class Filter>
float CutOffOn(const Object& object, float open) {
    const Ref<Filter> filter = object.GetComponent<Filter>();
    return filter && filter->IsEnabled() ? filter->m_cutOffFrequency : open;
}

}  // namespace

DESCRIBE_TYPE(AudioSource) {
    FIELD(m_clip);
    FIELD(m_output);
    FIELD(m_playOnEnable);
    FIELD(m_loop);
    FIELD(m_volume);
    FIELD(m_pitch);
    FIELD(m_mute);
    FIELD(m_priority);
    FIELD(m_spatialBlend);
    FIELD(m_stereoPan);
    FIELD(m_spread);
    FIELD(m_dopplerLevel);
    FIELD(m_rolloffMode);
    FIELD(m_minDistance);
    FIELD(m_maxDistance);
    FIELD(m_customRolloff);
    OPERATION(Play);
    OPERATION(PlayDelayed);
    OPERATION(Stop);
    OPERATION(Pause);
    OPERATION(Resume);
    OPERATION(SetVolume);
    OPERATION(SetPitch);
    OPERATION(SetMute);
}

void AudioSource::OnEnable() {
    if (m_playOnEnable) Play();
}

// A pitch written straight to the field has bypassed SetPitch(). The time so far is still settled
// at the old anchor pitch, then the new value is clamped and adopted.
void AudioSource::OnFieldsChanged() { SetPitch(m_pitch); }

void AudioSource::PlayDelayed(float seconds) {
    if ((!m_clip && !m_stream) || !IsActiveAndEnabled()) return;
    // Only a playing source starts over; a paused one, or one positioned while stopped, keeps its
    // anchor position.
    if (m_state == State::Playing) m_anchorPosition = 0;
    m_state = State::Playing;
    m_anchorClock = AudioSystem::Clock() + std::max(0.0f, seconds);
    m_anchorPitch = Clamp(m_pitch, 0.0f, kMaxPitch);
    BeginTake();
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_anchorPosition = 0;
}

void AudioSource::Pause() {
    Settle();
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    // Settle() has put the anchor at now or later, so this is not negative. Pausing 0.5 s into a
    // delay of 2 s leaves 1.5 s for Resume().
    m_pausedDelay = m_anchorClock - AudioSystem::Clock();
}

void AudioSource::Resume() {
    if (IsPaused()) PlayDelayed(static_cast<float>(m_pausedDelay));
}

bool AudioSource::IsPlaying() const {
    if (m_stream) return m_state == State::Playing;
    return m_state == State::Playing && m_clip && (m_loop || UnwrappedPosition() < m_clip->Format().Length());
}

double AudioSource::UnwrappedPosition() const {
    // The maximum holds the position still during a delay. Anchored at 2 s, after 4 s at pitch 1.5
    // this gives 8 s, which Position() wraps to 3 s in a looping clip of 5 s.
    return m_anchorPosition + std::max(0.0, AudioSystem::Clock() - m_anchorClock) * m_anchorPitch;
}

double AudioSource::Position() const {
    if (m_state != State::Playing || m_stream) return m_anchorPosition;
    // A clip that has run out reads as 0, even before Settle() has marked it stopped. The length
    // check below also keeps fmod from dividing by 0 for an empty clip.
    const double length = IsPlaying() ? m_clip->Format().Length() : 0;
    return length > 0 ? std::fmod(UnwrappedPosition(), length) : 0;
}

void AudioSource::Settle() {
    if (m_state != State::Playing) return;
    // Nothing announces the end of a clip; the state catches up here, when someone settles the
    // source.
    if (!IsPlaying()) return Stop();
    m_anchorPosition = Position();
    // During a delay the anchor lies ahead, and the maximum leaves it there so that the wait is
    // not cut short.
    m_anchorClock = std::max(m_anchorClock, AudioSystem::Clock());
}

void AudioSource::Seek(double seconds) {
    Settle();
    // With the 0 as its first argument, std::max also turns NaN into 0. Without a clip the
    // position can only be 0.
    m_anchorPosition = std::min(std::max(0.0, seconds), m_clip ? m_clip->Format().Length() : 0);
    if (m_state == State::Playing) BeginTake();
}

int AudioSource::PlaybackSample() const {
    return m_clip ? static_cast<int>(std::llround(Position() * m_clip->Format().sampleRate)) : 0;
}

void AudioSource::SetPlaybackSample(int sample) {
    if (m_clip) Seek(static_cast<double>(sample) / m_clip->Format().sampleRate);
}

void AudioSource::BeginTake() {
    // The counter is shared by the run's sources, so two takes do not get the same number.
    m_take = ++*lastTake;
    // Otherwise the distance covered between two takes would be heard as Doppler speed.
    m_lastDistance.reset();
    m_recedingSpeed = 0;
    AudioSystem::NotePlaying(*this);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    Stop();
    m_stream.reset();
    m_clip = clip;
}

void AudioSource::SetStream(std::shared_ptr<SampleStream> stream) {
    Stop();
    m_clip = nullptr;
    m_stream = std::move(stream);
}

void AudioSource::SetLoop(bool loop) {
    // Settling wraps the position first. A loop that is 12 s into a 5 s clip becomes 2 s and plays
    // out its last 3 s; unwrapped, it would end at once when looping is turned off.
    Settle();
    m_loop = loop;
}

void AudioSource::SetPitch(float pitch) {
    Settle();
    m_anchorPitch = m_pitch = std::min(std::max(0.0f, pitch), kMaxPitch);
}

void AudioSource::GetSpectrumData(std::span<float> bins, int channel, FFTWindow window) const {
    if (!IsPlaying() || m_stream || m_mute || m_volume <= 0) {
        std::ranges::fill(bins, 0.0f);
        return;
    }
    // Samples() decodes the clip here if that has not happened yet.
    analyser->Analyse({*m_clip->Samples(), Position(), m_anchorPitch, m_volume, m_loop, Clamp(channel, 0, 1)}, window,
                      bins);
}

// Call it once a frame and only while playing: without a stream it needs the clip, and
// DopplerShift() remembers the distance for the next call, so a second call in the same frame
// would see a speed of 0.
VoiceSettings AudioSource::DescribeVoice(Vec3 offset) {
    const MixerEffect mixer = m_output ? m_output->Effect() : MixerEffect();
    // An object flung out of the world must not poison the whole mix.
    const bool isPlaced = std::isfinite(LengthSquared(offset));
    const float distance = isPlaced ? Length(offset) : m_maxDistance;
    // Within a centimetre of the listener the direction means little and the division would be by
    // almost 0, so the sound comes from all around instead.
    const bool hasDirection = isPlaced && distance > kInsideHead;
    const float blend = Clamp01(m_spatialBlend);
    // The negated comparison also silences a volume that is NaN.
    const float volume = m_mute || !(m_volume > 0) ? 0 : Clamp01(m_volume);
    const float gain = volume * mixer.gain * Lerp(1, Attenuation(distance), blend);
    // The blend splits the gain between two paths: 0.8 at a blend of 0.25 gives 0.6 direct and 0.2
    // spatial.
    return {
        .take = m_take,
        .samples = m_stream ? nullptr : m_clip->Samples(),
        .stream = m_stream,
        .position = m_anchorPosition,
        .delay = std::max(0.0, m_anchorClock - AudioSystem::Clock()),
        .loop = m_loop,
        .priority = m_priority,
        .pitch = m_anchorPitch * Lerp(1, DopplerShift(distance), blend),
        .directGain = gain * (1 - blend),
        .spatialGain = gain * blend,
        .pan = m_stereoPan,
        .direction = hasDirection ? offset / distance : kForward,
        .spread = hasDirection ? m_spread : 360,
        .lowPass = std::min(mixer.lowPass, CutOffOn<AudioLowPassFilter>(Owner(), kOpenLowPass)),
        .highPass = CutOffOn<AudioHighPassFilter>(Owner(), kOpenHighPass),
    };
}

float AudioSource::Attenuation(float distance) const {
    if (m_rolloffMode == AudioRolloffMode::Custom && !m_customRolloff.IsEmpty()) {
        return Clamp01(m_customRolloff.Evaluate(InverseLerp(0, m_maxDistance, distance)));
    }
    if (distance <= m_minDistance) return 1;
    const float nearness = InverseLerp(m_maxDistance, m_minDistance, distance);
    // Custom mode with an empty curve also ends here and fades linearly.
    if (m_rolloffMode != AudioRolloffMode::Logarithmic) return nearness;
    // The ratio alone would not reach 0, so the last fifth of the range fades it out. From 1 m to
    // 11 m, a distance of 10 m has a nearness of 0.1 and a gain of 1/10 * 0.5 = 0.05.
    return m_minDistance / distance * Clamp01(nearness / kFadeOutShare);
}

float AudioSource::DopplerShift(float distance) {
    const float delta = Time::UnscaledDelta();
    if (m_lastDistance && delta > 0) {
        const float speed = (distance - *m_lastDistance) / delta;
        // A jump leaves the smoothed speed as it was, but its new distance is still stored for the
        // next frame.
        if (std::abs(speed) < kTeleportSpeed) m_recedingSpeed = Lerp(m_recedingSpeed, speed, kDopplerResponse * delta);
    }
    m_lastDistance = distance;
    // Receding at 34.3 m/s at level 1 gives 343 / 377.3, about 0.91. The floor limits an
    // approaching source to twice its pitch.
    return kSpeedOfSound / std::max(kSpeedOfSound + m_recedingSpeed * m_dopplerLevel, kSpeedOfSound / 2);
}

}  // namespace engine
