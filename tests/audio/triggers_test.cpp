/*
 * Spawns sound and music triggers from JSON, steps the scene, and reads the result from Playing()
 * or from the music player. Each trigger is driven through its life cycle by enabling, disabling,
 * destroying or pressing, and the time stepped is set just below and just above a delay, interval
 * or fade. Objects that a test expects to vanish are held by Ref, which turns false once they are
 * destroyed.
 */
#include "audio/audio_test.h"
#include "audio/music/music_player.h"
#include "audio/triggers/sound_cue_trigger.h"
#include "engine/ui/controls/button.h"

namespace orvex {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class TriggersTest : public AudioTest {
public:
    /// With a positional loop.
    SoundCueTrigger& SpawnTrigger(std::string_view fields, std::string_view beside = "") {
        // `beside` lands directly before the trigger's key, so it must end in a comma, while
        // `fields` follows a comma and must not be empty. The doubled braces are fmt escapes for
        // single ones.
        return Spawn<SoundCueTrigger>(
            fmt::format(R"({{ {} "SoundCueTrigger": {{ "m_sound": "@sounds/fuse", {} }} }})", beside, fields));
    }
};

TEST_F(TriggersTest, PlaysWhileEnabledAndFollowsItsPositionSource) {
    SoundCueTrigger& trigger =
        SpawnTrigger(R"("m_playEvent": "Enable", "m_stopEvent": "Disable", "m_soundPositionSource": "Tip")",
                     R"("children": [{ "name": "Tip" }],)");
    // Tip moves only after the trigger has started its sound at spawn, so the position read after
    // the step shows that the sound follows the source rather than keeping its starting place.
    Find("Tip").SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(Playing().at(0)->Owner().Position(), Vec3(1, 2, 3));
    trigger.SetEnabled(false);
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(TriggersTest, ATriggerThatIsNoLongerActivePlaysNothing) {
    SpawnTrigger(R"("m_playEvent": "Disable")").SetEnabled(false);
    DestroyImmediate(SpawnTrigger(R"("m_playEvent": "Destroy")").Owner());
    // Both the enabling and the explicit Play are still inside the 0.5 second delay when the
    // object is destroyed. The full second stepped afterwards would let a surviving delayed play
    // be heard.
    SoundCueTrigger& late = SpawnTrigger(R"("m_playEvent": "Enable", "m_startDelay": 0.5)");
    late.Play();
    DestroyImmediate(late.Owner());
    StepSeconds(1);
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(TriggersTest, CanSkipItsFirstPlayAndGoWithItsLast) {
    SoundCueTrigger& shy = SpawnTrigger(R"("m_playEvent": "Start", "m_ignoreFirst": true)");
    // At 0.9 seconds the one second delay is still running, and at 1.1 it has passed and the
    // object has destroyed itself. Its sound outlives it: that one and the second play of `shy`
    // make the two counted at the end.
    const Ref<SoundCueTrigger> brief =
        SpawnTrigger(R"("m_playEvent": "Enable", "m_startDelay": 1, "m_destroyObjectOnPlay": true)");
    StepSeconds(0.9f);
    EXPECT_THAT(Playing(), IsEmpty());
    StepSeconds(0.2f);
    EXPECT_FALSE(brief);
    shy.Play();
    EXPECT_THAT(Playing(), SizeIs(2));
}

TEST_F(TriggersTest, RepeatsAfterEachInterval) {
    // With both ends of the interval at 2, plays fall at 2, 4 and 6 seconds. The steps stop at
    // 1.9, before the first, and at 6.4, after the third; the earlier loops are still sounding, so
    // three are counted.
    SpawnTrigger(R"("m_playEvent": "Update", "m_updatePlayInterval": [2, 2])");
    StepSeconds(1.9f);
    EXPECT_THAT(Playing(), IsEmpty());
    StepSeconds(4.5f);
    EXPECT_THAT(Playing(), SizeIs(3));
}

TEST_F(TriggersTest, PlaysOnAClickThroughTheSourceBesideIt) {
    // The sound goes through the AudioSource on the trigger's own object. Playing() stays empty
    // because it doesn't count that source.
    SoundCueTrigger& trigger =
        SpawnTrigger(R"("m_playEvent": "ButtonClick")", R"("Button": {}, "AudioSource": {}, "SingleAudioSource": {},)");
    Step();
    trigger.GetComponent<Button>()->Press();
    EXPECT_TRUE(trigger.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(TriggersTest, ABankPlaysByName) {
    auto& bank =
        Spawn<SoundCueTriggerBank>(R"({ "SoundCueTriggerBank": { "m_sounds": ["@sounds/tick", "@sounds/gong"] } })");
    bank.Play("gong");
    EXPECT_EQ(Playing().at(0)->Clip()->Name(), "gong");
    bank.Stop();
    // "bong" is not in the bank, and Play without a name has none to look up. Neither starts a
    // sound, so the list stays as empty as Stop left it.
    bank.Play("bong");
    bank.Play();
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(TriggersTest, AnEmitterKeepsToThePointOfItsPathNearestTheListener) {
    Object& ears = Spawn(R"({ "position": [4, 3, 0], "AudioListener": {} })");
    // The path lies along the x axis from 0 to 20. A listener at (4, 3, 0) projects onto it at x =
    // 4, while one at x = 25 is past the last waypoint, so the emitter is held at 20.
    Spawn(R"({ "SoundEmitterPath": { "Waypoints": [[0, 0, 0], [10, 0, 0], [20, 0, 0]] },
               "children": [{ "name": "Emitter", "SoundCueTrigger": {} }] })");
    Step();
    EXPECT_EQ(Find("Emitter").Position(), Vec3(4, 0, 0));
    ears.SetPosition({25, 1, 0});
    Step();
    EXPECT_EQ(Find("Emitter").Position(), Vec3(20, 0, 0));
}

TEST_F(TriggersTest, MusicTriggersAndControllersDriveThePlayer) {
    const MusicPlayer& player = *MusicPlayer::Instance();
    const auto track = [&] { return player.CurrentMusicSource()->Clip()->Name(); };
    Spawn(R"({ "MusicCueTrigger": { "m_music": "@sounds/music/intro", "m_playEvent": "Enable" } })");
    EXPECT_EQ(track(), "intro");
    Object& list = Spawn(
        R"({ "MusicPlaylistTrigger": { "m_playlist": "@sounds/music/action", "m_playEvent": "Enable", "m_stopEvent": "Disable" } })");
    // The playlist trigger has already replaced the intro when the controller starts. Its start
    // moves the list from action_0 to action_1, and its destruction moves it back.
    Object& controller = Spawn(
        R"({ "MusicPlayerController": { "m_changeOnStart": "PlayNextTrack", "m_changeOnDestroy": "PlayPreviousTrack" } })");
    Step();
    EXPECT_EQ(track(), "action_1");
    DestroyImmediate(controller);
    EXPECT_EQ(track(), "action_0");

    // Disabling the list begins a fade of about one second instead of a cut: the player is still
    // playing at 0.9 seconds and has stopped by 1.1.
    list.SetActive(false);
    StepSeconds(0.9f);
    EXPECT_TRUE(player.IsPlaying()) << "it fades over the playlist's time";
    StepSeconds(0.2f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(TriggersTest, ButtonsPauseAndResumeTheMusicThroughAHelper) {
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    player->Play(AddClip<MusicCue>(5, true), 0, 0, false, MusicPlayer::PlayBehaviour::ReplacePlaylist);
    // fmt writes the bool as true or false, which is also its JSON form, so it becomes the
    // argument of the call.
    const auto spawnButton = [&](bool paused) -> Ref<Button> {
        return &Spawn<Button>(fmt::format(R"({{ "MusicHelper": {{}},
            "Button": {{ "m_onClick": [{{ "target": ".", "call": "SetPauseMusicState", "with": [{}] }}] }} }})",
                                          paused));
    };
    const Ref<Button> pause = spawnButton(true);
    const Ref<Button> resume = spawnButton(false);
    StepSeconds(1);
    const Ref<AudioSource> source = player->CurrentMusicSource();

    pause->Press();
    StepSeconds(1);
    EXPECT_TRUE(source->IsPaused());
    // Two seconds have passed but the clip stands near 1, so pausing holds the position. The
    // second after resuming brings it to 2 instead of starting over.
    EXPECT_NEAR(source->PlaybackTime(), 1, 0.05f);
    resume->Press();
    StepSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 2, 0.05f);

    DestroyImmediate(player->Owner());
    // The button outlives the player it controls. Pressing it must neither fail nor bring a new
    // player into being through Instance().
    pause->Press();
    EXPECT_FALSE(MusicPlayer::Instance());
}

}  // namespace
}  // namespace orvex
