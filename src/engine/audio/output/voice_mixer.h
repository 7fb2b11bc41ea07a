#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/output/spatialiser.h"
#include "engine/audio/output/voice.h"

namespace engine {

/// Turns the playing sources into stereo samples. The main thread submits; one other thread, or the same, renders.
class VoiceMixer {
public:
    static constexpr std::size_t kMaxAudibleVoices = 48;

    /// Replaces the set of playing takes; those left out fade away. Beyond `kMaxAudibleVoices`, the least important
    /// run on silently. The list is swapped for an old one, to be cleared and used again.
    void Submit(std::vector<VoiceSettings>& voices);

    /// Overwrites `stereo` with the next interleaved frames.
    void Render(std::span<float> stereo);

    std::int64_t FramesRendered() const { return m_framesRendered; }

private:
    struct Channel {
        Voice voice;
        int slot = Spatialiser::kNoSlot;
    };

    void TakeSubmission();
    void RenderBlock(std::span<float> stereo);
    void RenderChannel(Channel& channel, std::span<float> stereo);
    void Limit(std::span<float> stereo);

    std::mutex m_mutex;  ///< Guards the next two.
    std::vector<VoiceSettings> m_submission;
    bool m_hasSubmission = false;

    Spatialiser m_spatialiser;
    std::vector<Channel> m_channels;
    float m_limiterGain = 1;
    std::atomic<std::int64_t> m_framesRendered = 0;
};

}  // namespace engine
