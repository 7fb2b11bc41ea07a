/*
 * Times one encode and one decode per iteration over synthetic speech, with the same encoder and
 * decoder kept for the whole run, and reports the mean packet size.
 */
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/capture/synthetic_microphone.h"
#include "engine/net/voice/voice_codec.h"

// What a peer's voice costs the processor: one 20 ms frame of speech coded and decoded again.

namespace engine::net {
namespace {

void VoiceEncodeDecode(benchmark::State& state) {
    const std::vector<float> speech = SynthesiseSpeech(4, 11);
    // Integer division drops an incomplete last frame, so no frame reaches past the end of the
    // samples.
    const auto frames = speech.size() / kVoiceFrameSamples;
    VoiceEncoder encoder;
    VoiceDecoder decoder;
    std::vector<std::uint8_t> packet;
    std::array<float, kVoiceFrameSamples> decoded;
    std::size_t frame = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        encoder.Encode(ConstVoiceFrame(speech.data() + frame * kVoiceFrameSamples, kVoiceFrameSamples), packet);
        benchmark::DoNotOptimize(decoder.Decode(packet, decoded));
        bytes += packet.size();
        // Wraps after the last whole frame: with 3 frames the index runs 0, 1, 2, 0.
        frame = (frame + 1) % frames;
    }
    state.counters["packetBytes"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
}
BENCHMARK(VoiceEncodeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::net
