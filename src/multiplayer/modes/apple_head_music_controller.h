#pragma once

#include "engine/net/network_behaviour.h"
#include "multiplayer/modes/networked_game_mode.h"

namespace orvex {

class AppleHeadGameMode;
class AudioFader;

/// On every peer: while an apple-head game plays, the local player hears the attackers' music while shooting and the
/// defender's while carrying the apple; both fade out when the game is over.
class AppleHeadMusicController : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(AppleHeadMusicController, NetworkBehaviour);

public:
    using GameState = NetworkedGameMode::GameState;

    void StopAllMusic(bool fadeOut);
    bool IsAttacker() const { return m_isAttacker; }

private:
    void OnNetworkTick() override;
    void OnStateChanged();
    void OnCarrierChanged();
    void StartMusic(bool attacker);
    void SwitchTrack(bool attacker);
    /// Whether the local player is not the one of slot `slot`.
    bool IsAttackerFor(int slot) const;

    Ref<AppleHeadGameMode> m_gameMode;
    Ref<AudioFader> m_attackerMusic;
    Ref<AudioFader> m_defenderMusic;
    float m_finalFadeOutDuration = 0.75;  ///< Seconds.

    GameState m_currentState = GameState::Inactive;
    GameState m_prevState = GameState::Inactive;
    int m_currentActivePlayer = -1;
    int m_prevActivePlayer = -1;
    engine::net::PlayerRef m_activePlayerRef;
    bool m_localPlayerInGame = false;
    bool m_isAttacker = false;
};

}  // namespace orvex
