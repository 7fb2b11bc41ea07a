/*
 * Plays a private playlist on two audio sources that swap roles at each track change. ChangeTrack
 * is the common path: SetupNextTrack swaps the sources and loads the new track into m_source, then
 * StartCrossfade fades the old one out and the new one in. Unless a single cue loops, Crossfade
 * also schedules EndSongCrossFade, which calls ChangeTrack again, so the playlist moves on by
 * itself. The routine handles are shared state, and StopFading must clear them before new fades
 * begin.
 */
#include "audio/music/music_player.h"

#include <utility>

#include "audio/providers/audio_utils.h"
#include "engine/audio/audio_clip.h"

namespace orvex {

using LoopType = MusicPlaylist::LoopType;
using TransitionType = MusicPlaylist::TransitionType;

DESCRIBE_TYPE(MusicPlayer) {
    OPERATION(PlayTrack);
    OPERATION(PlayNextTrack);
    OPERATION(PlayPreviousTrack);
    OPERATION(StopPlayback);
    OPERATION(PauseMusic);
    OPERATION(SetMusicEnabled);
    // Before the triggers that start music as soon as they are enabled.
    type.SetOrder(-100);
}

Ref<MusicPlayer> MusicPlayer::Instance() {
    if (!s_instance) s_instance = FindComponent<MusicPlayer>();
    return s_instance;
}

void MusicPlayer::OnCreate() {
    // The first player found stays; a later one removes its whole object.
    if (Instance() != this) return Destroy(Owner());
    SetPlaylistFades({.crossfade = true});
    m_playlist.m_loopType = LoopType::LoopPlaylist;
}

bool MusicPlayer::Play(MusicCue& cue, float fadeInTime, float fadeOutTime, bool crossfade, PlayBehaviour behaviour) {
    const Fades fades{fadeInTime, fadeOutTime, crossfade};
    auto& tracks = m_playlist.m_tracks;
    switch (behaviour) {
        case PlayBehaviour::AddToPlaylistStart: tracks.emplace(tracks.begin(), cue); break;
        case PlayBehaviour::AddToPlaylistEnd: tracks.emplace_back(cue); break;
        // Here the fades also become the playlist's own. For an added cue they serve this one
        // change only.
        case PlayBehaviour::ReplacePlaylist: ReplacePlaylistWith(cue, fades); break;
    }
    // A cue that is already sounding is not restarted, though the playlist has changed by now.
    if (IsPlaying() && IsCurrentlyPlayingClip(cue.m_audioClip)) return true;
    return ChangeTrack(MusicPlaylist::kNext, false, fades);
}

bool MusicPlayer::Play(const MusicPlaylist& playlist, float fadeInTime, float fadeOutTime, bool crossfade) {
    // The tracks and settings are copied, so adding cues later does not change the caller's
    // playlist.
    m_playlist.m_tracks = playlist.m_tracks;
    SetPlaylistFades({playlist.m_fadeInTime, playlist.m_fadeOutTime, playlist.m_crossfade});
    m_playlist.m_playOrder = playlist.m_playOrder;
    m_playlist.m_loopType = playlist.m_loopType;
    m_playlist.m_transitionType = playlist.m_transitionType;
    m_playlist.ReShuffle();
    Rewind();
    // The given fades apply to this first change; later ones use the playlist's own, stored above.
    // As a new playlist it starts at the cue's start point, even where its tracks are otherwise
    // synchronised.
    return ChangeTrack(MusicPlaylist::kNext, true, {fadeInTime, fadeOutTime, crossfade});
}

bool MusicPlayer::PlayTrack(int index) { return ChangeTrack(index, false, PlaylistFades()); }

void MusicPlayer::StopPlayback(float fadeOutTime) {
    // This also cancels the pending end-of-track change, which would otherwise start the next
    // track after the stop.
    StopFading();
    m_stopRoutine = StartRoutine(AudioUtils::FadeOut(m_source, fadeOutTime));
    // A crossfade may be under way, so both sources have to fade.
    m_fadeOutRoutine = StartRoutine(AudioUtils::FadeOut(m_fadingOutSource, fadeOutTime));
}

void MusicPlayer::PauseMusic(bool paused) {
    for (const Ref<AudioSource>& source : {m_source, m_fadingOutSource}) {
        if (!source) continue;
        if (paused) {
            source->Pause();
        } else {
            source->Resume();
        }
    }
}

void MusicPlayer::SetMusicEnabled(bool enabled) {
    if (std::exchange(m_isMusicEnabled, enabled) == enabled) return;
    for (const Ref<AudioSource>& source : {m_source, m_fadingOutSource}) {
        // Muting keeps the playback position moving, so music switched on again is where it would
        // have been. Sources created later take the setting in CreateAudioSource.
        if (source) source->SetMute(!enabled);
    }
}

void MusicPlayer::SetCurrentPlaybackTime(float time) {
    if (m_source) m_source->SetPlaybackTime(time);
}

void MusicPlayer::SetPlaylistFades(Fades fades) {
    m_playlist.m_fadeInTime = fades.inTime;
    m_playlist.m_fadeOutTime = fades.outTime;
    m_playlist.m_crossfade = fades.crossfade;
}

void MusicPlayer::ReplacePlaylistWith(MusicCue& cue, Fades fades) {
    m_playlist.m_tracks.assign(1, cue);
    SetPlaylistFades(fades);
    m_playlist.m_playOrder = MusicPlaylist::PlayOrder::Sequential;
    m_playlist.m_transitionType = TransitionType::NewClipFromBeginning;
    m_playlist.m_loopType = cue.m_loop ? LoopType::LoopCue : LoopType::None;
    Rewind();
}

// Index -1 stands just before the first track, while a looping cue starts on track 0 itself.
void MusicPlayer::Rewind() { m_playlist.CurrentTrackIndex = m_playlist.m_loopType == LoopType::LoopCue ? 0 : -1; }

AudioSource& MusicPlayer::CreateAudioSource() {
    auto& source = Object::Create("MusicPlayerSource", &Owner()).AddComponent<AudioSource>();
    source.SetMute(!m_isMusicEnabled);
    source.m_priority = 0;
    return source;
}

bool MusicPlayer::ChangeTrack(int index, bool isNewPlaylist, Fades fades) {
    if (!SetupNextTrack(index, isNewPlaylist)) return false;
    StartCrossfade(fades);
    return true;
}

bool MusicPlayer::SetupNextTrack(int index, bool isNewPlaylist) {
    // With four tracks, 0 to 3 and kNext are accepted. An empty playlist accepts no track index.
    if (index < MusicPlaylist::kNext || index >= std::ssize(m_playlist.m_tracks)) return false;
    if (!m_source && !m_fadingOutSource) {
        m_source = CreateAudioSource();
        m_fadingOutSource = CreateAudioSource();
    }
    // Read before the swap, after which m_source is the other source and no longer the one that
    // was playing.
    const float previousTime = m_source ? m_source->PlaybackTime() : 0;
    std::swap(m_source, m_fadingOutSource);
    const Ref<MusicCue> track = m_playlist.GetClip(index);
    if (!track) return false;

    m_source->SetClip(track->m_audioClip);
    m_source->SetVolume(track->m_volume);
    m_source->m_output = track->m_audioMixerGroup;
    if (!isNewPlaylist && m_playlist.m_transitionType == TransitionType::SynchroniseClips) {
        // Synchronised tracks act as layers of one piece: leaving one at 12.5 seconds enters the
        // next at 12.5 seconds.
        m_source->SetPlaybackTime(previousTime);
    } else {
        m_source->SetPlaybackSample(track->PickStartPoint());
    }
    // In the other loop modes the source must run out, and EndSongCrossFade brings the next track.
    m_source->SetLoop(m_playlist.m_loopType == LoopType::LoopCue);
    // Counted after PickStartPoint, which knows a first play by a count of 0.
    ++track->PlayCount;
    return true;
}

void MusicPlayer::StartCrossfade(Fades fades) {
    StopFading();
    m_crossfadeRoutine = StartRoutine(Crossfade(fades));
}

void MusicPlayer::StopFading() {
    for (const RoutineHandle& routine :
         {m_crossfadeRoutine, m_fadeOutRoutine, m_fadeInRoutine, m_endTrackRoutine, m_stopRoutine}) {
        // Crossfade starts its fades as routines with handles of their own, so each is stopped by
        // itself.
        routine.Stop();
    }
}

Routine MusicPlayer::Crossfade(Fades fades) {
    m_fadeOutRoutine = StartRoutine(AudioUtils::FadeOut(m_fadingOutSource, fades.outTime));
    // Without a crossfade the old track fades out fully before the new one is heard.
    if (!fades.crossfade && fades.outTime > 0) co_await m_fadeOutRoutine;
    m_fadeInRoutine = StartRoutine(AudioUtils::FadeIn(m_source, fades.inTime));
    if (m_playlist.m_loopType == LoopType::LoopCue) co_return;

    const float length = m_source->Clip() ? m_source->Clip()->Length() : 0;
    // The change begins early enough for the fade-out to end with the track: 180 seconds long,
    // started at 30, with a fade of 2, it waits 148 seconds. A source without a clip counts as
    // length 0 and moves on after one frame.
    const float delay = length - m_source->PlaybackTime() - m_playlist.m_fadeOutTime;
    m_endTrackRoutine = StartRoutine(EndSongCrossFade(delay, PlaylistFades()));
}

Routine MusicPlayer::EndSongCrossFade(float delay, Fades fades) {
    // At least one frame passes, or tracks shorter than their fade would follow each other without end. A track that
    // has run out is over too: the countdown stands still in silence, and would leave its last instant unspent.
    do {
        co_await NextFrame();
        // A paused track keeps the loop going without using up the delay.
        if (IsPlaying()) delay -= Time::Delta();
    } while (delay > 0 && (IsPlaying() || m_source->IsPaused()));
    // This has to be the last step, because StartCrossfade stops m_endTrackRoutine, which is this
    // routine. If ChangeTrack finds no further track, no new fade is started.
    ChangeTrack(MusicPlaylist::kNext, false, fades);
}

}  // namespace orvex
