/*
 * Starts, pauses and stops the music, and works out the track time from the audio clock.
 * StartTrack sets every clock mark to one reading. OnFrame then moves the last mark on while the
 * track plays unpaused, and raises the finish event once the end time is reached. A pause holds
 * that mark still, and its length is taken off on resuming.
 */
#include "game/rhythm/rhythm_track_player.h"

#include "audio/music/music_player.h"
#include "audio/sounds/sound_clip.h"
#include "engine/audio/audio_system.h"
#include "game/manager/game_manager.h"

namespace orvex {

DESCRIBE_TYPE(TrackInfoConfig) {
    FIELD(m_beatsPerMinute);
    FIELD(m_musicTrack);
}

float TrackInfoConfig::TrackLengthSeconds() const { return m_musicTrack ? m_musicTrack->Length() : 60; }

DESCRIBE_TYPE(RhythmTrackPlayer) {
    type.SetOrder(-1);  // Its wave manager reads this frame's time.
    FIELD(m_trackInfoConfig).Required();
    FIELD(m_musicCue).Required();
    FIELD(m_trackEndTime);
    FIELD(m_endTrackTimeBuffer);
}

void RhythmTrackPlayer::OnCreate() { GameManager::OnGamePaused->Subscribe(this, &RhythmTrackPlayer::OnPaused); }

float RhythmTrackPlayer::GetRoundedTrackTimeWithBuffer() const {
    return static_cast<float>(m_trackInfoConfig->RoundedTrackLength()) + m_endTrackTimeBuffer;
}

void RhythmTrackPlayer::StartTrack() {
    if (const Ref<MusicPlayer> player = MusicPlayer::Instance()) {
        player->Play(*m_musicCue, 0, 0, false, MusicPlayer::PlayBehaviour::ReplacePlaylist);
        player->SetCurrentPlaybackTime(m_trackStartTime);
    }
    // Equal marks make the track time begin at m_trackStartTime. The pause mark is among them so
    // that a track started during a pause leaves out only what remains of it.
    m_startDSPTime = m_lastDSPTime = m_lastClockReading = m_pauseStartDspTime = AudioSystem::Clock();
    m_timeSpentPaused = 0;
    IsTrackPlaying = true;
}

void RhythmTrackPlayer::Stop() {
    if (const Ref<MusicPlayer> player = MusicPlayer::Instance()) player->StopPlayback(0);
    IsTrackPlaying = false;
}

void RhythmTrackPlayer::OnFrame() {
    if (!IsTrackPlaying || IsPaused) return;

    // The audio clock moves a buffer at a time, so frames in between are estimated.
    const double now = AudioSystem::Clock();
    // If the clock reads 10.00 in two frames 0.01 s apart, the second gives 10.01. A fresh reading
    // replaces the estimate.
    m_lastDSPTime = now == m_lastClockReading ? m_lastDSPTime + Time::Delta() : now;
    m_lastClockReading = now;
    if (IsTrackFinished()) OnTrackFinished.Raise();
}

void RhythmTrackPlayer::OnPaused(bool isPaused) {
    // A repeated notice of the same state must not move the pause mark or count a span twice.
    if (std::exchange(IsPaused, isPaused) == isPaused) return;
    if (const Ref<MusicPlayer> player = MusicPlayer::Instance()) player->PauseMusic(isPaused);

    if (isPaused) {
        m_pauseStartDspTime = AudioSystem::Clock();
    } else {
        const double span = AudioSystem::Clock() - m_pauseStartDspTime;
        m_timeSpentPaused += span;
        m_lastDSPTime += span;  // Or the track time would read too early until the next frame.
    }
}

}  // namespace orvex
