#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace engine::net {

inline constexpr int kVoiceRate = 48000;             ///< Mono, frames a second.
inline constexpr int kVoiceFrameSamples = 960;       ///< 20 ms: what one packet carries.
inline constexpr std::size_t kMaxVoicePacket = 400;  ///< Bytes of one coded frame, at most.
inline constexpr int kVoiceBitrate = 24000;          ///< Bits a second that a voice is coded at.

using VoiceFrame = std::span<float, kVoiceFrameSamples>;
using ConstVoiceFrame = std::span<const float, kVoiceFrameSamples>;

/// Codes 20 ms of speech at a time. Each packet also carries a coarse copy of the frame before it, which lets the
/// decoder rebuild that one if it was lost.
class VoiceEncoder {
public:
    /// `bitrate` in bits a second; `expectedLoss` from 0 to 1 tunes how much of each packet goes to that copy.
    explicit VoiceEncoder(int bitrate = kVoiceBitrate, float expectedLoss = 0.1f);
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;

    /// Replaces `packet` with the coded frame. Samples beyond [-1, 1] are clipped.
    void Encode(ConstVoiceFrame pcm, std::vector<std::uint8_t>& packet);

private:
    ::OpusEncoder* m_encoder = nullptr;
};

/// Turns packets back into sound, and makes up for those that never came. It takes any bytes: one that does not
/// decode to exactly one 20 ms frame is refused, and then nothing changes.
class VoiceDecoder {
public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    /// False for a packet that is not one frame of voice.
    bool Decode(std::span<const std::uint8_t> packet, VoiceFrame pcm);
    /// A frame that was lost: rebuilt from the copy in `next`, the packet after it, when there is one that decodes, and
    /// otherwise carried on from what came before, fading.
    void Conceal(std::span<const std::uint8_t> next, VoiceFrame pcm);
    /// Forgets what came before, as at the start of a new stretch of speech.
    void Reset();

    /// Whether the bytes announce exactly one 20 ms frame of voice, which is all that a packet may carry.
    static bool IsOneFrame(std::span<const std::uint8_t> packet);

private:
    ::OpusDecoder* m_decoder = nullptr;
};

}  // namespace engine::net
