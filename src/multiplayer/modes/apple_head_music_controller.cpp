/*
 * Plays one of two music tracks on each peer, depending on whether the local player is the carrier
 * or one of the shooters. Every tick it copies the mode's replicated state and carrier slot and
 * compares them with the previous tick's. A state change starts or ends the music, and a carrier
 * change during play swaps the tracks. Peers whose player holds no slot when play begins hear
 * nothing from either path.
 */
#include "multiplayer/modes/apple_head_music_controller.h"

#include "core/components/audio_fader.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/modes/apple_head_game_mode.h"

namespace orvex {

using AfterFade = AudioFader::AfterFade;

DESCRIBE_TYPE(AppleHeadMusicController) {
    FIELD(m_gameMode).Required();
    FIELD(m_attackerMusic);
    FIELD(m_defenderMusic);
    FIELD(m_finalFadeOutDuration);
    OPERATION(StopAllMusic);
}

void AppleHeadMusicController::OnNetworkTick() {
    // Resimulated ticks replay the past, so reacting to them could trigger a track change twice.
    if (!m_gameMode || !m_gameMode->IsSpawned() || Runner().IsResimulation()) return;
    m_currentActivePlayer = m_gameMode->ActivePlayerIndex;
    m_currentState = m_gameMode->CurrentState;
    if (m_currentState != m_prevState) {
        // Runs before m_prevState is updated, because the handler needs both ends of the
        // transition. It also goes ahead of the carrier check, which relies on
        // m_localPlayerInGame.
        OnStateChanged();
        m_prevState = m_currentState;
    }
    if (m_currentActivePlayer != m_prevActivePlayer) {
        OnCarrierChanged();
        m_prevActivePlayer = m_currentActivePlayer;
    }
}

bool AppleHeadMusicController::IsAttackerFor(int slot) const {
    return m_gameMode->SlotAt(slot).m_playerRef != Runner().LocalPlayer();
}

void AppleHeadMusicController::OnStateChanged() {
    if (m_currentState == GameState::Playing && m_prevState == GameState::StartGameSequence) {
        m_localPlayerInGame = false;
        const engine::net::PlayerRef local = Runner().LocalPlayer();
        for (int i = 0; i < NetworkedGameMode::kSlotCount; ++i) {
            if (m_gameMode->SlotAt(i).m_playerRef == local) m_localPlayerInGame = true;
        }
        if (m_localPlayerInGame) StartMusic(IsAttackerFor(m_currentActivePlayer));
        return;
    }
    // Relies on the declaration order of GameState: any value after PlayingScored ends the music.
    if (static_cast<int>(m_currentState) > static_cast<int>(GameState::PlayingScored) && m_localPlayerInGame &&
        m_currentActivePlayer != -1) {
        StopAllMusic(true);
        // Setting both to -1 keeps the carrier comparison later in this tick from seeing a change.
        m_currentActivePlayer = -1;
        m_prevActivePlayer = -1;
    }
}

void AppleHeadMusicController::OnCarrierChanged() {
    if (m_currentState != GameState::Playing || !m_localPlayerInGame) return;
    m_activePlayerRef = m_gameMode->SlotAt(m_currentActivePlayer).m_playerRef;
    SwitchTrack(m_activePlayerRef != Runner().LocalPlayer());
}

void AppleHeadMusicController::StartMusic(bool attacker) {
    if (m_attackerMusic) {
        // The shooters' track is started even for the carrier, but muted, so SwitchTrack can later
        // bring it in by unmuting.
        m_attackerMusic->Mute(!attacker);
        m_attackerMusic->Play(attacker);
    }
    if (!attacker && m_defenderMusic) m_defenderMusic->Play(true);
    m_isAttacker = attacker;
}

void AppleHeadMusicController::SwitchTrack(bool attacker) {
    if (!m_localPlayerInGame) return;
    m_isAttacker = attacker;
    if (!attacker) {
        if (m_attackerMusic && m_attackerMusic->IsPlaying()) m_attackerMusic->FadeOut(AfterFade::Mute);
        if (m_defenderMusic) m_defenderMusic->Play(true);
        return;
    }
    if (m_defenderMusic && m_defenderMusic->IsPlaying()) m_defenderMusic->Pause(true);
    // A track that is already audible is left alone, so when the apple passes between two other
    // players the music carries on without a new fade.
    if (m_attackerMusic && m_attackerMusic->IsMuted()) {
        m_attackerMusic->Mute(false);
        m_attackerMusic->FadeIn(true, AfterFade::Nothing);
    }
}

void AppleHeadMusicController::StopAllMusic(bool fadeOut) {
    for (const Ref<AudioFader>& track : {m_attackerMusic, m_defenderMusic}) {
        if (!track) continue;
        fadeOut ? track->FadeOut(AfterFade::Stop, m_finalFadeOutDuration) : track->Stop();
    }
}

}  // namespace orvex
