#include "engine/net/voice/voice_codec.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/net/voice/jitter_buffer.h"

namespace engine::net {
namespace {

using Frame = std::array<float, kVoiceFrameSamples>;
using Packet = std::vector<std::uint8_t>;
using Outcome = JitterBuffer::Outcome;

/// The frames of a steady tone.
std::vector<Frame> Tone(int frames, float frequency = 300, float level = 0.3f) {
    std::vector<Frame> tone(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames * kVoiceFrameSamples; ++i) {
        tone[i / kVoiceFrameSamples][i % kVoiceFrameSamples] =
            level * std::sin(2 * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / kVoiceRate);
    }
    return tone;
}

float Rms(const Frame& frame) {
    float sum = 0;
    for (float sample : frame) sum += sample * sample;
    return std::sqrt(sum / kVoiceFrameSamples);
}

TEST(VoiceCodec, SpeechComesBackAtItsLevelFromAFewDozenBytes) {
    VoiceEncoder encoder;
    VoiceDecoder decoder;
    Packet packet;
    Frame decoded;
    for (const Frame& frame : Tone(20)) {
        encoder.Encode(frame, packet);
        EXPECT_GT(packet.size(), 10u);
        EXPECT_LT(packet.size(), 120u);
        ASSERT_TRUE(decoder.Decode(packet, decoded));
    }
    EXPECT_NEAR(Rms(decoded), 0.3f / std::numbers::sqrt2_v<float>, 0.05f);
}

TEST(VoiceCodec, ALostFrameIsRebuiltFromTheNextOrCarriedOn) {
    VoiceEncoder encoder;
    VoiceDecoder decoder;
    std::vector<Packet> packets;
    for (const Frame& frame : Tone(12)) encoder.Encode(frame, packets.emplace_back());
    Frame decoded;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(decoder.Decode(packets[i], decoded));

    decoder.Conceal(packets[11], decoded);  // the tenth is lost, and the eleventh has come
    EXPECT_NEAR(Rms(decoded), 0.21f, 0.07f);
    decoder.Conceal({}, decoded);  // nothing after it either
    EXPECT_GT(Rms(decoded), 0.02f);
}

TEST(VoiceCodec, BytesThatAreNotOneFrameOfVoiceAreRefused) {
    VoiceDecoder decoder;
    Frame decoded;
    const std::vector<Packet> refused = {
        {},
        {0x80, 1, 2, 3},                    // 2.5 ms
        {0x0d, 1, 2, 3},                    // two frames of 20 ms
        Packet(kMaxVoicePacket + 1, 0x08),  // too long
        {0x0b, 0xff},                       // a count of frames that the packet cannot hold
    };
    for (const Packet& packet : refused) EXPECT_FALSE(decoder.Decode(packet, decoded)) << packet.size();
}

/// What the buffer gives for each turn: the sequence of a frame, -1 for a lost one, 0 for nothing.
std::vector<int> Turns(JitterBuffer& buffer, int count) {
    std::vector<int> turns;
    Packet packet;
    for (int i = 0; i < count; ++i) {
        const Outcome outcome = buffer.Pop(packet);
        turns.push_back(outcome == Outcome::Frame ? packet.front() : outcome == Outcome::Lost ? -1 : 0);
    }
    return turns;
}

void Push(JitterBuffer& buffer, std::initializer_list<std::uint32_t> sequences) {
    for (std::uint32_t sequence : sequences) buffer.Push(sequence, Packet{static_cast<std::uint8_t>(sequence)});
}

TEST(JitterBuffer, WaitsForItsDepthThenPlaysInOrder) {
    JitterBuffer buffer(2);
    Push(buffer, {3});
    EXPECT_EQ(Turns(buffer, 1), std::vector<int>{0});
    Push(buffer, {1});
    EXPECT_EQ(Turns(buffer, 1), std::vector<int>{1});
    EXPECT_TRUE(buffer.Push(2, Packet{2}));
    EXPECT_FALSE(buffer.Push(3, Packet{3})) << "a copy";
    EXPECT_EQ(Turns(buffer, 2), (std::vector<int>{2, 3}));
    EXPECT_FALSE(buffer.Push(1, Packet{1})) << "after its turn";
    EXPECT_EQ(buffer.Statistics().duplicates, 1u);
    EXPECT_EQ(buffer.Statistics().late, 1u);
    EXPECT_EQ(buffer.Statistics().played, 3u);
}

TEST(JitterBuffer, ConcealsAGapThenGoesQuietAfterSpeechEnds) {
    JitterBuffer buffer(2, 3);
    Push(buffer, {1, 2, 4, 5});
    Packet packet;
    EXPECT_EQ(Turns(buffer, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(buffer.Pop(packet), Outcome::Lost);
    EXPECT_EQ(packet, Packet{4}) << "the frame after a lost one comes with it, for the repair";
    EXPECT_EQ(Turns(buffer, 7), (std::vector<int>{4, 5, -1, -1, -1, 0, 0}));
    EXPECT_FALSE(buffer.IsPlaying());
    EXPECT_EQ(buffer.Statistics().concealed, 4u);

    Push(buffer, {40});
    EXPECT_EQ(Turns(buffer, 1), std::vector<int>{0}) << "a new stretch of speech fills up first";
    Push(buffer, {41});
    EXPECT_EQ(Turns(buffer, 2), (std::vector<int>{40, 41}));
}

TEST(JitterBuffer, KeepsItsDelayDownAndStartsOverForAFarSequence) {
    JitterBuffer buffer(2);
    Push(buffer, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(Turns(buffer, 1), std::vector<int>{6});
    EXPECT_EQ(buffer.Statistics().skipped, 5u);
    EXPECT_EQ(buffer.Buffered(), 4);

    Push(buffer, {200, 201});
    EXPECT_EQ(Turns(buffer, 2), (std::vector<int>{200, 201})) << "the speaker started over";
    // A long gap that concealment cannot bridge is jumped, and what lies before it is too late to keep.
    Push(buffer, {202, 230, 231});
    EXPECT_EQ(Turns(buffer, 2), (std::vector<int>{230, 231}));
    EXPECT_EQ(buffer.Statistics().skipped, 6u);

    // Half the numbers away is as far as a sequence can be: it starts over too, rather than stalling what follows.
    JitterBuffer stalled(2);
    Push(stalled, {5, 5 + 0x80000000u, 6, 7});
    EXPECT_EQ(Turns(stalled, 2), (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace engine::net
