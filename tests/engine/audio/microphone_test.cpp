/*
 * Tests recording through Microphone with a synthetic voice in place of a device, and playing back
 * through SampleStream, the queue from which an AudioSource pulls samples. Both are measured by
 * counting samples against the audio clock, at 48,000 per second. The stream is also tested alone,
 * for its limits and for use from two threads.
 */
#include "engine/audio/capture/microphone.h"

#include <algorithm>
#include <numeric>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture/synthetic_microphone.h"
#include "engine/audio/output/sample_stream.h"
#include "engine/system/log.h"
#include "support/scene_test.h"

namespace engine {
namespace {

class MicrophoneTest : public SceneTest {
public:
    /// In sixteenths of a second: 3,000 samples each.
    void Wait(int sixteenths) { Step(sixteenths, 1.0f / 16); }
};

TEST_F(MicrophoneTest, ASyntheticVoiceIsRecordedAtThePaceOfTheAudioClock) {
    auto& voice = Microphone::Get().Use<SyntheticMicrophone>();
    // Passes before Start, so its 3,000 samples must not turn up in the recording.
    Wait(1);
    ASSERT_TRUE(Microphone::Get().Start());
    // Say returns the time on the audio clock at which the speech begins, which is now, as nothing
    // else is waiting to be said.
    EXPECT_EQ(voice.Say(std::vector<float>(4800, 0.5f)), AudioSystem::Clock());
    Wait(3);
    const double later = voice.Say(std::vector<float>(100, -0.5f));
    EXPECT_EQ(later, AudioSystem::Clock()) << "what was said has been recorded, up to now";

    std::vector<float> recorded;
    Microphone::Get().Read(recorded);
    // Three waits of 3,000 samples: 4,800 of voice, then 4,200 of silence. The second voice is
    // absent because the clock has not moved since it was said.
    ASSERT_EQ(recorded.size(), 9000u);
    EXPECT_EQ(std::ranges::count(recorded, 0.5f), 4800);
    EXPECT_EQ(std::ranges::count(recorded, 0.0f), 4200);

    Microphone::Get().Stop();
    Wait(1);
    // Emptied first, so that anything found below would have been recorded after Stop.
    recorded.clear();
    Microphone::Get().Read(recorded);
    EXPECT_TRUE(recorded.empty());
}

TEST_F(MicrophoneTest, WithoutAMicrophoneItSaysSoOnceAndRecordsNothing) {
    int warnings = 0;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        // Matches the text too, so that an unrelated warning does not spoil the count.
        if (level == LogLevel::Warning && line.find("no microphone") != std::string_view::npos) ++warnings;
    });
    auto& voice = Microphone::Get().Use<SyntheticMicrophone>(false);
    EXPECT_FALSE(Microphone::Get().IsPresent());
    EXPECT_FALSE(Microphone::Get().Start());
    EXPECT_FALSE(Microphone::Get().Start());
    EXPECT_FALSE(Microphone::Get().IsRecording());
    EXPECT_EQ(warnings, 1);

    // A microphone may appear later: the next Start looks again instead of remembering the
    // failure.
    voice.SetPresent(true);
    EXPECT_TRUE(Microphone::Get().Start());
    EXPECT_EQ(warnings, 1);
}

TEST_F(MicrophoneTest, ASourcePlaysAStreamAsItComesAndSilenceWhenItRunsDry) {
    AudioSystem::StartRecording();
    auto stream = std::make_shared<SampleStream>();
    AudioSource& source = Object::Create("Voice").AddComponent<AudioSource>();
    source.SetStream(stream);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(stream->Push(std::vector<float>(4000, 0.25f)), 4000u);
    // These 9,000 samples outlast the 4,000 that were pushed, so the stream runs dry on the way.
    Wait(3);

    const std::vector<float> mixed = AudioSystem::TakeRecording();
    float left = 0;
    // The mix alternates left and right, so steps of two add up one ear. 4,000 samples of 0.25
    // make 1,000 if each is played once at full level, wherever in the recording they fall.
    for (std::size_t i = 0; i < mixed.size(); i += 2) left += mixed[i];
    EXPECT_NEAR(left, 1000, 1e-2);
    EXPECT_EQ(stream->Queued(), 0u);
    EXPECT_GT(stream->Starved(), 0u);
    EXPECT_TRUE(source.IsPlaying()) << "a stream does not end by itself";

    source.SetEnabled(false);
    Wait(2);  // the last frame that it was heard, and its fade
    // Throws away what was mixed until now, so that the sum at the end covers the stopped source
    // alone.
    AudioSystem::TakeRecording();
    stream->Push(std::vector<float>(100, 0.25f));
    Wait(2);
    EXPECT_EQ(stream->Queued(), 100u) << "a stopped source pulls nothing";
    const std::vector<float> after = AudioSystem::TakeRecording();
    EXPECT_EQ(std::accumulate(after.begin(), after.end(), 0.0f), 0.0f);
}

TEST_F(MicrophoneTest, AFullStreamTakesWhatFits) {
    SampleStream stream(4);
    // Push reports how many samples it took, and the caller keeps the rest.
    EXPECT_EQ(stream.Push(std::vector<float>{1, 2, 3, 4, 5}), 4u);
    std::vector<float> out(6);
    stream.Pull(out);
    // Pull fills the whole block, with zeros for what is missing, and counts those as starved.
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(stream.Starved(), 2u);
}

TEST_F(MicrophoneTest, AStreamKeepsItsOrderBetweenTwoThreads) {
    SampleStream stream(256);
    // Whole numbers of this size are exact in a float, so a sample can carry its own place in the
    // order. Counting starts at 1 because 0 marks silence from an empty stream.
    constexpr int kCount = 200000;
    std::thread writer([&] {
        for (int next = 1; next <= kCount;) {
            std::vector<float> block{static_cast<float>(next), static_cast<float>(next + 1)};
            if (next == kCount) block.pop_back();  // A push that took one of the last pair leaves one to go.
            // Goes on by what was accepted, so samples refused by a full stream are sent again.
            next += static_cast<int>(stream.Push(block));
        }
    });
    std::vector<float> heard;
    // 37 does not divide the capacity of 256, so blocks meet the end of the buffer at ever
    // different places.
    std::vector<float> block(37);
    // Waits for the last number, however often the stream is empty in between. Losing that one
    // would keep this loop from ending.
    while (heard.empty() || heard.back() < kCount) {
        stream.Pull(block);
        for (float sample : block) {
            if (sample != 0) heard.push_back(sample);
        }
    }
    writer.join();
    // The count shows lost or doubled samples, and the sorting below shows swapped ones.
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(kCount));
    EXPECT_TRUE(std::ranges::is_sorted(heard));
    EXPECT_EQ(heard.front(), 1.0f);
}

TEST_F(MicrophoneTest, SynthesisedSpeechHasPausesAndStaysInRange) {
    const std::vector<float> speech = SynthesiseSpeech(2, 7);
    EXPECT_EQ(speech.size(), 96000u);
    // The same arguments give the same samples, so tests that use this speech can be repeated.
    EXPECT_EQ(speech, SynthesiseSpeech(2, 7));
    EXPECT_LE(std::ranges::max(speech), 1.0f);
    EXPECT_GE(std::ranges::min(speech), -1.0f);
    const auto silent = std::ranges::count(speech, 0.0f);
    // Exact zeros must make up more than 0.05 s and less than half of the two seconds.
    EXPECT_GT(silent, 2400) << "pauses between words";
    EXPECT_LT(silent, 48000);
}

}  // namespace
}  // namespace engine
