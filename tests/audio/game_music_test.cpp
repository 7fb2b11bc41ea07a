/*
 * Drives the music and snapshot controllers with game events alone, then reads the outcome from
 * the music player and the mixer. Both controllers sit on one spawned object, so switching it off
 * disables them together.
 */
#include "audio/audio_test.h"
#include "audio/music/music_player.h"
#include "core/events/flow_events.h"
#include "engine/audio/audio_mixer.h"

namespace orvex {
namespace {

class GameMusicTest : public AudioTest {
public:
    static void Pause(bool paused) {
        GameEventGamePaused event;
        event.m_isPaused = paused;
        event.Trigger();
    }

    std::string Layer() const { return player.IsPlaying() ? player.CurrentMusicSource()->Clip()->Name() : "silence"; }

    // The base constructor has already spawned the player, so the instance can be dereferenced
    // here.
    MusicPlayer& player = *MusicPlayer::Instance();
    Object& controllers = Spawn(R"({
        "ChallengeMusicController": { "m_playlist": "@sounds/music/action" },
        "MixerSnapshotController": { "m_onGamePausedMixerSnapshot": "@audio/mixer#paused" } })");
};

TEST_F(GameMusicTest, TheLayersFollowAGameAndFallSilentLongAfterIt) {
    StepSeconds(40);
    GameEventGameCountdownStarted().Trigger();
    GameEventGameStart().Trigger();
    StepSeconds(60);
    EXPECT_EQ(Layer(), "action_2") << "without a time bonus the intensity never rises";
    Pause(true);
    // A pause takes effect without a step and lowers the music by one layer.
    EXPECT_EQ(Layer(), "action_1");
    Pause(false);
    EXPECT_EQ(Layer(), "action_2");

    GameEventGameOver().Trigger();
    // Counted from the end of the game, the layer is still action_1 at 9.5 seconds, action_0 at
    // 29.5 and silent at 31.5.
    StepSeconds(9.5f);
    EXPECT_EQ(Layer(), "action_1");
    StepSeconds(20);
    EXPECT_EQ(Layer(), "action_0");
    StepSeconds(2);
    EXPECT_EQ(Layer(), "silence");
}

TEST_F(GameMusicTest, DisablingItStopsOnlyItsOwnMusic) {
    GameEventGameCountdownStarted().Trigger();
    controllers.SetActive(false);
    StepSeconds(1.1f);
    EXPECT_EQ(Layer(), "silence");

    controllers.SetActive(true);
    player.Play(*Content::Load<MusicPlaylist>("sounds/music/garden"), 0, 0, true);
    controllers.SetActive(false);
    StepSeconds(1.1f);
    // The garden playlist was started by someone else, so the controller must leave it running.
    // Its clip is named "hub".
    EXPECT_EQ(Layer(), "hub");
}

TEST_F(GameMusicTest, ThePauseSnapshotIsHeldUntilTheGameResumesOrEnds) {
    const AudioMixer& mixer = *Content::Load<AudioMixer>("audio/mixer#mixer");
    Pause(true);
    EXPECT_EQ(mixer.Snapshot()->Name(), "paused");
    Pause(false);
    EXPECT_EQ(mixer.Snapshot()->Name(), "in_game");
    Pause(true);
    // No resume event comes here, so the end of the game has to release the snapshot itself.
    GameEventGameOver().Trigger();
    EXPECT_EQ(mixer.Snapshot()->Name(), "in_game");
}

}  // namespace
}  // namespace orvex
