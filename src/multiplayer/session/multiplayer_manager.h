#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "platform/session.h"

namespace engine {
class AudioListener;
}

namespace orvex {

/// What the player sees of joining and leaving a session: every connect and disconnect fades sound and screen, shows
/// the loading dialog with its stages, loads the destination's scenes and swaps the single-player rig for the networked
/// one or back. It also shows the server-unresponsive dialog, ends a session that timed out, and turns every abnormal
/// end of a session into a message and a return to the hub.
///
/// Each operation starts a sequence and returns at once. One sequence is meant to run at a time: callers test
/// `IsConnectingOrDisconnecting`.
class MultiplayerManager : public Component, public Platform::ISessionFlow {
    DECLARE_TYPE(MultiplayerManager, Component, ISessionFlow);

public:
    using ShutdownReason = engine::net::ShutdownReason;

    static inline PerRun<Ref<MultiplayerManager>> Instance;

    /// The message of a session that ended so; none for `Ok`, which the player asked for.
    static std::optional<std::string_view> MessageTermOf(ShutdownReason reason);
    /// Whether the text is an IPv4 address in dotted decimals, and nothing else.
    static bool IsIPv4Address(std::string_view text);

    bool IsConnectingOrDisconnecting() const override { return m_isConnectingOrDisconnecting; }
    /// The destination of the current or last sequence.
    AreaType CurrentArea() const { return m_currentArea; }

    /// Without a room name, any open public room. Without a region the configured one; an empty one lets the lobby
    /// choose.
    void Connect(std::optional<std::string> roomName, bool isPublic, std::optional<std::string> region, AreaType area);
    void Connect(AreaType area, std::optional<std::string> region);
    /// Hosts a private room, under a new invite code when no name is given, and gives the room's name.
    std::string HostPrivate(std::optional<std::string> roomName, std::optional<std::string> region, AreaType area);
    void JoinPrivate(std::string roomName, std::optional<std::string> region, AreaType area);
    /// For developers: a private room named after this device's IPv4 address as the lobby sees it, so that the games
    /// behind one router (or on one machine) meet; asked of a web service instead when `m_publicAddressUrl` is set.
    void ConnectLocalNetwork();
    /// For developers: a private room named after this machine.
    void ConnectPrivateMachineName();
    void Disconnect(AreaType area) override;
    void DestroyPlayer();
    /// Fades to black and leaves the session, without a rig to come back to.
    void Leave();

    std::string Connect(const Platform::ConnectRequest& request) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnSessionEnded(ShutdownReason reason);
    void OnServerUnresponsive(bool isUnresponsive);
    void OnServerTimeout();
    void OnAccepted() { m_accepted = true; }
    void OnUnresponsiveDisconnect();

    Routine ConnectSequence(std::optional<std::string> roomName, bool isPublic, std::optional<std::string> region,
                            AreaType area);
    Routine DisconnectSequence(AreaType area);
    Routine SessionEndedSequence(std::string messageTerm, AreaType area);
    Routine UnresponsiveSequence(bool isUnresponsive);
    Routine LeaveSequence();
    Routine ConnectLocalNetworkSequence();

    Routine FadeToBlack();
    Routine FadeClear();
    Routine WaitForNoRig();
    /// Spawns the rig at the world's origin, held out of the areas until `PlaceRig` moves it to where it arrives.
    void SpawnSinglePlayerRig();
    void PlaceRig(AreaType area);
    Routine LoadArea(AreaType area, bool keepDialogOpen);
    void BeginSequence(AreaType area);
    /// Gives back the rig's locks and the platform's performance level.
    void EndSequence();
    void FadeSound(bool fadeIn, float time);
    static void SetScreenFade(float level);
    static bool IsNetworkedRig();
    void AddAudioListener();
    void RemoveAudioListener();

    /// Optional: a web service that answers with the caller's IPv4 address as text. Nothing leaves the machine for
    /// one unless it is set.
    std::string m_publicAddressUrl;
    float m_publicAddressTimeout = 5;  ///< Seconds.

    AreaType m_currentArea = AreaType::Unknown;
    bool m_isConnectingOrDisconnecting = false;
    bool m_accepted = false;
    Ref<engine::AudioListener> m_audioListener;
    RoutineHandle m_unresponsiveRoutine;
};

}  // namespace orvex
