/*
 * Exercises the music player with single cues, playlists and layered tracks, and then one separate
 * music layer. Most tests build short tones, start them, step the clock to a chosen point and
 * compare the track, position or volume with the value expected there. The player's current source
 * changes when a new track takes over, so tests that follow a crossfade keep a reference to the
 * outgoing source before starting the next one.
 */
#include <set>

#include "audio/audio_test.h"
#include "audio/music/combo_blitz_music_layer.h"
#include "audio/music/music_player.h"

namespace orvex {
namespace {

using testing::ElementsAre;
using LoopType = MusicPlaylist::LoopType;
using enum MusicPlayer::PlayBehaviour;

class MusicTest : public AudioTest {
public:
    static MusicPlaylist& AddPlaylist(int tracks, float seconds, LoopType loop, float fade = 0) {
        MusicPlaylist& playlist = Content::Add(std::make_unique<MusicPlaylist>());
        for (int i = 0; i < tracks; ++i) playlist.m_tracks.emplace_back(AddClip<MusicCue>(seconds));
        playlist.m_loopType = loop;
        playlist.m_fadeInTime = playlist.m_fadeOutTime = fade;
        return playlist;
    }

    /// Which of the playlist's tracks is on the current source, or -1.
    int Track(const MusicPlaylist& playlist) const {
        // Compares clips and returns the first match, so the tracks of a playlist need different
        // clips.
        for (int i = 0; i < std::ssize(playlist.m_tracks); ++i) {
            if (player.IsCurrentlyPlayingClip(playlist.m_tracks[i]->m_audioClip)) return i;
        }
        return -1;
    }

    // Looked up on each call, so after a track change it gives the new source.
    AudioSource& Source() const { return *player.CurrentMusicSource(); }

    MusicPlayer& player = *MusicPlayer::Instance();
};

TEST_F(MusicTest, ACuePlaysOnceOrLoopsAndIsNotRestarted) {
    player.Play(AddClip<MusicCue>(1), 0, 0, false, ReplacePlaylist);
    StepSeconds(1.5f);
    EXPECT_FALSE(player.IsPlaying());

    auto& loop = AddClip<MusicCue>(1, true);
    player.Play(loop, 0, 0, false, ReplacePlaylist);
    StepSeconds(2.5f);
    // Playing the cue that is already on succeeds without a restart: 2.5 seconds into a one-second
    // loop the position is still 0.5, and the play count stays 1.
    EXPECT_TRUE(player.Play(loop, 0, 0, false, ReplacePlaylist));
    EXPECT_NEAR(Source().PlaybackTime(), 0.5f, 0.02f);
    EXPECT_EQ(loop.PlayCount, 1);
}

TEST_F(MusicTest, TheFirstPlayAndLaterOnesHaveTheirOwnStartPoints) {
    auto& cue = AddClip<MusicCue>(1);
    cue.m_firstPlaySampleCountStartPoint = 100;
    cue.m_possibleSampleCountStartPoints = {2000, 3000};
    std::vector<int> starts;
    // One first play and nineteen later ones, enough for both later start points to turn up.
    for (int i = 0; i < 20; ++i) {
        player.Play(cue, 0, 0, false, ReplacePlaylist);
        starts.push_back(Source().PlaybackSample());
        player.StopPlayback(0);
    }
    EXPECT_EQ(starts[0], 100);
    EXPECT_THAT(std::set(starts.begin() + 1, starts.end()), ElementsAre(2000, 3000));
}

TEST_F(MusicTest, APlaylistChangesTrackAFadeBeforeTheEndAndWaitsOutAPause) {
    MusicPlaylist& playlist = AddPlaylist(2, 3, LoopType::LoopPlaylist, 1);
    player.Play(playlist, 0, 0, true);
    const AudioSource& first = Source();
    // A three-second track with a one-second fade hands over at 2 seconds. The pause comes at 1.9,
    // so the five seconds spent paused must not count.
    StepSeconds(1.9f);
    player.PauseMusic(true);
    StepSeconds(5);
    player.PauseMusic(false);
    EXPECT_EQ(Track(playlist), 0);

    // Now 2.5 seconds of play, halfway through the crossfade. The second track began at 2 and
    // hands over at 4, so two seconds later the first is back.
    StepSeconds(0.6f);
    EXPECT_EQ(Track(playlist), 1);
    EXPECT_NEAR(first.Volume(), 0.5f, 0.04f);
    EXPECT_NEAR(Source().Volume(), 0.5f, 0.04f);
    StepSeconds(2);
    EXPECT_EQ(Track(playlist), 0);
}

TEST_F(MusicTest, APlaylistGoesOnInSlowMotionAndWithTracksShorterThanTheirFade) {
    Time::SetScale(0.5f);
    MusicPlaylist& slow = AddPlaylist(2, 1, LoopType::LoopPlaylist);
    player.Play(slow, 0, 0, true);
    // 80 steps are 1.1 real seconds but only 0.56 scaled ones. The one-second track has changed,
    // so the playlist follows the real clock.
    Step(80);
    EXPECT_EQ(Track(slow), 1);

    // The change would fall at 0.5 - 3 seconds, before the track starts; the playlist must still
    // play.
    EXPECT_TRUE(player.Play(AddPlaylist(2, 0.5f, LoopType::LoopPlaylist, 3), 0, 0, true));
    Step(3);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MusicTest, WithoutACrossfadeTheNewTrackWaitsForTheOld) {
    player.Play(AddClip<MusicCue>(1, true), 0, 0, false, ReplacePlaylist);
    const AudioSource& old = Source();
    // The new track fades in over 2 seconds, but only after the old one has faded out over 3. At 4
    // seconds it is one second into its fade, hence the volume of 0.5.
    player.Play(AddClip<MusicCue>(1, true), 2, 3, false, ReplacePlaylist);
    StepSeconds(2.9f);
    EXPECT_TRUE(old.IsPlaying() && !player.IsPlaying());
    StepSeconds(1.1f);
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_NEAR(Source().Volume(), 0.5f, 0.02f);
}

TEST_F(MusicTest, LayersKeepThePositionUntilANewPlaylistStarts) {
    MusicPlaylist& layers = *Content::Load<MusicPlaylist>("sounds/music/action");
    player.Play(layers, 0, 0, true);
    player.SetCurrentPlaybackTime(12.5f);
    EXPECT_TRUE(player.PlayTrack(2));
    EXPECT_EQ(Track(layers), 2);
    EXPECT_EQ(Source().PlaybackTime(), 12.5f);
    EXPECT_TRUE(player.IsPlayingSameTracks(layers));
    // Equal lengths make a position in one layer valid in the others.
    for (const Ref<MusicCue>& layer : layers.m_tracks) EXPECT_EQ(layer->Length(), layers.m_tracks[0]->Length());

    player.Play(layers, 0, 0, true);
    EXPECT_EQ(Source().PlaybackTime(), 0);
}

TEST_F(MusicTest, TheShuffledOrderFollowsTheTracksAsTheyComeAndGo) {
    for (const int count : {6, 2, 9}) {
        MusicPlaylist& playlist = AddPlaylist(count, 1, LoopType::LoopPlaylist);
        playlist.m_playOrder = MusicPlaylist::PlayOrder::Shuffled;
        player.Play(playlist, 0, 0, true);
        playlist.m_tracks.emplace_back(AddClip<MusicCue>(1));
        std::vector<int> order{Track(playlist)};
        player.Play(*playlist.m_tracks.back(), 0, 0, true, AddToPlaylistEnd);
        // The current track is recorded before the next is requested, so the play call above must
        // already have moved on from the first track, or that would be listed twice.
        do order.push_back(Track(playlist));
        while (player.PlayNextTrack());

        EXPECT_EQ(std::ssize(order), count + 1);
        // A set as large as the list means that no track came up twice.
        EXPECT_EQ(std::set(order.begin(), order.end()).size(), order.size());
        // Three tracks can easily come out sorted by chance, so the smallest list is exempt.
        EXPECT_TRUE(count == 2 || !std::ranges::is_sorted(order));
    }
}

TEST_F(MusicTest, ThereIsNoTrackInAnEmptyPlaylistOrOutsideAFullOne) {
    for (const LoopType loop : {LoopType::None, LoopType::LoopCue, LoopType::LoopPlaylist}) {
        EXPECT_FALSE(player.Play(AddPlaylist(0, 1, loop), 0, 0, true));
    }
    MusicPlaylist& playlist = AddPlaylist(2, 1, LoopType::None);
    EXPECT_FALSE(playlist.GetClip(-2));
    player.Play(playlist, 0, 0, true);
    // A refused track number leaves the current music running. Of the negative numbers tried, -1
    // stands for the last track and -2 is refused.
    EXPECT_FALSE(player.PlayTrack(-2) || player.PlayTrack(2));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.PlayTrack(-1));
    EXPECT_EQ(Track(playlist), 1);
}

TEST_F(MusicTest, StoppingDuringACrossfadeFadesBothTracks) {
    player.Play(AddClip<MusicCue>(1, true), 0, 0, true, ReplacePlaylist);
    const AudioSource& old = Source();
    player.Play(AddClip<MusicCue>(1, true), 4, 4, true, ReplacePlaylist);
    StepSeconds(2);
    player.StopPlayback(1);
    StepSeconds(0.5f);
    // Two seconds into the four-second crossfade both tracks are at 0.5. Half of the one-second
    // stop then leaves each at 0.25.
    EXPECT_NEAR(old.Volume(), 0.25f, 0.02f);
    EXPECT_NEAR(Source().Volume(), 0.25f, 0.02f);
    StepSeconds(0.6f);
    EXPECT_FALSE(old.IsPlaying() || player.IsPlaying());
}

TEST_F(MusicTest, NothingIsDecodedWhileNobodyListens) {
    MusicCue& cue = *Content::Load<MusicCue>("sounds/music/hub");
    player.Play(cue, 0, 0, false, ReplacePlaylist);
    Step(72);
    EXPECT_NEAR(Source().PlaybackTime(), 1, 1e-4f);
    // The position has advanced by a full second although the clip's samples were never loaded.
    EXPECT_FALSE(cue.m_audioClip->IsLoaded());
}

TEST_F(MusicTest, TheRhythmTracksAreAWholeNumberOfBeats) {
    // Seconds times beats per minute over 60 gives beats: 67.2 seconds at 100 is 112. A fraction
    // would put the loop off the beat.
    EXPECT_FLOAT_EQ(Content::Load<MusicCue>("sounds/music/lantern_walk")->Length() * 100 / 60, 112);
    EXPECT_FLOAT_EQ(Content::Load<MusicCue>("sounds/music/river_run")->Length() * 128 / 60, 144);
}

TEST_F(MusicTest, ALayerStopsAfterItsFadeUnlessAFadeInInterruptsThat) {
    auto& layer = Spawn<ComboBlitzMusicLayer>(R"({ "from": "@templates/audio/music_tiers",
        "Tier1:ComboBlitzMusicLayer": { "m_activeVolume": 0.8, "m_useInitialFadeInTime": true, "m_initialFadeInTime": 4 } })");
    AudioSource& source = *layer.AudioSource();
    source.Play();
    layer.FadeIn();
    StepSeconds(2);
    // Halfway through the initial four-second fade to 0.8.
    EXPECT_NEAR(source.Volume(), 0.4f, 0.01f);

    layer.FadeOut(true, 2);
    StepSeconds(1);
    EXPECT_NEAR(source.Volume(), 0.2f, 0.01f);
    layer.FadeIn();
    // The interrupted fade-out would have ended by now, 2.1 seconds after it began, so a stop left
    // pending would show. This fade-in takes about a second, as the initial time applies only
    // once.
    StepSeconds(1.1f);
    EXPECT_EQ(source.Volume(), 0.8f);
    EXPECT_TRUE(source.IsPlaying());

    layer.FadeOutDoNotStopSource();
    StepSeconds(1.1f);
    EXPECT_TRUE(source.IsPlaying());
    // A negative time selects the layer's own fade time.
    layer.FadeOut(true, -1);
    StepSeconds(1.1f);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace orvex
