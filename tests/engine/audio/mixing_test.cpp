/*
 * Measures what comes out of the mixer. A test plays tones through sources, filters and mixer
 * groups, records the stereo output and compares its level, pitch or timing with a calculated
 * value. Levels are relative to a tone played unchanged, so 1 means full level and 0.5 half the
 * amplitude. The recording runs from the fixture's constructor on, and each TakeRecording empties
 * it.
 */
#include <algorithm>

#include "engine/audio/audio_filters.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/output/voice_mixer.h"
#include "support/scene_test.h"
#include "support/test_tone.h"

namespace engine {
namespace {

/// Of each ear, relative to a test tone played as it is.
struct Levels {
    float left = 0;
    float right = 0;

    // The root of the mean power of both ears, so two ears at 1 give 1.
    float Both() const { return std::sqrt((left * left + right * right) / 2); }
};

class MixingTest : public SceneTest {
public:
    MixingTest() {
        // Music lies below master, so whatever is done to master reaches it too. A snapshot's
        // setting names a group, a volume in decibels and a cut-off in hertz, and "open" changes
        // no group.
        Content::Define("desk", R"({ "assets": {
            "mixer": { "type": "AudioMixer", "m_parameters": { "Master": 0 }, "m_snapshot": "@#open" },
            "master": { "type": "AudioMixerGroup", "m_mixer": "@#mixer", "m_volumeParameter": "Master" },
            "music": { "type": "AudioMixerGroup", "m_mixer": "@#mixer", "m_parent": "@#master" },
            "open": { "type": "AudioMixerSnapshot", "m_mixer": "@#mixer" },
            "hushed": { "type": "AudioMixerSnapshot", "m_mixer": "@#mixer", "m_settings": [["@#music", -80, 22000]] },
            "muffled": { "type": "AudioMixerSnapshot", "m_mixer": "@#mixer", "m_settings": [["@#master", 0, 200]] } } })");
        head.AddComponent<AudioListener>();
        // Starts before any source plays, so that every test can take recordings.
        AudioSystem::StartRecording();
    }

    static AudioSource& PlayTone(double frequency = 750) {
        auto& source = Object::Create("Speaker").AddComponent<AudioSource>();
        source.SetClip(AddTone(1, frequency));
        // The clip lasts one second and holds a whole number of cycles at the frequencies used
        // here, so the loop has no seam.
        source.SetLoop(true);
        source.Play();
        return source;
    }

    /// Lets changes settle first.
    std::vector<float> Record(int frames = 8) {
        Step(6);
        // Drops the six frames in which gains and filters were still moving.
        AudioSystem::TakeRecording();
        Step(frames);
        return AudioSystem::TakeRecording();
    }

    Levels Listen() {
        const std::vector<float> samples = Record();
        std::array<double, 2> energy{};
        // Samples alternate between left and right, so even places belong to the left ear.
        for (std::size_t i = 0; i < samples.size(); ++i) energy[i % 2] += samples[i] * samples[i];
        // A sine of amplitude 0.5 has a mean square of 0.5 * 0.5 / 2 = 0.125, and each ear has
        // half of the samples. The root of the ratio below turns energy back into amplitude.
        const double ofTone = 0.125 * static_cast<double>(samples.size()) / 2;
        return {static_cast<float>(std::sqrt(energy[0] / ofTone)), static_cast<float>(std::sqrt(energy[1] / ofTone))};
    }

    Object& head = Object::Create("Head");
};

TEST_F(MixingTest, ASourceIsLouderOnItsOwnSideOfTheHead) {
    AudioSource& source = PlayTone(3000);
    source.m_spatialBlend = 1;
    source.Owner().SetPosition({1, 0, 0});
    const Levels onTheRight = Listen();
    EXPECT_GT(onTheRight.right, 2 * onTheRight.left);

    // With the head turned round, the same place lies on the left.
    head.SetEuler({0, 180, 0});
    const Levels turned = Listen();
    EXPECT_GT(turned.left, 2 * turned.right);

    // A full spread surrounds the head with the source, which evens out the ears.
    source.m_spread = 360;
    const Levels surrounding = Listen();
    EXPECT_NEAR(surrounding.left / surrounding.right, 1, 0.3f);
}

TEST_F(MixingTest, AFlatSourceIgnoresItsPlaceAndObeysVolumePanAndMute) {
    AudioSource& source = PlayTone();
    source.Owner().SetPosition({50, 0, 0});
    source.SetVolume(0.5f);
    source.m_stereoPan = -0.5f;
    const Levels levels = Listen();
    // A pan to the left keeps the left ear at the volume of 0.5 and takes half from the right.
    EXPECT_NEAR(levels.left, 0.5f, 0.01f);
    EXPECT_NEAR(levels.right, 0.25f, 0.01f);
    source.SetMute(true);
    EXPECT_EQ(Listen().Both(), 0);
}

TEST_F(MixingTest, EachRolloffFadesWithDistance) {
    AudioSource& source = PlayTone();
    source.m_spatialBlend = 1;
    source.m_minDistance = 2;
    source.m_maxDistance = 22;
    // Keeps the jumps between distances from counting as speed and shifting the pitch.
    source.m_dopplerLevel = 0;
    source.m_customRolloff = Curve::Linear(0, 0, 1, 1);
    source.Owner().SetPosition({0, 0, 1});
    // Taken within the minimum distance, where nothing has faded yet. Dividing by it leaves the
    // rolloff alone, without the effect of the head.
    const float full = Listen().Both();
    EXPECT_NEAR(full, 1, 0.25f) << "about as loud as a flat source";

    using enum AudioRolloffMode;
    // Logarithmic is minimum over distance, 2 / 8 = 0.25, but silent at the maximum. Linear falls
    // between the two distances: (22 - 7) / 20 = 0.75. The custom curve is read at distance over
    // maximum, 11 / 22 = 0.5.
    for (const auto& [mode, distance, gain] : {std::tuple{Logarithmic, 8.0f, 0.25f},
                                               {Logarithmic, 22.0f, 0.0f},
                                               {Linear, 7.0f, 0.75f},
                                               {Linear, 30.0f, 0.0f},
                                               {Custom, 11.0f, 0.5f}}) {
        source.m_rolloffMode = mode;
        source.Owner().SetPosition({0, 0, distance});
        EXPECT_NEAR(Listen().Both() / full, gain, 0.01f) << distance;
    }
}

TEST_F(MixingTest, APositionalToneRunsUnbrokenAndRisesAsItApproaches) {
    AudioSource& source = PlayTone();
    source.m_spatialBlend = 1;
    // The source stays nearer than this, so the level is constant and just the pitch can change.
    source.m_minDistance = 100;
    const auto frequencyAt = [&](float speed) {
        source.Owner().SetPosition({0, 0, 80});
        for (int frame = 0; frame < 100; ++frame) {
            // Drops the first 28 frames. The other 72 last one second, so the number of rises
            // below is the frequency in hertz.
            if (frame == 28) AudioSystem::TakeRecording();
            source.Owner().Translate({0, 0, -speed * kFrameTime});
            Step();
        }
        const std::vector<float> samples = AudioSystem::TakeRecording();
        int rises = 0;
        float steepest = 0;
        for (std::size_t i = 2; i < samples.size(); i += 2) {
            // Counts the upward zero crossings of the left ear, one for each cycle.
            rises += samples[i - 2] < 0 && samples[i] >= 0;
            steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
        }
        // At 48,000 samples per second, a sine of 833 Hz changes by at most 2 * pi * 833 / 48000 =
        // 0.109 of its peak per sample. A larger step is a break in the wave.
        EXPECT_LT(steepest, 0.12f * std::ranges::max(samples)) << "a click";
        return rises;
    };
    EXPECT_NEAR(frequencyAt(0), 750, 1);
    // 34.3 m/s is a tenth of the speed of sound, so an approaching tone rises by 1 / (1 - 0.1).
    EXPECT_NEAR(frequencyAt(34.3f), 750 / 0.9, 2);
}

TEST_F(MixingTest, FiltersCutAtTheirFrequencies) {
    AudioSource& source = PlayTone(1000);
    auto& lowPass = source.Owner().AddComponent<AudioLowPassFilter>();
    // At the cut-off the gain is 0.707, or -3 dB, and a factor of ten beyond it 0.01, so the
    // filter falls by 40 dB per decade.
    for (const auto& [cutOff, gain] : {std::pair{8000.0f, 1.0f}, {1000.0f, 0.707f}, {100.0f, 0.01f}}) {
        lowPass.m_cutOffFrequency = cutOff;
        EXPECT_NEAR(Listen().Both(), gain, 0.01f);
    }
    // Otherwise the last cut-off of 100 Hz would weaken the tone for the high-pass as well.
    lowPass.SetEnabled(false);
    auto& highPass = source.Owner().AddComponent<AudioHighPassFilter>();
    // A cut-off below zero has to let everything through rather than upset the filter.
    for (const auto& [cutOff, gain] : {std::pair{-50.0f, 1.0f}, {1000.0f, 0.707f}, {10000.0f, 0.01f}}) {
        highPass.m_cutOffFrequency = cutOff;
        EXPECT_NEAR(Listen().Both(), gain, 0.01f);
    }
}

TEST_F(MixingTest, ADelayIsExactToTheSample) {
    // The extra frame is used up by the Step below, whose recording is dropped, so exactly 0.1 s
    // is left at the start of the samples.
    PlayTone().PlayDelayed(0.1f + kFrameTime);
    Step();
    AudioSystem::TakeRecording();
    Step(20);
    const std::vector<float> samples = AudioSystem::TakeRecording();
    const auto first = std::ranges::find_if(samples, [](float sample) { return sample != 0; });
    // Halved because each moment has a sample for both ears.
    EXPECT_NEAR(static_cast<double>(first - samples.begin()) / 2, 0.1 * kOutputRate, 1);
}

TEST_F(MixingTest, AParameterScalesTheGroupsBelowItAndIsSilentAtTheBottom) {
    PlayTone().m_output = Content::Load<AudioMixerGroup>("desk#music");
    AudioMixer& mixer = *Content::Load<AudioMixer>("desk#mixer");
    // A name that the mixer does not have is refused.
    EXPECT_FALSE(mixer.SetFloat("Mister", -6));
    mixer.SetFloat("Master", -20);
    // -20 dB is a tenth of the amplitude. It is set on master and heard through music.
    EXPECT_NEAR(Listen().Both(), 0.1f, 0.002f);
    mixer.SetFloat("Master", -80);
    // By the formula -80 dB would still leave 0.0001, but the bottom of the scale has to be exact
    // silence.
    EXPECT_THAT(Record(), testing::Each(0.0f));
}

TEST_F(MixingTest, ASnapshotIsReachedOverItsTimeFromWhereverTheMixIs) {
    const Ref<AudioMixerGroup> music = Content::Load<AudioMixerGroup>("desk#music");
    PlayTone(2000).m_output = music;
    Content::Load<AudioMixerSnapshot>("desk#hushed")->TransitionTo(2);
    Step(72);
    // Half of the two seconds has passed. The fade is even in gain, not in decibels, where the
    // middle of 0 and -80 would give 0.01.
    EXPECT_NEAR(music->Effect().gain, 0.5f, 1e-3f);

    Content::Load<AudioMixerSnapshot>("desk#muffled")->TransitionTo(1);
    Step(36);
    // The new transition sets out from 0.5, not from either snapshot. "muffled" does not mention
    // music, which therefore returns to 1 and is halfway there.
    EXPECT_NEAR(music->Effect().gain, 0.75f, 1e-3f);
    Step(36);
    // Music is back at full gain, but master cuts at 200 Hz, and the tone lies ten times above
    // that.
    EXPECT_NEAR(Listen().Both(), 0.01f, 0.002f);

    Content::Load<AudioMixerSnapshot>("desk#open")->TransitionTo(0);
    EXPECT_NEAR(Listen().Both(), 1, 0.01f);
}

TEST_F(MixingTest, WithTooManyVoicesTheImportantOneIsHeardAndNothingClips) {
    // Fills all the audible voices on the left, so that any sound on the right must come from the
    // extra one.
    for (std::size_t i = 0; i < VoiceMixer::kMaxAudibleVoices; ++i) PlayTone().m_stereoPan = -1;
    AudioSource& extra = PlayTone();
    extra.m_stereoPan = 1;
    // A larger number means less important, so this voice is the one left out, and 0 brings it in.
    extra.m_priority = 200;
    EXPECT_EQ(Listen().right, 0);
    extra.m_priority = 0;
    EXPECT_GT(Listen().right, 0);
    // So many full tones add up to far more than 1, yet the output must stay between -1 and 1.
    EXPECT_THAT(Record(), testing::Each(testing::FloatNear(0, 1)));
}

TEST_F(MixingTest, SurvivesTheLossOfTheListenerAndOfAPlayingSource) {
    AudioSource& source = PlayTone();
    source.m_spatialBlend = 1;
    DestroyImmediate(head);
    // Without a listener a positional source must still be heard.
    EXPECT_GT(Listen().Both(), 0.1f);
    DestroyImmediate(source.Owner());
    // The looping tone has to stop with its object instead of playing on from a source that is
    // gone.
    EXPECT_NEAR(Listen().Both(), 0, 1e-6f);
}

}  // namespace
}  // namespace engine
