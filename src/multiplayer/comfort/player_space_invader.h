#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/rpc.h"

namespace orvex {

class NetworkGrabbable;
class NetworkHand;
class NetworkedGameMode;
class PersonalSpaceInvader;

/// On each player's object: whether this device ignores that player. An ignored player's avatar, what the player holds
/// and whatever else is registered as the player's (the pad, arrow traces) are hidden here, and nowhere else. While an
/// arena game runs the host suspends every ignore, so that each participant is seen, and the choice returns after it.
class PlayerSpaceInvader : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(PlayerSpaceInvader, NetworkBehaviour);

public:
    bool IsIgnored() const { return m_isIgnored; }
    void SetIgnore(bool isIgnored);

    /// Registers an object of this player's, hidden at once while the player is ignored.
    void AddSpaceInvader(PersonalSpaceInvader& personalSpaceInvader);
    /// Forgets it, and shows it.
    void RemoveSpaceInvader(PersonalSpaceInvader& personalSpaceInvader);

    /// Going into a game suspends the ignore; coming out restores what it was.
    void SetGameIgnore(const engine::net::RpcInfo& info, bool goingInGame);
    engine::net::Rpc<&PlayerSpaceInvader::SetGameIgnore> RpcSetGameIgnore{this, engine::net::RpcSources::StateAuthority,
                                                                          engine::net::RpcTargets::All};

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnGameStarted(NetworkedGameMode& mode);
    void OnGameEnded(NetworkedGameMode& mode);

    bool IsLocalPlayers() const;
    void ListenToGrabs();
    void StopListeningToGrabs();
    void HandleTickGrab(NetworkGrabbable& grabbable, NetworkHand& hand);
    void HandleTickRelease(NetworkGrabbable& grabbable);
    /// Of this player's session here: in one process, each runner is a device of its own.
    bool IsOnThisDevice(const NetworkGrabbable& grabbable) const;
    void HideHeldBy(const Ref<NetworkHand>& hand);
    void Hide(PersonalSpaceInvader& invader);
    void Show(PersonalSpaceInvader& invader);

    Ref<PersonalSpaceInvader> m_playerInvader;

    Ref<NetworkHand> m_networkHandRight;
    Ref<NetworkHand> m_networkHandLeft;
    bool m_isIgnored = false;
    bool m_ignoreStateBeforeGame = false;
    std::vector<Ref<PersonalSpaceInvader>> m_invadersToHide;
    /// May hold one more than once; each show takes one entry.
    std::vector<Ref<PersonalSpaceInvader>> m_invadersHidden;
};

}  // namespace orvex
