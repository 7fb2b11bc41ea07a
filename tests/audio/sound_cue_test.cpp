/*
 * Tests sound cues from the choice of an element to the end of playback. Playing a cue picks
 * elements by its playback type, weights, history and limits, and returns a context through which
 * the sound is moved, faded or stopped; nested cues form a tree of such contexts. Helpers build
 * cues whose clip lengths reveal which element was picked. The last tests cover loading, the check
 * for cycles and the game's own cues.
 */
#include "audio/audio_test.h"
#include "audio/providers/single_audio_source.h"
#include "engine/audio/audio_mixer.h"

namespace orvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using PlaybackType = SoundCue::PlaybackType;

class SoundCueTest : public AudioTest {
public:
    /// Element N is a clip of N + 1 seconds.
    static SoundCue& AddChoice(int count, PlaybackType type = PlaybackType::Random) {
        SoundCue& cue = AddCue({});
        cue.m_playbackType = type;
        for (int i = 0; i < count; ++i) cue.m_elements.push_back({.m_sound = AddClip(static_cast<float>(i + 1))});
        return cue;
    }

    static std::vector<int> Picks(SoundCue& choice, int count) {
        std::vector<int> picks;
        for (int i = 0; i < count; ++i) {
            const SoundHandle sound = Play(choice);
            // Turns the clip's length back into its element number: 3 seconds is element 2.
            // Nothing else may be playing, since the first source in the pool is read.
            picks.push_back(RoundToInt(Playing().at(0)->Clip()->Length()) - 1);
            // Stopped at once, so that the next pick is again the only sound.
            sound->StopPlayback();
        }
        return picks;
    }

    static SoundCue& AddContinuous(ISound& sound) {
        SoundCue& cue = AddCue({sound});
        cue.m_playbackType = PlaybackType::PlayAll;
        cue.m_playbackMode = SoundCue::PlaybackMode::Continuous;
        return cue;
    }
};

TEST_F(SoundCueTest, RefusesWithinItsRepeatTimeOnTheRealClock) {
    Time::SetScale(0);
    SoundCue& cue = AddChoice(1);
    // Brings back the default repeat time, which AddCue had set to 0.
    cue.m_soundProperties = {};
    EXPECT_TRUE(Play(cue));
    // Six steps are 0.083 seconds and eight are 0.111, so the default repeat time lies between
    // them. Time is stopped, which shows that it runs on the real clock.
    Step(6);
    EXPECT_FALSE(Play(cue));
    Step(2);
    EXPECT_TRUE(Play(cue));
    cue.ResetState();
    EXPECT_TRUE(Play(cue));
}

TEST_F(SoundCueTest, AtItsLimitItRefusesOrStopsTheOldest) {
    SoundCue& cue = AddChoice(1);
    cue.m_soundProperties.m_throttle = 2;
    const SoundHandle first = Play(cue);
    const SoundHandle second = Play(cue);
    EXPECT_FALSE(Play(cue));

    cue.m_soundProperties.m_throttleType = ISound::SoundProperties::ThrottleType::KillOldest;
    // Room is made by stopping the first sound; the second keeps playing.
    EXPECT_TRUE(Play(cue));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());

    cue.m_soundProperties.m_throttleType = ISound::SoundProperties::ThrottleType::DoNotPlay;
    StepSeconds(1.1f);
    EXPECT_TRUE(Play(cue)) << "finished instances do not count";
}

TEST_F(SoundCueTest, SequencesWrapOrRepeatTheLastAndStartOverAfterARest) {
    EXPECT_THAT(Picks(AddChoice(3, PlaybackType::Sequential), 5), ElementsAre(0, 1, 2, 0, 1));
    SoundCue& ladder = AddChoice(3, PlaybackType::SequentialRepeatLast);
    ladder.m_sequenceResetDelay = 2;
    EXPECT_THAT(Picks(ladder, 4), ElementsAre(0, 1, 2, 2));
    // The rest counts from the latest play: 1.9 seconds is too short to start over, and the pick
    // that follows begins a new wait.
    StepSeconds(1.9f);
    EXPECT_THAT(Picks(ladder, 1), ElementsAre(2));
    StepSeconds(2.1f);
    EXPECT_THAT(Picks(ladder, 2), ElementsAre(0, 1));
}

TEST_F(SoundCueTest, RandomPicksFollowTheWeightsAndAvoidTheHistory) {
    SoundCue& weighted = AddChoice(3);
    weighted.m_elements[0].m_weighting = 0;
    weighted.m_elements[2].m_weighting = 3;
    const std::vector<int> picks = Picks(weighted, 400);
    EXPECT_EQ(std::ranges::count(picks, 0), 0);
    // With weights 0, 1 and 3, element 2 should come up in 300 of 400 picks. The margin of 35 is
    // about four standard deviations.
    EXPECT_NEAR(std::ranges::count(picks, 2), 300, 35);

    // A history of one alternates strictly. One as long as the list is cleared after each pair.
    for (const int history : {1, 2}) {
        SoundCue& pair = AddChoice(2);
        pair.m_randomHistoryLength = history;
        const std::vector<int> order = Picks(pair, 40);
        // With a history of two the stride is two, so only the picks within a pair are compared;
        // neighbouring pairs may meet on the same element.
        for (std::size_t i = 1; i < order.size(); i += history) EXPECT_NE(order[i], order[i - 1]) << history;
    }
}

TEST_F(SoundCueTest, WarnsOfWhatItCannotPlayAndCarriesOn) {
    EXPECT_FALSE(Play(AddCue({})));
    EXPECT_FALSE(AddClip(1).Play(nullptr, {}));
    SoundCue& never = AddChoice(1);
    never.m_elements[0].m_chanceToPlay = 0;
    // A chance of zero still yields a handle, just a silent one, and logs no warning. The
    // weightless cue does the opposite: it warns but plays.
    EXPECT_FALSE(Play(never)->IsPlaying());
    SoundCue& weightless = AddChoice(1);
    weightless.m_elements[0].m_weighting = 0;
    EXPECT_TRUE(Play(weightless)->IsPlaying());
    EXPECT_THAT(warnings, ElementsAre("No elements to play", "Audio source provider is null.",
                                      "Total weight of all SoundCue elements is 0"));
}

TEST_F(SoundCueTest, ANestedCueScalesByItsParentAndFollowsOnlyItsVolumeAndStop) {
    SoundCue& inner = AddChoice(1);
    inner.m_soundProperties.m_volume = {0.5f, 0.5f};
    inner.m_soundProperties.m_spatialBlend = 1;
    SoundCue& outer = AddCue({inner});
    outer.m_soundProperties.m_volume = {0.4f, 0.4f};
    outer.m_soundProperties.m_pitch = {2, 2};
    outer.m_soundProperties.m_audioMixerGroup = Content::Load<AudioMixerGroup>("audio/mixer#world");

    const SoundHandle sound = Play(outer, {1, 2, 3});
    const AudioSource& source = *Playing().at(0);
    // The volumes multiply, 0.5 * 0.4. The inner cue keeps its own spatial blend, while pitch and
    // mixer group come from the parent.
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    EXPECT_EQ(source.m_spatialBlend, 1);
    EXPECT_EQ(source.m_output, outer.m_soundProperties.m_audioMixerGroup);

    sound->SetPitch(1);
    sound->UpdatePosition({});
    // Replaces the nested volume outright, without scaling by 0.5 or 0.4 again. The pitch and
    // position calls above don't reach the nested sound.
    sound->SetVolume(0.7f);
    EXPECT_EQ(source.Pitch(), 2);
    EXPECT_EQ(source.Owner().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(source.Volume(), 0.7f);
    sound->StopPlayback();
    EXPECT_THAT(Playing(), IsEmpty());

    outer.m_elements[0].m_ignoreParentProperties = true;
    Play(outer);
    // Without the parent's 0.4 only the inner cue's own volume is left.
    EXPECT_EQ(Playing().at(0)->Volume(), 0.5f);
}

TEST_F(SoundCueTest, FadesInAndFadesOutFromTheSquareOfItsVolume) {
    // The clip loops, so only the fade-out can end the sound.
    SoundCue& cue = AddCue({AddClip(1, true)});
    cue.m_soundProperties.m_volume = {0.5f, 0.5f};
    cue.m_soundProperties.m_fadeInTime = 1;
    cue.m_soundProperties.m_fadeOutTime = 2;
    const SoundHandle sound = Play(cue);
    const AudioSource& source = *Playing().at(0);
    EXPECT_EQ(source.Volume(), 0);
    Step(36);
    EXPECT_NEAR(source.Volume(), 0.25f, 0.01f);
    Step(40);
    EXPECT_EQ(source.Volume(), 0.5f);

    sound->StopPlayback();
    Step();
    // The fade-out begins at 0.5 * 0.5, not at the 0.5 that was sounding.
    EXPECT_NEAR(source.Volume(), 0.25f, 0.01f);
    Step(69);
    EXPECT_TRUE(sound->IsPlaying());
    // The sound ends between 70 and 74 steps after the stop, about one second, for a fade-out time
    // of 2 at volume 0.5.
    Step(4);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundCueTest, AContinuousCuePlaysAgainAfterEachGapUntilStopped) {
    SoundCue& cue = AddContinuous(AddClip(1));
    cue.m_elements[0].m_delay = {0.5f, 0.5f};
    SoundHandle sound = Play(cue);
    // The delay comes before each play, the first included: the clip sounds from 0.5 to 1.5
    // seconds and again from 2. At 1.75 the cue is in its gap, silent but still counted as
    // playing.
    StepSeconds(1.75f);
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_TRUE(sound->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_THAT(Playing(), SizeIs(1));

    sound->StopPlayback();
    // Gives up the test's own handle, so the weak pointer expires once nothing else holds the
    // context.
    const std::weak_ptr<SoundPlaybackContext> watched = std::exchange(sound, nullptr);
    // Long enough to pass the moment, at 3.5 seconds, when the next repeat would have begun.
    StepSeconds(1.5f);
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_TRUE(watched.expired()) << "something keeps a finished context alive";
}

TEST_F(SoundCueTest, AContextDropsTheChildrenThatHaveLostTheirSource) {
    auto& single = Spawn<SingleAudioSource>(R"({ "from": "@templates/audio/single_source" })");
    SoundCue& inner = AddChoice(1);
    const auto root = std::make_shared<SoundPlaybackContext>(single);
    std::vector<std::weak_ptr<SoundPlaybackContext>> children;
    for (int i = 0; i < 3; ++i) {
        // Each play takes the one source away from the child before it. Only the root holds the
        // children once this handle goes out of scope, so their weak pointers show which it has
        // dropped.
        const SoundHandle child = inner.Play(single, {});
        root->AddChildContext(child);
        children.emplace_back(child);
    }
    EXPECT_TRUE(children[0].expired() && children[1].expired());
    EXPECT_TRUE(root->IsPlaying());
}

TEST_F(SoundCueTest, OutlivesItsProvider) {
    SoundCue& cue = AddContinuous(AddClip(1));
    cue.m_soundProperties.m_fadeOutTime = 1;
    const SoundHandle sound = Play(cue);
    DestroyImmediate(AudioManager::Instance()->Owner());
    sound->UpdatePosition({});
    // With the provider gone there is nothing left to fade, so the stop takes effect at once
    // despite the fade-out time of 1.
    sound->StopPlayback();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundCueTest, UnloadingStopsTheClipFirst) {
    ISound& cue = *Content::Load<ISound>("sounds/gong");
    const Ref<AudioClip> clip = Content::Load<AudioClip>("clips/gong");
    cue.Load();
    EXPECT_TRUE(clip->IsLoaded());
    const SoundHandle sound = Play(cue);
    // The sound must end before its samples are released, so unloading also stops the playing
    // handle.
    cue.Unload();
    EXPECT_FALSE(clip->IsLoaded() || sound->IsPlaying());
}

TEST_F(SoundCueTest, TheContentCheckFindsACueThatContainsItself) {
    SoundCue& inner = AddChoice(1);
    // Containing the same cue twice is allowed; only a path that leads back to its start is a
    // fault.
    SoundCue& outer = AddCue({inner, inner});
    Faults faults;
    outer.Check(faults);
    EXPECT_THAT(faults, IsEmpty());
    inner.m_elements.push_back({.m_sound = outer});
    outer.Check(faults);
    // Both entries lead into the loop, but it is reported once.
    EXPECT_THAT(faults, ElementsAre("the cue contains itself"));
}

TEST_F(SoundCueTest, EveryCueOfTheGameSoundsThroughTheMixer) {
    int played = 0;
    for (const std::filesystem::path file : Content::ListFiles("sounds")) {
        // Takes only files directly in the folder and skips subfolders such as the music.
        if (file.parent_path() != "sounds") continue;
        const SoundHandle sound = Play(*Content::Load<ISound>("sounds/" + file.stem().string()));
        ASSERT_THAT(Playing(), SizeIs(1)) << file;
        EXPECT_TRUE(Playing()[0]->m_output) << file;
        // Silences the cue so that the next one is again the only playing source.
        sound->StopSources();
        ++played;
    }
    // An empty listing would otherwise pass without testing a single cue.
    EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace orvex
