/*
 * Binds one row of the board to one player and keeps its toggles, icons, voice and ignore state in
 * line with the session's choices. A toggle only writes the choice to SessionData; the subscribed
 * handlers read it back from the table and apply it. Initialise must come first, and Uninitialize
 * must end the subscriptions before the row is destroyed. The local player's row differs: muting
 * acts on the recorder, and there is no ignore toggle.
 */
#include "multiplayer/session/player_board_item.h"

#include "core/logging/logging.h"
#include "engine/audio/audio_source.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/voice/recorder.h"
#include "multiplayer/voice/session_voice_client.h"
#include "multiplayer/voice/voice_speaker.h"
#include "platform/provider_base.h"

namespace orvex {

DESCRIBE_TYPE(PlayerBoardItem) {
    FIELD(m_playerNameText).Required();
    FIELD(m_muteToggle).Required();
    FIELD(m_ignoreToggle).Required();
    FIELD(m_localPlayerIconMuted);
    FIELD(m_localPlayerIconNotMuted);
    FIELD(m_proxieIconMuted);
    FIELD(m_proxieIconNotMuted);
    FIELD(m_mutedOnImage).Required();
    FIELD(m_mutedOffImage).Required();
    FIELD(m_ignoreOnImage).Required();
    FIELD(m_ignoreOffImage).Required();
    FIELD(m_namelessName);
    OPERATION(OnMuteToggled);
    OPERATION(OnIgnoreToggled);
}

// False as well when the player is gone, so such a row is handled as another player's.
bool PlayerBoardItem::IsLocalRow() const { return m_networkPlayer && m_networkPlayer->HasInputAuthority(); }

void PlayerBoardItem::Initialise(NetworkPlayer& networkPlayer) {
    m_networkPlayer = &networkPlayer;
    // Kept apart from the player object, so that table lookups and the placeholder name still work
    // once that object is gone.
    m_playerRef = networkPlayer.InputAuthority();
    m_playerNameText->SetRichText(false);  // A name is what the player wrote, tags and all.
    ShowName();
    const bool local = IsLocalRow();
    m_mutedOnImage->SetSprite(local ? m_localPlayerIconMuted : m_proxieIconMuted);
    m_mutedOffImage->SetSprite(local ? m_localPlayerIconNotMuted : m_proxieIconNotMuted);
    m_ignoreToggle->Owner().SetActive(!local);
    // Subscribing comes last because both handlers read the player and its reference, which are
    // set above.
    if (SessionData* data = SessionData::Instance.Get()) {
        data->CallAndSubscribePlayerMuted(this, &PlayerBoardItem::MutedChanged);
        data->CallAndSubscribePlayerIgnored(this, &PlayerBoardItem::IgnoreChanged);
    }
}

// Returns whether a real name was shown; the board repeats the call on later passes while it is
// false. The spawn test comes first, so an object that is not spawned is never asked for its name.
bool PlayerBoardItem::ShowName() {
    const bool spawned = m_networkPlayer && m_networkPlayer->IsSpawned();
    const std::string name = spawned ? m_networkPlayer->PlainName() : std::string();
    const std::string shown = name.empty() ? m_namelessName.Format(m_playerRef.raw) : name;
    m_playerNameText->SetText(shown);
    Owner().SetName(shown);
    return !name.empty();
}

void PlayerBoardItem::Uninitialize() {
    SessionData* data = SessionData::Instance.Get();
    if (!data) return;
    data->UnSubscribePlayerMuted(this, &PlayerBoardItem::MutedChanged);
    data->UnSubscribePlayerIgnored(this, &PlayerBoardItem::IgnoreChanged);
}

void PlayerBoardItem::OnMuteToggled(bool isMuted) {
    // Only unmuting oneself asks for the microphone. The choice is stored right after, without
    // waiting for the answer.
    if (IsLocalRow() && !isMuted && Platform::ProviderBase::Instance) {
        Platform::ProviderBase::Instance->RequestMicrophonePermission();
    }
    if (SessionData* data = SessionData::Instance.Get()) data->SetMuted(m_playerRef, isMuted);
}

void PlayerBoardItem::OnIgnoreToggled(bool isIgnored) {
    if (SessionData* data = SessionData::Instance.Get()) data->SetIgnored(m_playerRef, isIgnored);
}

void PlayerBoardItem::MutedChanged(const SessionData::PlayerTable& table) {
    const auto found = table.find(m_playerRef);
    // A player without an entry has made no change here, so the row keeps its present state.
    if (found == table.end()) return;
    const bool muted = found->second;
    ApplyToVoice(muted);
    // Setting the toggle without notifying keeps this from running OnMuteToggled, which would
    // write the same choice back to SessionData.
    m_muteToggle->SetIsOnWithoutNotify(muted);
    m_mutedOnImage->Owner().SetActive(muted);
    m_mutedOffImage->Owner().SetActive(!muted);
}

void PlayerBoardItem::ApplyToVoice(bool muted) const {
    const SessionVoiceClient* voice = SessionVoiceClient::Instance.Get();
    if (IsLocalRow()) {
        const Ref<Recorder> recorder = ServerManager::Instance ? ServerManager::Instance->Recorder() : nullptr;
        if (recorder) recorder->SetTransmitEnabled(!muted);
        return;
    }
    // Another player's voice plays from its head.
    if (m_networkPlayer && m_networkPlayer->Speaker()) m_networkPlayer->Speaker()->SetEnabled(!muted);
    // The voice client may hold a speaker for this player too, so both get the same state; either
    // may be missing.
    if (const Ref<VoiceSpeaker> speaker = voice ? voice->SpeakerOf(m_playerRef) : nullptr) speaker->SetEnabled(!muted);
}

void PlayerBoardItem::IgnoreChanged(const SessionData::PlayerTable& table) {
    const auto found = table.find(m_playerRef);
    // The local player is never ignored, even if the table has an entry for it.
    if (found == table.end() || IsLocalRow()) return;
    const Ref<PlayerSpaceInvader> invader = m_networkPlayer ? m_networkPlayer->PlayerSpaceInvader() : nullptr;
    // Leaving here keeps the toggle and images unchanged, so they show an ignore state only once
    // the invader has been given it.
    if (!invader) {
        Logging::LogError("did not find network player", this);
        return;
    }
    invader->SetIgnore(found->second);
    m_ignoreToggle->SetIsOnWithoutNotify(found->second);
    m_ignoreOnImage->SetActive(found->second);
    m_ignoreOffImage->SetActive(!found->second);
}

}  // namespace orvex
