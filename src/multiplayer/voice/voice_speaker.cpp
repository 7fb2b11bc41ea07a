/*
 * Moves one player's decoded frames from the voice channel into a stream that an audio source
 * plays. Begin makes the stream, Feed tops it up each frame, and disabling stops the playback and
 * discards what waits in the channel.
 */
#include "multiplayer/voice/voice_speaker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/output/sample_stream.h"
#include "engine/audio/output/voice.h"
#include "engine/net/voice/voice_channel.h"

namespace orvex {
namespace {

constexpr std::size_t kMostAhead = 4 * engine::net::kVoiceFrameSamples;

}  // namespace

DESCRIBE_TYPE(VoiceSpeaker) {}

void VoiceSpeaker::Initialise(PlayerRef player, engine::net::VoiceChannel& channel, engine::AudioSource& source) {
    m_player = player;
    m_channel = &channel;
    m_source = &source;
    // When the component was enabled before it had a source, OnEnable's Begin returned without
    // effect, so playing starts here.
    if (IsActiveAndEnabled()) Begin();
}

void VoiceSpeaker::Begin() {
    if (!m_source) return;
    m_stream = std::make_shared<engine::SampleStream>();
    m_source->SetStream(m_stream);
    m_source->Play();
}

void VoiceSpeaker::OnDisable() {
    // Stops the source only while it still plays this speaker's stream.
    if (m_source && m_source->Stream() == m_stream) m_source->Stop();
    if (m_channel) m_channel->Discard(m_player);
}

void VoiceSpeaker::Feed() {
    if (!m_channel || !m_source) return;
    if (!m_source->IsActiveAndEnabled()) return m_channel->Discard(m_player);
    if (m_source->Stream() != m_stream || !m_source->IsPlaying()) Begin();
    const auto thisFrame = static_cast<std::size_t>(std::ceil(Time::UnscaledDelta() * engine::kOutputRate));
    // Covers this frame plus one voice frame of 20 ms: a 14 ms frame asks for about 34 ms. After a
    // 100 ms hitch the sum would be 120 ms, and the cap holds it to four voice frames, 80 ms.
    const std::size_t ahead = std::min(kMostAhead, thisFrame + engine::net::kVoiceFrameSamples);
    std::array<float, engine::net::kVoiceFrameSamples> frame;
    while (m_stream->Queued() < ahead && m_channel->Playout(m_player, frame)) m_stream->Push(frame);
}

}  // namespace orvex
