/*
 * Feeds the audio visuals either with a generated tone through the music player or with a level
 * written straight into the shared spectrum value. The tone tests cover the analysis itself, and
 * the level tests cover the components that turn a level into scale or colour. Timing is counted
 * in frames, so the expected values depend on the frame rate of the test scene.
 */
#include "audio/audio_test.h"
#include "audio/music/music_player.h"
#include "audio/visuals/amplitude_band.h"
#include "audio/visuals/audio_spectrum.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/graphics/image.h"

namespace orvex {
namespace {

class VisualsTest : public AudioTest {
public:
    // Replaces the playlist with a cue whose clip is a pure tone, and returns the source so that a
    // test can mute it without stopping it.
    static AudioSource& PlayTone(double frequency) {
        auto& cue = AddClip<MusicCue>(1, true);
        cue.m_audioClip = AddTone(1, frequency);
        MusicPlayer::Instance()->Play(cue, 0, 0, false, MusicPlayer::PlayBehaviour::ReplacePlaylist);
        return *MusicPlayer::Instance()->CurrentMusicSource();
    }

    // Writes the static value directly. The tests that use this spawn no AudioSpectrum, which
    // would measure a value of its own.
    void StepAtLevel(float level, int frames) {
        *AudioSpectrum::spectrumValue = level;
        Step(frames);
    }
};

TEST_F(VisualsTest, TheSpectrumValueHearsTheBassOnly) {
    Spawn(R"({ "AudioSpectrum": {} })");
    PlayTone(3000);
    Step(5);
    EXPECT_LT(*AudioSpectrum::spectrumValue, 0.1f);
    PlayTone(20);
    Step(5);
    EXPECT_GT(*AudioSpectrum::spectrumValue, 10);
}

TEST_F(VisualsTest, ACrossingEitherWayIsABeatButNotTooSoonAfterTheLast) {
    // With no time to reach the beat and a snap back to rest, the scale shows each beat for a moment.
    const Object& drum = Spawn(
        R"({ "AudioSyncScale": { "bias": 1, "timeStep": 0.2, "restSmoothTime": 1000, "m_beatScale": 2, "m_restScale": 1 } })");
    // The waiting frames run at the level left by the previous call, so a crossing happens only in
    // the last frame. The order of the calls below therefore matters.
    const auto beatsAt = [&](float level, int framesBefore) {
        Step(framesBefore);
        StepAtLevel(level, 1);
        return drum.LocalScale() == Vec3(2);
    };
    EXPECT_TRUE(beatsAt(2, 20));
    // Falling from 2 to 0.5 crosses the bias of 1, but seven frames are too few for the 0.2 second
    // timeStep. Later, going from 2 to 3 is no beat because both levels lie above the bias.
    EXPECT_FALSE(beatsAt(0.5f, 7));
    EXPECT_TRUE(beatsAt(2, 20));
    EXPECT_FALSE(beatsAt(3, 20));
    EXPECT_TRUE(beatsAt(0.5f, 20));
}

TEST_F(VisualsTest, AnImageMovesToWhiteAndEasesBack) {
    const auto& image = Spawn<Image>(R"({ "Image": {},
        "AudioSyncColor": { "bias": 1, "timeToBeat": 0.5, "restSmoothTime": 10, "restColor": [0, 0, 0, 1] } })");
    StepAtLevel(0, 144);
    // The 19 frames here and the 18 after them together span the 0.5 seconds of timeToBeat, so
    // green is half way after the first part and full after the second.
    StepAtLevel(2, 19);
    EXPECT_NEAR(image.GetColor().g, 0.5f, 0.03f);
    Step(18);
    EXPECT_NEAR(image.GetColor().g, 1, 0.03f);
    Step(72);
    EXPECT_NEAR(image.GetColor().g, 0, 0.01f);
}

TEST_F(VisualsTest, BandsAreZeroInSilenceAndThenRelativeToTheLoudestMoment) {
    const auto& bands =
        Spawn<AudioData_AmplitudeBand>(R"({ "AudioData_AmplitudeBand": { "channel": "Left", "m_audioProfile": 0 },
        "ParticleSystem": {}, "VisualEffect": { "m_parameters": [{ "name": "Glow", "field": "simulationSpeed" }] },
        "VFXConductor": { "m_audioData": ".", "m_varName": "Glow", "m_multiplier": 3 } })");
    AudioSource& source = PlayTone(750);
    // The muted source keeps running, so the bands are fed silence. With no loudest moment to
    // divide by yet, the amplitudes must come out as 0.
    source.SetVolume(0);
    Step(5);
    EXPECT_EQ(bands.Amplitude, 0);
    EXPECT_EQ(bands.AmplitudeBuffer, 0);

    // The tone is on bin 16, in the band that ends after bin 29.
    source.SetVolume(1);
    Step();
    // 17 and 30 are one more than bins 16 and 29, because the bins are counted from one. The band
    // comes to about 2.83.
    const float loud = 0.5f * 17 / 30 * 10;
    EXPECT_NEAR((*bands.m_freqBand)[3], loud, 0.01f);
    EXPECT_GT(bands.Amplitude, 0.5f);
    const FieldAddress speed = FindFieldByPath(*bands.GetComponent<ParticleSystem>(), "simulationSpeed");
    // The conductor reaches the particle system through the parameter "Glow", which the
    // VisualEffect maps to the field simulationSpeed.
    EXPECT_FLOAT_EQ(*static_cast<float*>(speed.address), 3 * bands.Amplitude);

    source.SetVolume(0);
    Step(3);
    EXPECT_EQ(bands.Amplitude, 0);
    // The buffer sinks by a step that grows by a factor of 1.2 each frame. Three frames take
    // 0.0182 off a peak of 2.83, which leaves about 0.9936, while the unbuffered amplitude is
    // already 0.
    EXPECT_NEAR((*bands.m_audioBandBuffer)[3], 1 - (0.005f + 0.006f + 0.0072f) / loud, 1e-4f);
}

}  // namespace
}  // namespace orvex
