#pragma once

#include "audio/music/music_playlist.h"

namespace orvex {

class GameEventGameCountdownStarted;
class GameEventGameOver;
class GameEventGamePaused;
class GameEventGameStart;

/// Plays a playlist's four tracks as layers of intensity that follow a game: its countdown, its last seconds, its
/// pauses and its end. It stands back for a level that brings its own music. Times are scaled seconds.
class ChallengeMusicController : public Component {
    DECLARE_TYPE(ChallengeMusicController, Component);

private:
    static constexpr int kCalmLayer = 0;
    static constexpr int kRestingLayer = 1;
    static constexpr int kPlayingLayer = 2;
    static constexpr int kNoLayer = -1;
    static constexpr float kOff = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void OnCountDownStarted(const GameEventGameCountdownStarted& event);
    void OnGameStart(const GameEventGameStart& event);
    void PauseMusic(const GameEventGamePaused& event);
    void OnGameOver(const GameEventGameOver& event);

    void UpdateInactivity();
    /// False when other music, or none, is on the player.
    bool StopOwnMusic();
    Routine PlayPlaylistAfterDelay(float delay, Ref<MusicPlaylist> playlist, int track);

    Ref<MusicPlaylist> m_playlist;
    bool m_useSpecificGameOverPlaylist = false;
    Ref<MusicPlaylist> m_gameOverPlaylist;
    bool m_useSpecificGameOverTrackIndex = false;
    int m_gameOverTrackIndex = 0;
    float m_fadeTime = 1;
    float m_maxIntensityTimeGap = 3;        ///< The top layer starts this long before the full time bonus runs out.
    float m_minIntensityCooldownTime = 10;  ///< From the end of a game to the calm layer.
    float m_inactiveTimeBeforeDisablingMusic = 30;

    int m_layerToResume = kNoLayer;
    int m_currentLayer = kCalmLayer;
    float m_maxIntensityCountdown = kOff;
    float m_minIntensityCountdown = kOff;
    bool m_isPaused = false;
    bool m_inGame = false;
    float m_timeSpentInactive = 0;
    bool m_musicEnabled = false;
};

}  // namespace orvex
