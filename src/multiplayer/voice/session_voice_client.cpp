/*
 * Decides when this device records and keeps a speaker for each remote player whose voice source
 * is there. Recording follows a question to the platform, asked at the start and after each
 * resume, whose numbered answer ends in the recorder's switch. Each late frame first picks up the
 * current session's mute table, then drops and adds speakers, then feeds them. The table is kept
 * in m_muted because a mute may be known before the speaker it applies to exists.
 */
#include "multiplayer/voice/session_voice_client.h"

#include "core/config/game_config.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/capture/microphone.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/net/voice/voice_channel.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/voice/recorder.h"
#include "multiplayer/voice/voice_speaker.h"
#include "platform/application_state_manager.h"
#include "platform/provider_base.h"

namespace orvex {

using engine::net::NetworkObject;

DESCRIBE_TYPE(SessionVoiceClient) {}

void SessionVoiceClient::OnCreate() {
    Instance = this;
    m_runner = GetComponent<engine::net::Runner>();
    m_channel = GetComponent<engine::net::VoiceChannel>();
    m_primaryRecorder = GetComponent<orvex::Recorder>();
    Platform::ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(
        this, &SessionVoiceClient::OnApplicationStateChanged);
}

// When it starts, the session manager has made its copy of the session's settings, after it made the runner.
void SessionVoiceClient::TakeSettings() {
    m_settings = engine::net::AppSettings::Global();
    const Ref<GameConfig> game = GameConfig::Instance();
    if (!game || !game->Data().m_networkOverrides) return;
    // Without a session manager, or before it has settings, the voice's overrides go on top of the
    // global settings taken above.
    if (ServerManager::Instance && ServerManager::Instance->AppSettings()) {
        m_settings = *ServerManager::Instance->AppSettings();
    }
    game->Data().m_networkOverrides->m_overrideVoice.Apply(m_settings);
}

void SessionVoiceClient::OnStart() {
    TakeSettings();
    if (!m_primaryRecorder) return;
    m_primaryRecorder->m_stopRecordingWhenPaused = true;
    // Off until the platform answers: only MicrophoneAnswered switches the recording on.
    m_primaryRecorder->SetRecordingEnabled(false);
    AskForMicrophone(false);
}

void SessionVoiceClient::OnDestroy() {
    Platform::ApplicationStateManagerBase::OnApplicationStateChanged->Unsubscribe(
        this, &SessionVoiceClient::OnApplicationStateChanged);
    if (m_sessionData) m_sessionData->UnSubscribePlayerMuted(this, &SessionVoiceClient::MutedChanged);
    // A later client may have put itself in Instance already, and must stay there.
    if (Instance == this) Instance = nullptr;
}

void SessionVoiceClient::OnApplicationStateChanged(bool isPaused) {
    if (!m_primaryRecorder) return;
    if (isPaused) {
        ++m_question;
        // Switched off and not merely held: the recorder lifts its own hold on the resume, and
        // would otherwise record before the new answer is in.
        m_primaryRecorder->SetRecordingEnabled(false);
    } else {
        AskForMicrophone(true);
    }
}

void SessionVoiceClient::AskForMicrophone(bool needsPermission) {
    // Each question gets a new number, and a pause uses one up without asking. If the start asks
    // question 1, a pause moves the count to 2 and the resume asks question 3; a late answer to 1
    // then matches nothing and is dropped.
    const std::uint32_t question = ++m_question;
    Platform::ProviderBase* platform = Platform::ProviderBase::Instance.Get();
    // With no platform to ask, the engine's own view of the microphone is the answer, given at
    // once, and no permission is demanded.
    if (!platform) return MicrophoneAnswered(question, false, engine::Microphone::Get().IsPresent());
    // The first time, the user is asked; after that, what the user answered stands.
    if (!needsPermission) platform->RequestMicrophonePermission();
    // The number is captured by value, so the answer carries the one it was asked under, whatever
    // m_question has become since.
    platform->IsMicrophoneAvailable(Callback<bool>(this, [this, question, needsPermission](bool isAvailable) {
        MicrophoneAnswered(question, needsPermission, isAvailable);
    }));
}

void SessionVoiceClient::MicrophoneAnswered(std::uint32_t question, bool needsPermission, bool isAvailable) {
    // An answer that a pause has outdated would switch the recording on before the next resume has its own.
    if (question != m_question || !m_primaryRecorder) return;
    if (!isAvailable) engine::Microphone::Get().ReportMissing("the platform found none");
    const Platform::ProviderBase* platform = Platform::ProviderBase::Instance.Get();
    // At the start the permission was only just requested, so availability alone decides. After a
    // resume both count: a microphone that is present but not permitted leaves the recording off.
    const bool isPermitted = !needsPermission || !platform || platform->HasMicrophonePermission();
    m_primaryRecorder->SetRecordingEnabled(isAvailable && isPermitted);
}

Ref<VoiceSpeaker> SessionVoiceClient::SpeakerOf(PlayerRef player) const {
    const auto found = m_speakers.find(player);
    return found != m_speakers.end() ? found->second : Ref<VoiceSpeaker>();
}

void SessionVoiceClient::OnLateFrame() {
    // Goes before UpdateSpeakers, which reads m_muted for the speakers it adds; the other way
    // round, a new speaker could take its mute from the previous session's table.
    FollowSessionData();
    UpdateSpeakers();
    for (const auto& [player, speaker] : m_speakers) {
        if (!speaker) continue;
        if (speaker->IsActiveAndEnabled()) {
            speaker->Feed();
        } else if (m_channel) {
            // A disabled speaker is not fed, so its player's voice is thrown away here each frame
            // and the end of a mute does not bring back old speech.
            m_channel->Discard(player);
        }
    }
}

Ref<SessionData> SessionVoiceClient::CurrentSessionData() const {
    // Several peers may share a process in a test: each follows the session object of its own runner.
    if (m_runner && m_runner->IsRunning()) {
        for (NetworkObject* object : m_runner->Objects()) {
            if (const Ref<NetworkSession> session = object->Owner().GetComponent<NetworkSession>()) {
                return &session->Data();
            }
        }
    }
    return SessionData::Instance;
}

void SessionVoiceClient::FollowSessionData() {
    const Ref<SessionData> current = CurrentSessionData();
    if (current == m_sessionData) return;
    // The old table must be let go before m_sessionData is overwritten, as the subscription could
    // not be reached afterwards.
    if (m_sessionData) m_sessionData->UnSubscribePlayerMuted(this, &SessionVoiceClient::MutedChanged);
    m_sessionData = current;
    m_muted.clear();
    if (m_sessionData) m_sessionData->CallAndSubscribePlayerMuted(this, &SessionVoiceClient::MutedChanged);
}

void SessionVoiceClient::MutedChanged(const SessionData::PlayerTable& table) {
    // Kept whole, since ApplyMute does nothing for a remote player who has no speaker yet;
    // UpdateSpeakers looks the player up here once the speaker is made.
    m_muted = table;
    for (const auto& [player, isMuted] : table) ApplyMute(player, isMuted);
}

void SessionVoiceClient::ApplyMute(PlayerRef player, bool isMuted) {
    // This device's own player has no speaker in m_speakers, so the mute goes to the recorder's
    // transmission and the recording itself goes on.
    if (m_runner && player == m_runner->LocalPlayer()) {
        if (m_primaryRecorder) m_primaryRecorder->SetTransmitEnabled(!isMuted);
        return;
    }
    const Ref<VoiceSpeaker> speaker = SpeakerOf(player);
    if (!speaker) return;
    // The source goes first: on unmuting, enabling the speaker starts a new stream, which needs a
    // source that is already enabled to play on.
    if (speaker->Source()) speaker->Source()->SetEnabled(!isMuted);
    speaker->SetEnabled(!isMuted);
}

Ref<engine::AudioSource> SessionVoiceClient::VoiceSourceOf(PlayerRef player) const {
    // The runner is used unchecked: UpdateSpeakers, the caller, has returned by now unless it is
    // running.
    const NetworkObject* object = m_runner->GetPlayerObject(player);
    if (!object) return {};
    if (const Ref<NetworkPlayer> networkPlayer = object->Owner().GetComponent<NetworkPlayer>()) {
        return networkPlayer->Speaker();
    }
    // A player object without the player's own behaviour still has a head to speak from.
    const Ref<NetworkHead> head = object->Owner().GetComponentInChildren<NetworkHead>(Inactive::Include);
    return head ? head->VoiceAudioSource() : Ref<engine::AudioSource>();
}

void SessionVoiceClient::UpdateSpeakers() {
    // Entries also go when their speaker has been destroyed, so that a player whose object is
    // replaced gets a new one below. Once the session ends, the whole map empties.
    std::erase_if(m_speakers, [&](const auto& entry) {
        return !entry.second || !m_runner || !m_runner->IsRunning() || !m_runner->IsPlayerValid(entry.first);
    });
    if (!m_runner || !m_runner->IsRunning() || !m_channel) return;
    for (const PlayerRef player : m_runner->ActivePlayers()) {
        if (player == m_runner->LocalPlayer() || m_speakers.contains(player)) continue;
        const Ref<engine::AudioSource> source = VoiceSourceOf(player);
        // The player stays out of the map and is tried again next frame, until the source exists.
        if (!source) continue;
        // A speaker left on this source by an earlier entry is taken up again, so that two never
        // play through one source.
        Ref<VoiceSpeaker> speaker = source->Owner().GetComponent<VoiceSpeaker>();
        if (!speaker) speaker = &source->Owner().AddComponent<VoiceSpeaker>();
        speaker->Initialise(player, *m_channel, *source);
        // Must precede ApplyMute, which finds the speaker through this map.
        m_speakers.emplace(player, speaker);
        if (const auto muted = m_muted.find(player); muted != m_muted.end()) ApplyMute(player, muted->second);
    }
}

}  // namespace orvex
