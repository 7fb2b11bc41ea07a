/*
 * Tests how several holders share the master volume and the mixer snapshot. Each request is tied
 * to the address of a holder: sound stays off while one holder still mutes it, and the latest
 * snapshot wins unless an override stands. Tests step frames, 72 to the second, and compare gains
 * partway through a fade.
 */
#include "audio/audio_test.h"
#include "audio/mixer/audio_mixer_manager.h"

namespace orvex {
namespace {

class MixerManagerTest : public AudioTest {
public:
    static Ref<AudioMixerSnapshot> Snapshot(const std::string& name) {
        return Content::Load<AudioMixerSnapshot>("audio/mixer#" + name);
    }
    static float HubMusicGain() { return Content::Load<AudioMixerGroup>("audio/mixer#hub_music")->Effect().gain; }
    float Master() const { return *mixer.GetFloat("MasterVolume"); }

    AudioMixerManager& manager = *AudioMixerManager::Instance();
    AudioMixer& mixer = *Content::Load<AudioMixer>("audio/mixer#mixer");
    // The entities do nothing themselves; their addresses tell the holders apart.
    Entity first;
    Entity second;
};

TEST_F(MixerManagerTest, SoundReturnsInRealTimeWhenTheLastHolderLetsGo) {
    // Scaled time stands still from here, so only a fade on the real clock can progress.
    Time::SetScale(0);
    manager.SetSoundEnabled(&first, false);
    manager.FadeAudio(&second, false, 5);
    // The second holder still mutes the sound, so this release changes nothing.
    manager.FadeAudio(&first, true, 0);
    Step(10);
    EXPECT_EQ(Master(), -80);

    manager.FadeAudio(&second, true, 1);
    Step(36);
    // Half of a one-second fade is half the gain, about -6 dB, so the fade is linear in gain and
    // not in decibels.
    EXPECT_NEAR(Master(), -6, 0.3f);
    Step(40);
    EXPECT_NEAR(Master(), 0, 1e-4f);
}

TEST_F(MixerManagerTest, AnInterruptedFadeStartsFromTheFarEnd) {
    manager.FadeAudio(&first, false, 0.5f);
    Step(14);
    // Only 14 of the fade-out's 36 steps have run, yet the fade-in begins at -80 and not at the
    // level reached.
    manager.FadeAudio(&first, true, 0.1f);
    EXPECT_NEAR(Master(), -80, 1e-3f);
    Step(72);
    EXPECT_NEAR(Master(), 0, 1e-4f);
}

TEST_F(MixerManagerTest, TheLatestHoldersSnapshotAppliesOverThePushOrReleaseTime) {
    AudioMixerManager::SetMixerSnapshot(Snapshot("indoors"), &first, 0);
    AudioMixerManager::SetMixerSnapshot(Snapshot("playing"), &second, 2);
    Step(72);
    EXPECT_NEAR(HubMusicGain(), 0.5f, 0.01f);
    AudioMixerManager::ReleaseSnapshot(&second, 0.5f);
    Step(18);
    // The push had taken the gain halfway from 1 to 0. The release starts from that 0.5 and is
    // halfway back to 1 after a quarter of a second.
    EXPECT_NEAR(HubMusicGain(), 0.75f, 0.01f);
    // The mixer already names the target while the gain is still moving.
    EXPECT_EQ(mixer.Snapshot(), Snapshot("indoors"));

    AudioMixerManager::SetMixerSnapshot(Snapshot("playing"), &second, 0);
    AudioMixerManager::SetMixerSnapshot(Snapshot("freeze"), &first, 0);
    EXPECT_EQ(mixer.Snapshot(), Snapshot("freeze")) << "pushing again goes to the top";
    AudioMixerManager::ReleaseSnapshot(&second);
    AudioMixerManager::ReleaseSnapshot(&first);
    EXPECT_EQ(mixer.Snapshot(), Snapshot("in_game"));
}

TEST_F(MixerManagerTest, AnOverrideStandsUntilItIsReleased) {
    AudioMixerManager::SetMixerSnapshot_title(&first, 0, true);
    // The later push is kept beneath the override and appears once that is released.
    AudioMixerManager::SetMixerSnapshot(Snapshot("indoors"), &second, 0);
    EXPECT_EQ(mixer.Snapshot(), Snapshot("title"));
    AudioMixerManager::ReleaseSnapshot(&first);
    EXPECT_EQ(mixer.Snapshot(), Snapshot("indoors"));
}

TEST_F(MixerManagerTest, RefusesTheDefaultSnapshotAndASecondManager) {
    const ExpectedErrors errors{"Can't assign default, Use ReleaseSnapshot instead",
                                "an AudioMixerManager already exist "};
    AudioMixerManager::SetMixerSnapshot(Snapshot("indoors"), &first, 0);
    // The default is what remains when nobody holds a snapshot, so it can't be pushed; the holder
    // keeps "indoors".
    AudioMixerManager::SetMixerSnapshot(Snapshot("in_game"), &first, 0);
    EXPECT_EQ(mixer.Snapshot(), Snapshot("indoors"));
    Spawn(R"({ "from": "@templates/audio/audio" })");
    EXPECT_EQ(AudioMixerManager::Instance(), &manager);
}

}  // namespace
}  // namespace orvex
