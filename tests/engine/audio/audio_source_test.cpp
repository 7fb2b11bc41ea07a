/*
 * Checks when an AudioSource plays, pauses and ends, with the audio clock as the measure of time.
 * Most tests step frames without a sound device, and three set SDL_AUDIODRIVER to choose what the
 * speakers open on. The last one tests DeviceClock alone, which keeps such a clock close to the
 * time that a sound card reports.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/audio/output/device_clock.h"
#include "engine/system/log.h"
#include "support/scene_test.h"
#include "support/test_tone.h"

namespace engine {
namespace {

class AudioSourceTest : public SceneTest {
public:
    // The source is a member with an initialiser, so it exists before this body runs. The clip
    // lasts two seconds, on which the times in the tests rest.
    AudioSourceTest() { source.SetClip(AddTone(2)); }

    /// In sixteenths of a second, which add up exactly.
    void Wait(float seconds) { Step(RoundToInt(seconds * 16), 1.0f / 16); }

    AudioSource& source = Object::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, EndsOnTheAudioClockWhateverTheTimeScale) {
    Time::SetScale(0);
    source.Play();
    Wait(1);
    source.SetPitch(2);
    Wait(0.25f);
    // One second at normal pitch and a quarter at double pitch make 1.5 s of the clip, while the
    // clock has moved 1.25 s.
    EXPECT_EQ(source.PlaybackTime(), 1.5f);
    Wait(0.25f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0);
    EXPECT_EQ(AudioSystem::Clock(), 1.5);

    source.SetLoop(true);
    EXPECT_FALSE(source.IsPlaying()) << "looping does not revive what has ended";
}

TEST_F(AudioSourceTest, ALoopWrapsAndPlaysOutItsTurnWhenItIsLetGo) {
    source.SetLoop(true);
    source.Play();
    Wait(5);
    source.SetLoop(false);
    // Five seconds are two and a half turns of the 2 s clip. Letting go of the loop keeps this
    // place, and the second that is left plays out.
    EXPECT_EQ(source.PlaybackTime(), 1);
    Wait(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ADelayCountsAsPlayingAndAPauseHoldsIt) {
    source.PlayDelayed(1);
    EXPECT_TRUE(source.IsPlaying());
    Wait(0.5f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Wait(3);
    source.Resume();
    Wait(1);
    // Half of the delay was left at the pause, so this second is 0.5 s of waiting and 0.5 s of
    // sound.
    EXPECT_EQ(source.PlaybackTime(), 0.5f);

    source.Pause();
    source.Play();
    EXPECT_EQ(source.PlaybackTime(), 0.5f) << "a paused source goes on";
    source.Play();
    EXPECT_EQ(source.PlaybackTime(), 0) << "a playing one starts over";
    source.Stop();
    source.Resume();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StartsFromAPositionSetWhileStopped) {
    // The clip has 24,000 samples per second, so this is 0.5 s. The place does not move while the
    // source is stopped, and a quarter second of play adds 6,000.
    source.SetPlaybackSample(12000);
    Wait(1);
    EXPECT_EQ(source.PlaybackTime(), 0.5f);
    source.Play();
    Wait(0.25f);
    EXPECT_EQ(source.PlaybackSample(), 18000);
}

TEST_F(AudioSourceTest, StopsWithItsObjectAndCanStartWithIt) {
    source.Play();
    source.Owner().SetActive(false);
    // Play on an inactive object does nothing, and it is not remembered for later either:
    // m_playOnEnable starts the source below.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.m_playOnEnable = true;
    source.Owner().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheSpectrumPeaksAtTheTonesBinInEveryWindow) {
    using enum FFTWindow;
    // 128 bins of 187.5 Hz reach up to 24,000 Hz, half the output rate. The tone falls exactly on
    // bin 8, so its peak is not shared between two bins.
    std::array<float, 128> bins{};
    source.Play();
    source.SetPitch(2);
    Wait(0.5f);
    // The tone is now at 1500 Hz, and a bin is 187.5 Hz wide. Each window scales the peak by its mean.
    for (const auto& [window, mean] : {std::pair{Rectangular, 1.0f},
                                       {Triangle, 0.5f},
                                       {Hamming, 0.54f},
                                       {Hanning, 0.5f},
                                       {Blackman, 0.42f},
                                       {BlackmanHarris, 0.359f}}) {
        source.GetSpectrumData(bins, 1, window);
        EXPECT_EQ(std::ranges::max_element(bins) - bins.begin(), 8);
        // The 0.5 is the amplitude of the test tone.
        EXPECT_NEAR(bins[8], 0.5f * mean, 0.005f);
    }
    source.Pause();
    source.GetSpectrumData(bins, 0, Hamming);
    EXPECT_THAT(bins, testing::Each(0.0f));
}

TEST_F(AudioSourceTest, WithoutASoundDeviceItSaysSoOnceAndRunsOn) {
    int warnings = 0;
    // Counts while it is in scope, so it has to be there before the first attempt to open the
    // speakers.
    const LogListener counter([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    // No driver has this name, so opening fails on any machine. The variable is removed again
    // right after, since it belongs to the whole process and would reach later tests.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    EXPECT_FALSE(AudioSystem::OpenSpeakers());
    EXPECT_FALSE(AudioSystem::OpenSpeakers());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(warnings, 1);

    source.Play();
    // The clock runs on frame time without a device, so the clip still ends after its two seconds.
    Wait(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LookingForASoundCardPrintsNothingOfItsOwn) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    // The result is ignored, because it depends on whether the machine has a sound card. Just the
    // output on stderr matters here.
    AudioSystem::OpenSpeakers();
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ALSA lib")));
}

TEST_F(AudioSourceTest, PlaysThroughASoundDeviceWithAClockThatOnlyAdvances) {
    // SDL's dummy driver accepts sound without any hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(AudioSystem::OpenSpeakers());
    unsetenv("SDL_AUDIODRIVER");
    source.m_spatialBlend = 1;
    source.Play();
    // 300 frames at 72 per second are over four seconds, ample for a clip of two. The clock must
    // move in each frame, even when the device reports the same time twice.
    for (int frame = 0; frame < 300; ++frame) {
        const double before = AudioSystem::Clock();
        Step();
        ASSERT_GT(AudioSystem::Clock(), before);
    }
    EXPECT_FALSE(source.IsPlaying());
}

TEST(DeviceClock, FollowsACardThatDriftsAndHitchesAndOutlivesOneThatStalls) {
    constexpr double kFrame = 1.0 / 72;
    constexpr double kBlock = 512.0 / 48000;
    DeviceClock follower;
    double clock = 0;
    double card = 0;
    const auto run = [&](int frames, double cardSpeed) {
        for (int frame = 0; frame < frames; ++frame) {
            // The card's true time. The follower sees it rounded down to whole blocks of about
            // 10.7 ms, so the reading moves in jumps even when the card runs evenly.
            card += kFrame * cardSpeed;
            clock += kFrame;
            clock += follower.Correction(clock, std::floor(card / kBlock) * kBlock, kFrame);
        }
    };
    // A card that is 1% fast would be a whole second ahead after 100 s if it were not followed.
    run(72 * 100, 1.01);
    EXPECT_NEAR(clock, card, 0.02);
    // One frame in which the card leaps by a full second, which has to be made up at once.
    run(1, 72);
    EXPECT_NEAR(clock, card, 0.02);
    run(72 * 10, 0);
    // The card stands still for 10 s. Following it would freeze the clock, so the clock must leave
    // it behind.
    EXPECT_GT(clock, card + 5);
}

}  // namespace
}  // namespace engine
