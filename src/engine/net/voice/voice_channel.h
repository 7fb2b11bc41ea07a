#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/net/runner.h"
#include "engine/net/voice/jitter_buffer.h"
#include "engine/net/voice/voice_codec.h"
#include "engine/scene/component.h"

namespace engine::net {

/// What a voice channel has sent and taken in.
struct VoiceStatistics {
    std::uint64_t framesSent = 0;
    std::uint64_t bytesSent = 0;  ///< Of the packets' payloads, relayed ones included.
    std::uint64_t framesReceived = 0;
    std::uint64_t bytesReceived = 0;
    /// Packets that did not parse, or came from whom they could not: on the host, from a player who has no player
    /// object yet.
    std::uint64_t refused = 0;
    std::uint64_t overRate = 0;  ///< On the host: frames beyond their speaker's rate, neither played nor passed on.
};

/// The voices of a session, over its runner's unreliable messages: this peer's own, coded 20 ms at a time, and each
/// other player's, put back in order by a jitter buffer of its own. Clients send to the host, which passes each frame
/// on to every other client with the true sender's name on it, once the sender has a player object; a client takes a
/// voice only from the host. Stretches of silence are not sent. Put it beside the runner.
class VoiceChannel : public Component, public INetworkRunnerCallbacks {
    DECLARE_TYPE(VoiceChannel, Component, INetworkRunnerCallbacks);

public:
    /// Sound below this level (RMS) counts as silence.
    static constexpr float kSilence = 0.001f;
    /// Frames of silence still sent after speech, so that its end is not cut.
    static constexpr int kHangoverFrames = 10;

    VoiceChannel();
    ~VoiceChannel() override;

    /// Sends this peer's voice: mono samples at `kVoiceRate`, in any lengths. Nothing is sent outside a session.
    void Transmit(std::span<const float> samples);
    /// Forgets what was recorded and not yet sent, as when the recording stops.
    void ClearTransmission() { m_pending.clear(); }

    /// The next 20 ms of what `speaker` said: false, with silence, while there is nothing of theirs to play.
    bool Playout(PlayerRef speaker, VoiceFrame pcm);
    /// Whether a stretch of `speaker`'s speech is playing.
    bool IsSpeaking(PlayerRef speaker) const;
    /// Throws away what `speaker` has sent, unplayed.
    void Discard(PlayerRef speaker);
    /// The players from whom voice has come, and who are still in the session.
    std::vector<PlayerRef> Speakers() const;
    const JitterBuffer* BufferOf(PlayerRef speaker) const;

    /// The frames a second that one speaker's voice is, and so the most that the host takes of each speaker.
    static constexpr int kFramesPerSecond = kVoiceRate / kVoiceFrameSamples;
    /// The frames that a speaker may send ahead of that rate, as a network that held some back lets them through at
    /// once: half a second.
    static constexpr int kBurstFrames = kFramesPerSecond / 2;
    /// The bytes a second of one speaker's frames that the host takes, with half a second's worth ahead: twice the rate
    /// that a voice is coded at, where frames of the largest size at `kFramesPerSecond` would be nearly seven times it.
    static constexpr int kBytesPerSecond = kVoiceBitrate / 8 * 2;
    static constexpr int kBurstBytes = kBytesPerSecond / 2;

    /// Frames that a stretch of speech waits for before it plays. From 1; 2 by default.
    void SetDepth(int frames) { m_depth = frames; }
    const VoiceStatistics& Statistics() const { return m_statistics; }

private:
    struct Incoming {
        explicit Incoming(int depth) : buffer(depth) {}
        JitterBuffer buffer;
        VoiceDecoder decoder;
    };
    /// On the host, for one speaker: the frames and bytes it may still send now, as of a tick, and its frames over the
    /// rate.
    struct Allowance {
        double frames = kBurstFrames;
        double bytes = kBurstBytes;
        Tick tick = 0;
        std::uint64_t unlogged = 0;
        Tick loggedAt = -1;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnUnreliableDataReceived(Runner& runner, PlayerRef player, std::span<const std::uint8_t> data) override;
    void OnPlayerLeft(Runner& /*runner*/, PlayerRef player) override {
        m_incoming.erase(player);
        m_allowances.erase(player);
    }
    void OnShutdown(Runner& runner, ShutdownReason reason) override;

    void SendFrame(ConstVoiceFrame pcm);
    /// On the host: to every client but `except`.
    void Relay(PlayerRef speaker, std::uint32_t sequence, std::span<const std::uint8_t> packet, PlayerRef except);
    void Store(PlayerRef speaker, std::uint32_t sequence, std::span<const std::uint8_t> packet);
    /// On the host: whether `speaker` is within its rate with one frame more of `bytes`, which it then spends.
    bool WithinRate(Runner& runner, PlayerRef speaker, std::size_t bytes);

    Ref<Runner> m_runner;
    std::unique_ptr<VoiceEncoder> m_encoder;
    std::vector<float> m_pending;
    std::vector<std::uint8_t> m_packet;
    std::uint32_t m_sequence = 0;
    int m_quietFrames = kHangoverFrames;
    int m_depth = 2;
    std::map<PlayerRef, std::unique_ptr<Incoming>> m_incoming;
    std::map<PlayerRef, Allowance> m_allowances;
    VoiceStatistics m_statistics;
};

}  // namespace engine::net
