/*
 * Mixes the submitted voices into limited stereo. `Submit` leaves a list of settings under the
 * mutex, and `Render` picks it up at its start and matches it to `m_channels` by take. It then
 * works block by block: each voice adds its direct share and feeds its positional share to the
 * spatialiser, whose mix is added before the limiter. The mutex guards only the handover, so
 * mixing does not hold up `Submit`.
 */
#include "engine/audio/output/voice_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <tuple>
#include <utility>

namespace engine {
namespace {

/// The head-related filters take about this much from a sound straight ahead.
constexpr float kSpatialMakeUp = 1.5f;
constexpr float kCeiling = 0.98f;
// Closes 1/7200 of the remaining gap per frame, about 63% of it in 0.15 seconds.
constexpr float kLimiterRecovery = 1 / (0.15f * kOutputRate);

// Audible voices sort first, then lower priority numbers, then louder ones; the take settles ties,
// so that equal voices do not swap places between frames. The surplus is muted, not removed: a
// take missing from the list would be released and lose its place.
void SilenceLeastImportant(std::vector<VoiceSettings>& voices) {
    if (voices.size() <= VoiceMixer::kMaxAudibleVoices) return;
    std::ranges::sort(voices, {}, [](const VoiceSettings& voice) {
        const float gain = voice.directGain + voice.spatialGain;
        return std::tuple(gain <= 0, voice.priority, -gain, voice.take);
    });
    for (VoiceSettings& voice : std::span(voices).subspan(VoiceMixer::kMaxAudibleVoices)) {
        voice.directGain = voice.spatialGain = 0;
    }
}

}  // namespace

void VoiceMixer::Submit(std::vector<VoiceSettings>& voices) {
    SilenceLeastImportant(voices);
    const std::scoped_lock lock(m_mutex);
    if (m_hasSubmission) {
        // Frames can come faster than blocks. A take that nobody has heard yet still starts where it began.
        for (VoiceSettings& voice : voices) {
            // If a take is submitted at 0 and again at 0.016 seconds before a block is rendered,
            // it still starts at 0.
            const auto earlier = std::ranges::find(m_submission, voice.take, &VoiceSettings::take);
            if (earlier == m_submission.end()) continue;
            voice.position = earlier->position;
            voice.delay = earlier->delay;
        }
    }
    // The caller gets the previous list back in `voices`, not an empty one.
    m_submission.swap(voices);
    m_hasSubmission = true;
}

void VoiceMixer::TakeSubmission() {
    const std::scoped_lock lock(m_mutex);
    // Without a new list the channels play on with their last settings.
    if (!std::exchange(m_hasSubmission, false)) return;

    const auto takeOf = [](const Channel& channel) { return channel.voice.Settings().take; };
    for (Channel& channel : m_channels) {
        if (std::ranges::find(m_submission, takeOf(channel), &VoiceSettings::take) == m_submission.end()) {
            channel.voice.Release();
        }
    }
    for (const VoiceSettings& settings : m_submission) {
        const auto channel = std::ranges::find(m_channels, settings.take, takeOf);
        if (channel == m_channels.end()) {
            m_channels.push_back({Voice(settings)});
        } else {
            channel->voice.Update(settings);
        }
    }
}

void VoiceMixer::Render(std::span<float> stereo) {
    TakeSubmission();
    for (std::span<float> rest = stereo; !rest.empty();) {
        // Two floats a frame. The limit matches the fixed block arrays here and in
        // `Voice::Render`.
        const std::size_t size = std::min<std::size_t>(rest.size(), 2 * kBlockFrames);
        RenderBlock(rest.first(size));
        rest = rest.subspan(size);
    }
    m_framesRendered += std::ssize(stereo) / 2;
}

void VoiceMixer::RenderBlock(std::span<float> stereo) {
    std::ranges::fill(stereo, 0.0f);
    for (Channel& channel : m_channels) RenderChannel(channel, stereo);

    std::array<float, 2 * kBlockFrames> placed;
    m_spatialiser.Render({placed.data(), stereo.size()});
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] += placed[i] * kSpatialMakeUp;
    Limit(stereo);

    // After the spatialiser has rendered, since releasing a slot stops its source and would cut
    // off the fade just fed. Before the erase, since a finished voice's slot would otherwise be
    // lost.
    for (Channel& channel : m_channels) {
        if (channel.slot != Spatialiser::kNoSlot && !channel.voice.IsSpatial()) {
            m_spatialiser.Release(std::exchange(channel.slot, Spatialiser::kNoSlot));
        }
    }
    std::erase_if(m_channels, [](const Channel& channel) { return channel.voice.IsFinished(); });
}

void VoiceMixer::RenderChannel(Channel& channel, std::span<float> stereo) {
    // Tried again in each block while no slot is free; until then only the direct share is heard.
    if (channel.slot == Spatialiser::kNoSlot && channel.voice.IsSpatial()) channel.slot = m_spatialiser.Acquire();

    std::array<float, kBlockFrames> block;
    const std::span<float> spatial(block.data(), stereo.size() / 2);
    channel.voice.Render(stereo, spatial);
    // A slot is fed even while its voice is silent or delayed, or its source would run dry.
    if (channel.slot != Spatialiser::kNoSlot) {
        const VoiceSettings& settings = channel.voice.Settings();
        m_spatialiser.Feed(channel.slot, spatial, settings.direction, settings.spread);
    }
}

void VoiceMixer::Limit(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        // The gain creeps back towards 1 but drops at once: a peak of 1.96 at gain 1 sets it to
        // 0.5, and the sample comes out at 0.98. Both sides share it, so the stereo balance holds.
        m_limiterGain += (1 - m_limiterGain) * kLimiterRecovery;
        if (peak * m_limiterGain > kCeiling) m_limiterGain = kCeiling / peak;
        stereo[i] *= m_limiterGain;
        stereo[i + 1] *= m_limiterGain;
    }
}

}  // namespace engine
