#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

namespace engine {

struct SoundSamples;
class SampleStream;

inline constexpr int kOutputRate = 48000;
inline constexpr int kBlockFrames = 256;      ///< The most that is mixed in one go.
inline constexpr float kOpenLowPass = 22000;  ///< Hz. A low-pass filter at or above this does nothing.
inline constexpr float kOpenHighPass = 10;    ///< Hz. A high-pass filter at or below this does nothing.

/// How one playing source sounds in this frame: everything the output needs, and nothing of the scene.
struct VoiceSettings {
    std::uint64_t take = 0;  ///< Names one unbroken run through the sound. A start, a resume or a jump is a new take.
    std::shared_ptr<const SoundSamples> samples;
    /// Instead of `samples`: sound that is played as it arrives, at its own speed, and never ends by itself.
    std::shared_ptr<SampleStream> stream;
    double position = 0;  ///< Seconds into the sound. Read only when the take begins.
    double delay = 0;     ///< Seconds until it sounds. Read only when the take begins.
    bool loop = false;
    int priority = 0;  ///< Lower goes first.
    float pitch = 1;
    float directGain = 1;   ///< Of the share that goes straight to the two ears.
    float spatialGain = 0;  ///< Of the share that comes from `direction`.
    float pan = 0;
    glm::vec3 direction{0, 0, 1};  ///< Of unit length, in the listener's frame.
    float spread = 0;              ///< Degrees, 0 to 360.
    float lowPass = kOpenLowPass;
    float highPass = kOpenHighPass;
};

/// The sound between its frames, by a cubic through the four nearest. Outside a sound that does not loop it is silent.
float Interpolate(const SoundSamples& samples, double frame, int channel, bool loop);

/// A two-pole filter that stays stable while its cut-off moves.
class CutOffFilter {
public:
    enum class Pass { Low, High };

    void Apply(Pass pass, float cutOff, std::span<float> signal);
    void Reset() { *this = {}; }

private:
    float m_band = 0;
    float m_low = 0;
};

/// Plays one take: resamples, filters and ramps it. Gains glide over a block, so that changes make no click.
class Voice {
public:
    explicit Voice(const VoiceSettings& settings);

    const VoiceSettings& Settings() const { return m_settings; }
    void Update(const VoiceSettings& settings) { m_settings = settings; }

    /// Fades the voice over the next block, after which it `IsFinished`.
    void Release();
    bool IsFinished() const { return m_isFinished; }
    bool IsSpatial() const { return m_settings.spatialGain > 0 || m_gains.spatial > 0; }

    /// Adds the direct share to `stereo` and writes the positional share to `spatial`, which is half as long.
    void Render(std::span<float> stereo, std::span<float> spatial);

private:
    struct Gains {
        float left = 0;
        float right = 0;
        float spatial = 0;

        bool IsSilent() const { return left <= 0 && right <= 0 && spatial <= 0; }
    };

    Gains TargetGains() const;
    double Step() const;
    void Read(int channel, std::span<float> signal);

    VoiceSettings m_settings;
    double m_cursor;             ///< In frames of the sound.
    std::int64_t m_delayFrames;  ///< In frames of the output.
    Gains m_gains;
    std::array<CutOffFilter, 2> m_lowPass;
    std::array<CutOffFilter, 2> m_highPass;
    bool m_isReleased = false;
    bool m_isFinished = false;
};

}  // namespace engine
