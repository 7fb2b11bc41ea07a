/*
 * Wraps Opus for mono voice, one fixed-length frame per packet. The encoder puts recovery data for
 * the previous frame into its packets, and the decoder's Conceal uses it when a frame is missing.
 * Both keep state from frame to frame, so each stream needs its own object and its frames in
 * order.
 */
#include "engine/net/voice/voice_codec.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <opus.h>

namespace engine::net {
namespace {

constexpr int kComplexity = 5;  ///< Of 0 to 10.

// Turns an Opus error code into an exception that names the failed step.
void Check(int result, const char* what) {
    if (result != OPUS_OK) throw std::runtime_error(std::string(what) + ": " + opus_strerror(result));
}

}  // namespace

VoiceEncoder::VoiceEncoder(int bitrate, float expectedLoss) {
    int error = OPUS_OK;
    m_encoder = opus_encoder_create(kVoiceRate, 1, OPUS_APPLICATION_VOIP, &error);
    Check(error, "The voice encoder could not be made");
    opus_encoder_ctl(m_encoder, OPUS_SET_BITRATE(bitrate));
    // Half the cost of the highest, for speech that sounds nearly the same.
    opus_encoder_ctl(m_encoder, OPUS_SET_COMPLEXITY(kComplexity));
    opus_encoder_ctl(m_encoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(m_encoder, OPUS_SET_INBAND_FEC(1));
    // Opus weighs how much recovery data to add by this percentage, so 0.25 becomes 25; at 0 it
    // has no reason to add it.
    opus_encoder_ctl(m_encoder, OPUS_SET_PACKET_LOSS_PERC(std::clamp(static_cast<int>(expectedLoss * 100), 0, 100)));
}

VoiceEncoder::~VoiceEncoder() { opus_encoder_destroy(m_encoder); }

void VoiceEncoder::Encode(ConstVoiceFrame pcm, std::vector<std::uint8_t>& packet) {
    std::array<float, kVoiceFrameSamples> clipped;
    // Clips into a copy, so 1.4 is coded as 1.0 and the caller's frame stays as it was.
    std::ranges::transform(pcm, clipped.begin(), [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
    // Sized to the limit to give Opus room, then cut to the bytes it wrote.
    packet.resize(kMaxVoicePacket);
    const opus_int32 size = opus_encode_float(m_encoder, clipped.data(), kVoiceFrameSamples, packet.data(),
                                              static_cast<opus_int32>(packet.size()));
    if (size < 0) Check(size, "A voice frame could not be coded");
    packet.resize(static_cast<std::size_t>(size));
}

VoiceDecoder::VoiceDecoder() {
    int error = OPUS_OK;
    m_decoder = opus_decoder_create(kVoiceRate, 1, &error);
    Check(error, "The voice decoder could not be made");
}

VoiceDecoder::~VoiceDecoder() { opus_decoder_destroy(m_decoder); }

// Reads the length from the packet's header without decoding. A malformed packet gives a negative
// code, which matches no frame length.
bool VoiceDecoder::IsOneFrame(std::span<const std::uint8_t> packet) {
    return !packet.empty() && packet.size() <= kMaxVoicePacket &&
           opus_packet_get_nb_samples(packet.data(), static_cast<opus_int32>(packet.size()), kVoiceRate) ==
               kVoiceFrameSamples;
}

// On false, `pcm` is not to be played; the caller must fill it, as by Conceal.
bool VoiceDecoder::Decode(std::span<const std::uint8_t> packet, VoiceFrame pcm) {
    if (!IsOneFrame(packet)) return false;
    return opus_decode_float(m_decoder, packet.data(), static_cast<opus_int32>(packet.size()), pcm.data(),
                             kVoiceFrameSamples, 0) == kVoiceFrameSamples;
}

void VoiceDecoder::Conceal(std::span<const std::uint8_t> next, VoiceFrame pcm) {
    // The 1 asks for the frame before `next`, not `next` itself, which must still be decoded on
    // its own turn.
    if (IsOneFrame(next) && opus_decode_float(m_decoder, next.data(), static_cast<opus_int32>(next.size()), pcm.data(),
                                              kVoiceFrameSamples, 1) == kVoiceFrameSamples) {
        return;
    }
    // A null packet makes Opus continue from the sound so far; silence is the last resort, so
    // `pcm` is filled on every path.
    if (opus_decode_float(m_decoder, nullptr, 0, pcm.data(), kVoiceFrameSamples, 0) != kVoiceFrameSamples) {
        std::ranges::fill(pcm, 0.0f);
    }
}

void VoiceDecoder::Reset() { opus_decoder_ctl(m_decoder, OPUS_RESET_STATE); }

}  // namespace engine::net
