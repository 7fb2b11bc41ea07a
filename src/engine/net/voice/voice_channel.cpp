/*
 * Carries voice between this peer and the others of a session. Recorded samples are cut into
 * frames, numbered and, unless silence has lasted, coded; they go to the host, or straight to the
 * clients when this peer is the host. What arrives is checked, held to a rate on the host, and put
 * into its speaker's jitter buffer, from which each Playout call takes one turn and decodes it.
 * Sending and playing share one packet buffer without a lock, so Transmit and Playout must not run
 * at the same time.
 */
#include "engine/net/voice/voice_channel.h"

#include <algorithm>
#include <cmath>

#include "engine/net/internal/bytes.h"
#include "engine/system/log.h"

namespace engine::net {
namespace {

/// The first byte of a voice message.
enum class Kind : std::uint8_t {
    FromClient = 1,  ///< Sequence, packet: the sender is who the runner says.
    FromHost = 2,    ///< Speaker, sequence, packet.
};

constexpr PlayerRef kHost{1};

// Root mean square over one frame, in the samples' own units: a steady 0.5 or -0.5 gives 0.5.
float Level(ConstVoiceFrame pcm) {
    float sum = 0;
    for (float sample : pcm) sum += sample * sample;
    return std::sqrt(sum / kVoiceFrameSamples);
}

}  // namespace

DESCRIBE_TYPE(VoiceChannel) {}

VoiceChannel::VoiceChannel() = default;
VoiceChannel::~VoiceChannel() = default;

void VoiceChannel::OnCreate() {
    m_runner = GetComponent<Runner>();
    if (m_runner) m_runner->AddCallbacks(*this);
}

void VoiceChannel::OnDestroy() {
    if (m_runner) m_runner->RemoveCallbacks(*this);
}

void VoiceChannel::OnShutdown(Runner& /*runner*/, ShutdownReason /*reason*/) {
    m_incoming.clear();
    // Samples short of a frame would otherwise begin the first frame of the next session.
    m_pending.clear();
}

void VoiceChannel::Transmit(std::span<const float> samples) {
    if (!m_runner || !m_runner->IsRunning()) return;
    m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    std::size_t at = 0;
    // Sends whole frames only: two and a half frames send two and keep half for the next call. The
    // sent part is erased once, after the loop, so the remainder moves only once.
    for (; m_pending.size() - at >= kVoiceFrameSamples; at += kVoiceFrameSamples) {
        SendFrame(ConstVoiceFrame(m_pending.data() + at, kVoiceFrameSamples));
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(at));
}

void VoiceChannel::SendFrame(ConstVoiceFrame pcm) {
    // Counted before the silence check, so unsent frames use up numbers too and a pause shows as a
    // gap of its true length.
    const std::uint32_t sequence = ++m_sequence;
    // Starts at `kHangoverFrames`, so silence before the first speech is not sent. After speech,
    // quiet frames 1 to 10 still go out and the 11th does not; one louder frame sets the count
    // back to 0.
    m_quietFrames = Level(pcm) < kSilence ? m_quietFrames + 1 : 0;
    if (m_quietFrames > kHangoverFrames) return;
    if (!m_encoder) m_encoder = std::make_unique<VoiceEncoder>();
    m_encoder->Encode(pcm, m_packet);
    ++m_statistics.framesSent;
    // The host is its own server, so it skips the `FromClient` step. Relay leaves out the local
    // player itself, hence no exception here.
    if (m_runner->IsServer()) return Relay(m_runner->LocalPlayer(), sequence, m_packet, {});
    detail::ByteWriter message;
    message.U8(static_cast<std::uint8_t>(Kind::FromClient));
    message.U32(sequence);
    message.Bytes(m_packet);
    if (m_runner->SendUnreliableDataToServer(message.View(), true)) m_statistics.bytesSent += message.Size();
}

void VoiceChannel::Relay(PlayerRef speaker, std::uint32_t sequence, std::span<const std::uint8_t> packet,
                         PlayerRef except) {
    detail::ByteWriter message;
    message.U8(static_cast<std::uint8_t>(Kind::FromHost));
    message.VarI32(speaker.raw);
    message.U32(sequence);
    message.Bytes(packet);
    for (const PlayerRef player : m_runner->ActivePlayers()) {
        if (player == m_runner->LocalPlayer() || player == except) continue;
        if (m_runner->SendUnreliableData(player, message.View(), true)) m_statistics.bytesSent += message.Size();
    }
}

void VoiceChannel::OnUnreliableDataReceived(Runner& runner, PlayerRef player, std::span<const std::uint8_t> data) {
    detail::ByteReader in(data);
    std::uint8_t kind = 0;
    std::uint32_t sequence = 0;
    std::int32_t speaker = 0;
    std::span<const std::uint8_t> packet;
    const auto readPacket = [&] {
        // The packet carries no length: it is all that remains, so it must be read last.
        return in.U32(sequence) && in.Bytes(in.Remaining(), packet) && VoiceDecoder::IsOneFrame(packet);
    };
    if (!in.U8(kind)) return;
    // The host plays and passes on only a player who is in the game, with an object that the others can mute it by.
    if (runner.IsServer() && kind == static_cast<std::uint8_t>(Kind::FromClient) && runner.GetPlayerObject(player) &&
        readPacket()) {
        // Checked before both uses, so a frame over the rate costs neither buffer space nor a copy
        // to every client.
        if (!WithinRate(runner, player, packet.size())) return;
        Store(player, sequence, packet);
        Relay(player, sequence, packet, player);
        return;
    }
    // A client hears voices only through the host, which names the speaker; its own never comes back.
    if (!runner.IsServer() && player == kHost && kind == static_cast<std::uint8_t>(Kind::FromHost) &&
        in.VarI32(speaker) && PlayerRef{speaker}.IsRealPlayer() && PlayerRef{speaker} != runner.LocalPlayer() &&
        readPacket()) {
        Store(PlayerRef{speaker}, sequence, packet);
        return;
    }
    ++m_statistics.refused;
}

// An allowance that refills with time, up to the burst, and is spent frame by frame. A new speaker
// starts with a full one.
bool VoiceChannel::WithinRate(Runner& runner, PlayerRef speaker, std::size_t bytes) {
    Allowance& allowance = m_allowances[speaker];
    const Tick now = runner.CurrentTick();
    // Never negative, so a tick before the last one adds nothing. At 60 ticks a second, 30 ticks
    // are 0.5 seconds and refill half of each yearly rate's worth for one second.
    const double seconds = std::max(0.0, static_cast<double>(now - allowance.tick) / runner.TickRate());
    allowance.frames = std::min<double>(kBurstFrames, allowance.frames + seconds * kFramesPerSecond);
    allowance.bytes = std::min<double>(kBurstBytes, allowance.bytes + seconds * kBytesPerSecond);
    allowance.tick = now;
    // Both must suffice, and a refused frame spends neither.
    if (allowance.frames >= 1 && allowance.bytes >= static_cast<double>(bytes)) {
        allowance.frames -= 1;
        allowance.bytes -= static_cast<double>(bytes);
        return true;
    }
    ++m_statistics.overRate;
    ++allowance.unlogged;
    // Warns at once the first time, then at most once in a second's worth of ticks; `unlogged`
    // gathers the refusals in between for the next warning.
    if (allowance.loggedAt < 0 || now - allowance.loggedAt >= runner.TickRate()) {
        LogWarning("Refused {} voice frames from player {} beyond {} or {} bytes a second", allowance.unlogged,
                   speaker.raw, kFramesPerSecond, kBytesPerSecond);
        allowance.unlogged = 0;
        allowance.loggedAt = now;
    }
    return false;
}

void VoiceChannel::Store(PlayerRef speaker, std::uint32_t sequence, std::span<const std::uint8_t> packet) {
    ++m_statistics.framesReceived;
    m_statistics.bytesReceived += packet.size();
    std::unique_ptr<Incoming>& incoming = m_incoming[speaker];
    // The depth is fixed when a speaker's first frame comes, so a later SetDepth reaches only
    // speakers without an entry.
    if (!incoming) incoming = std::make_unique<Incoming>(m_depth);
    incoming->buffer.Push(sequence, packet);
}

bool VoiceChannel::Playout(PlayerRef speaker, VoiceFrame pcm) {
    const auto found = m_incoming.find(speaker);
    if (found == m_incoming.end()) {
        std::ranges::fill(pcm, 0.0f);
        return false;
    }
    Incoming& incoming = *found->second;
    switch (incoming.buffer.Pop(m_packet)) {
        case JitterBuffer::Outcome::Frame:
            // A packet that will not decode still had its turn, so the gap is filled as for a lost
            // one, with no following packet to help.
            if (!incoming.decoder.Decode(m_packet, pcm)) incoming.decoder.Conceal({}, pcm);
            return true;
        // Here `m_packet` holds the frame after the missing one, or is empty; Conceal takes
        // either.
        case JitterBuffer::Outcome::Lost: incoming.decoder.Conceal(m_packet, pcm); return true;
        case JitterBuffer::Outcome::Idle: break;
    }
    std::ranges::fill(pcm, 0.0f);
    return false;
}

bool VoiceChannel::IsSpeaking(PlayerRef speaker) const {
    const JitterBuffer* buffer = BufferOf(speaker);
    return buffer && buffer->IsPlaying();
}

// Empties the buffer but keeps the entry, so the speaker stays in Speakers() and the decoder keeps
// its state.
void VoiceChannel::Discard(PlayerRef speaker) {
    if (const auto found = m_incoming.find(speaker); found != m_incoming.end()) found->second->buffer.Clear();
}

std::vector<PlayerRef> VoiceChannel::Speakers() const {
    std::vector<PlayerRef> speakers;
    for (const auto& [speaker, incoming] : m_incoming) speakers.push_back(speaker);
    return speakers;
}

// The pointer lasts until the speaker leaves or the session shuts down, as both erase the entry.
const JitterBuffer* VoiceChannel::BufferOf(PlayerRef speaker) const {
    const auto found = m_incoming.find(speaker);
    return found != m_incoming.end() ? &found->second->buffer : nullptr;
}

}  // namespace engine::net
