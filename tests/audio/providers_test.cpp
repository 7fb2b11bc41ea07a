/*
 * Tests the two providers of audio sources: the manager's pool and the single source that is
 * reused for each sound. Sounds are started through either one, then the manager is paused, muted,
 * replaced or filled up, and handles and sources are checked for what should follow. The last test
 * fades a source that belongs to neither.
 */
#include "audio/audio_test.h"
#include "audio/providers/single_audio_source.h"

namespace orvex {
namespace {

using testing::ElementsAre;

class ProvidersTest : public AudioTest {
public:
    SingleAudioSource& SpawnSingle() {
        return Spawn<SingleAudioSource>(
            R"({ "AudioSource": { "m_maxDistance": 7 }, "SingleAudioSource": { "m_keepRolloffProperties": true } })");
    }

    AudioManager& manager = *AudioManager::Instance();
};

TEST_F(ProvidersTest, AFullPoolSkipsTheSoundAndAReusedSourceLeavesItsOldOwner) {
    const SoundHandle brief = Play(AddClip(0.5f));
    SoundClip& clip = AddClip(2);
    // Together with the brief sound, these 31 fill the pool of 32.
    for (int i = 1; i < 32; ++i) ASSERT_TRUE(Play(clip));
    EXPECT_FALSE(Play(clip));
    EXPECT_THAT(warnings, ElementsAre("Could not get an audio source from provider"));

    StepSeconds(1);
    const SoundHandle heir = Play(clip);
    EXPECT_FALSE(brief->IsPlaying());
    // The brief sound's source now belongs to the heir, so stopping through the old handle must
    // not silence it.
    brief->StopPlayback();
    EXPECT_TRUE(heir->IsPlaying());
}

TEST_F(ProvidersTest, APauseHoldsPooledAndSingleSourcesAndResumesOnlyThose) {
    SoundClip& clip = AddClip(1);
    const SoundHandle pooled = Play(clip);
    const SoundHandle single = clip.Play(SpawnSingle(), {});
    manager.PauseAudio(true);
    const SoundHandle during = Play(clip);
    EXPECT_FALSE(pooled->IsPlaying() || single->IsPlaying());

    // Twice the clip's length, so the sounds survive only if the pause holds their position.
    StepSeconds(2);
    manager.PauseAudio(false);
    EXPECT_TRUE(pooled->IsPlaying() && single->IsPlaying());
    // A sound requested during the pause is not started later by the resume.
    EXPECT_FALSE(during->IsPlaying());
}

TEST_F(ProvidersTest, DisablingAudioMutesThePoolAndSingleSourcesFirstUsedAfterwards) {
    const Ref<AudioSource> early = SpawnSingle().Source().m_source;
    manager.SetAudioEnabled(false);
    EXPECT_TRUE(manager.GetAudioSource()->m_source->IsMuted());
    // A single source picks up the mute when first used, which is why the early one, fetched
    // before the change, stays audible.
    EXPECT_TRUE(SpawnSingle().Source().m_source->IsMuted());
    EXPECT_FALSE(early->IsMuted());
}

TEST_F(ProvidersTest, ASingleSourceKeepsWhatWasSetOnIt) {
    SingleAudioSource& single = SpawnSingle();
    SoundCue& cue = AddCue({AddClip(1)});
    cue.m_soundProperties.m_pitch = {2, 2};
    single.SetVolume(0.3f);
    cue.Play(single, {});
    // The cue still applies its pitch, but the volume set by the caller and the rolloff distance
    // from the spawn data stay.
    EXPECT_EQ(single.Volume(), 0.3f);
    EXPECT_EQ(single.Pitch(), 2);
    EXPECT_EQ(single.Source().m_source->m_maxDistance, 7);
}

TEST_F(ProvidersTest, ASingleSourceWaitsForAManagerAndASecondManagerGoes) {
    DestroyImmediate(manager.Owner());
    const SoundHandle sound = AddClip(1, true).Play(SpawnSingle(), {});
    const Ref<Object> first = Spawn(R"({ "AudioManager": {} })");
    const Ref<Object> second = Spawn(R"({ "AudioManager": {} })");
    // The step lets the surplus manager be destroyed, which empties its Ref.
    Step();
    EXPECT_TRUE(first && !second);
    AudioManager::Instance()->PauseAudio(true);
    // The source began playing when there was no manager, yet the new one can pause it.
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(ProvidersTest, FadesABareSourceInToItsVolumeAndOutToAStop) {
    auto& source = Spawn<AudioSource>(R"({ "AudioSource": { "m_volume": 0.8 } })");
    source.SetClip(AddTone(10));
    manager.FadeInSound(source, 1);
    EXPECT_EQ(source.Volume(), 0);
    Step(36);
    EXPECT_NEAR(source.Volume(), 0.4f, 0.02f);
    // Passes the end of the one-second fade, so the volume must land exactly on 0.8.
    Step(40);
    EXPECT_EQ(source.Volume(), 0.8f);

    manager.FadeOutSound(source, 0.5f);
    Step(18);
    EXPECT_NEAR(source.Volume(), 0.4f, 0.03f);
    Step(20);
    EXPECT_EQ(source.Volume(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace orvex
