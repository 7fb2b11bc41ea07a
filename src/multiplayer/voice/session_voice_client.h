#pragma once

#include <cstdint>
#include <map>

#include "core/prelude.h"
#include "engine/net/network_config.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "multiplayer/session/session_data.h"

namespace engine {
class AudioSource;
namespace net {
class Runner;
class VoiceChannel;
}  // namespace net
}  // namespace engine

namespace orvex {

class Recorder;
class VoiceSpeaker;

/// This device's voice in a session, beside the runner with a `VoiceChannel` and the primary `Recorder`. It records
/// once the platform has said that there is a microphone (and, after a pause, that the system lets the game record),
/// and plays every other player's voice through a speaker at that player's head. Muting a player in the session's
/// tables silences that speaker at once; muting this device's own player stops the sending.
class SessionVoiceClient : public Component {
    DECLARE_TYPE(SessionVoiceClient, Component);

public:
    using PlayerRef = engine::net::PlayerRef;

    static inline PerRun<Ref<SessionVoiceClient>> Instance;

    /// None when nothing beside it records.
    Ref<orvex::Recorder> PrimaryRecorder() const { return m_primaryRecorder; }
    Ref<engine::net::VoiceChannel> Channel() const { return m_channel; }
    /// The voice's connection settings: the session's own, or, when the game's configuration overrides the networking,
    /// the session manager's with the voice's overrides on top. The voice travels with the session's runner, so these
    /// only name the voice's application; nothing connects with them.
    const engine::net::AppSettings& Settings() const { return m_settings; }
    /// That player's speaker, beside `NetworkPlayer::Speaker()`; none for this device's own player, and until the
    /// player's object has come.
    Ref<VoiceSpeaker> SpeakerOf(PlayerRef player) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void TakeSettings();
    void OnApplicationStateChanged(bool isPaused);
    /// Asks the platform whether there is a microphone; recording is on exactly when there is, and when
    /// `needsPermission`, the system also lets the game record.
    void AskForMicrophone(bool needsPermission);
    void MicrophoneAnswered(std::uint32_t question, bool needsPermission, bool isAvailable);

    /// The session's tables of this runner's session object, or the instance.
    Ref<SessionData> CurrentSessionData() const;
    void FollowSessionData();
    void MutedChanged(const SessionData::PlayerTable& table);
    void ApplyMute(PlayerRef player, bool isMuted);
    /// A speaker for every other player whose head has come, and none for those who left.
    void UpdateSpeakers();
    Ref<engine::AudioSource> VoiceSourceOf(PlayerRef player) const;

    Ref<orvex::Recorder> m_primaryRecorder;
    Ref<engine::net::VoiceChannel> m_channel;
    Ref<engine::net::Runner> m_runner;
    Ref<SessionData> m_sessionData;
    engine::net::AppSettings m_settings;
    SessionData::PlayerTable m_muted;
    std::map<PlayerRef, Ref<VoiceSpeaker>> m_speakers;
    std::uint32_t m_question = 0;  ///< Of the newest question to the platform; a pause outdates the answers before.
};

}  // namespace orvex
