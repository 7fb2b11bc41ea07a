#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "multiplayer/players/body_keeper.h"
#include "multiplayer/players/network_hand.h"

namespace engine {
class AudioSource;
}

namespace orvex {

class Body;
class Faction;
class FruitConfig;
class IPadHologram;
class LocalPlayer;
class NetworkedGameMode;
class NetworkedPlayerAvatar;
class NetworkGrabbable;
class NetworkHead;
class NetworkPad;
class NetworkSocket;
class PlayerAvatar;
class PlayerData;
class PlayerSpaceInvader;
class ProjectileManager;
class RemotePlayer;
class SyncedFruit;
class UnlockableList;

/// Every player of a session has one, spawned by the host when the player joins, with that player as its input
/// authority; every peer holds a copy. It carries the player's name and platform id, the arena game mode and faction
/// that the player is given, the feature blocks that an arena game switches, and where the player's feet are.
///
/// On the owner's device it builds the local rig (`LocalPlayer`) and binds it to the networked hands, head, torso and
/// pad; elsewhere it lends a `RemotePlayer` view that shows the name above the head. Each tick the host and the owner
/// apply the player's input record to the hands and the head.
class NetworkPlayer : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkPlayer, NetworkBehaviour);

public:
    using RpcInfo = engine::net::RpcInfo;
    template <class T>
    using Networked = engine::net::Networked<T>;

    /// On every peer, whenever a player's name changes there.
    static inline PerRun<Event<NetworkPlayer&>> OnAnyNameChanged;

    // Replicated: only the host writes them, but for `FeetPosition`, which the owner predicts from its own input.

    Networked<engine::net::NetworkString<32>> PlayerName{this, &NetworkPlayer::OnPlayerNameChanged};
    /// `PlayerName` as every label draws it: one line of what can be seen, whatever a host wrote there.
    std::string PlainName() const;
    Networked<engine::net::NetworkString<16, true>> PlayerId{this};
    /// The `NetworkedGameMode` that the player is assigned to, or none.
    Networked<engine::net::NetworkBehaviourId> CurrentGameMode{this};
    /// The player's `Faction` as its index in the scene's `FactionsHolder`; -1 for none.
    Networked<std::int32_t> FactionId{this, -1};
    Networked<bool> LocomotionBlock{this, false, &NetworkPlayer::OnLocomotionBlockChanged};
    Networked<bool> GrabBlock{this, false, &NetworkPlayer::OnGrabBlockChanged};
    Networked<bool> SettingsBlock{this, false, &NetworkPlayer::OnSettingsBlockChanged};
    /// Where the rig's root stands, in world space, at 0.001.
    Networked<Vec3> FeetPosition{this};

    /// The hashed platform id that the player sent. On the host only.
    std::string AnalyticsId;

    Ref<NetworkHand> LeftNetworkHand() const { return m_leftNetworkHand; }
    Ref<NetworkHand> RightNetworkHand() const { return m_rightNetworkHand; }
    /// The right hand, or the left one when the player's settings flip the movement hands.
    Ref<NetworkHand> DominantHand() const;
    Ref<NetworkHand> UndominantHand() const;
    Ref<orvex::NetworkHead> NetworkHead() const { return m_networkHead; }
    Ref<orvex::Body> Body() const { return m_body; }
    Ref<NetworkPad> Pad() const { return m_networkPad; }
    Ref<IPadHologram> PadHologram() const { return m_padHologram; }
    Ref<PlayerAvatar> Avatar() const { return m_avatar; }
    Ref<orvex::NetworkedPlayerAvatar> NetworkedPlayerAvatar() const { return m_networkedPlayerAvatar; }
    Ref<NetworkSocket> SocketHead() const { return m_socketHead; }
    Ref<engine::AudioSource> Speaker() const { return m_speaker; }
    Ref<Object> HitBoxRoot() const { return m_hitBoxRootTransform; }
    Ref<orvex::PlayerData> PlayerData() const { return m_playerData; }
    Ref<orvex::ProjectileManager> ProjectileManager() const { return m_projectileManager; }
    Ref<orvex::PlayerSpaceInvader> PlayerSpaceInvader() const { return m_playerSpaceInvader; }
    /// The owner's rig; empty on other peers.
    Ref<orvex::LocalPlayer> LocalPlayer() const { return m_localPlayer; }
    /// The view lent on other peers; empty on the owner.
    Ref<orvex::RemotePlayer> RemotePlayer() const { return m_remotePlayer; }
    /// The blend of `FeetPosition` for this frame's render.
    Vec3 InterpolatedFeetPosition() const;

    /// The faction of `FactionId` in the scene's holder, or none.
    Ref<orvex::Faction> Faction() const;
    void SetFaction(const Ref<orvex::Faction>& faction);

    // On the host.

    /// Spawns the networked template of the list's member with that id, or of its first member when the id is not in
    /// the list, into `hand`. Null when that template has no `NetworkGrabbable`.
    NetworkGrabbable* SpawnInHand(NetworkHand& hand, const UnlockableList& list, const std::string& id);
    NetworkGrabbable* SpawnInHand(NetworkHand& hand, const NetworkGrabbable& source);
    /// A fruit of that kind held in `socket`; null, with the socket left as it was, when no networked fruit was made.
    SyncedFruit* Spawn(NetworkSocket& socket, const FruitConfig& config);
    /// Despawns what the hand holds; the player's own pad is closed instead, and a prop of a place goes back to it.
    void Despawn(NetworkHand& hand);
    void Despawn(NetworkSocket& socket);
    /// The host sends the player's standing point to `place` (into the arena, or back from it): the player's records
    /// may start anew from there.
    void ExpectArrival(Vec3 place);

    /// Opens the pad in the non-dominant hand when it rests, and closes it when it is held.
    void TogglePad();
    /// The player's voice fades with the template's curve in an arena game, logarithmically elsewhere.
    void SetVoiceChatMode(bool inGame);

    /// The player opened (true) or closed (false) a modal dialog. On the host.
    Event<NetworkPlayer&, bool>& OnModalDialogStateChanged() { return m_onModalDialogStateChanged; }

    // Remote calls, to the host, from the player's own peer or the host only.

    void SetUpPlayer(const RpcInfo& info, std::string playerName, std::string playerId, std::string analyticsId);
    engine::net::Rpc<&NetworkPlayer::SetUpPlayer> RpcSetUpPlayer{this, kFromOwner, kToHost};
    /// Only a hand of this player's, and only what the host put into this player's hands; the pad closes.
    void DespawnFromOwner(const RpcInfo& info, engine::net::NetworkBehaviourId hand);
    engine::net::Rpc<&NetworkPlayer::DespawnFromOwner> RpcDespawn{this, kFromOwner, kToHost};
    void ModalDialogChangedState(const RpcInfo& info, bool active);
    engine::net::Rpc<&NetworkPlayer::ModalDialogChangedState> RpcModalDialogChangedState{this, kFromOwner, kToHost};

private:
    static constexpr auto kFromOwner =
        engine::net::RpcSources::InputAuthority | engine::net::RpcSources::StateAuthority;
    static constexpr auto kToHost = engine::net::RpcTargets::StateAuthority;

    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    /// On the host: keeps another player's record to what a body can do, and counts what it claimed beyond that.
    void KeepBody(InputData& input);

    void OnPlayerNameChanged();
    void OnLocomotionBlockChanged();
    void OnGrabBlockChanged();
    void OnSettingsBlockChanged();
    void SpawnLocalPlayer();
    /// The grabbable of the player's pad; none without a pad.
    Ref<orvex::NetworkGrabbable> PadGrabbable() const;
    void TakeRemotePlayer();

    Ref<orvex::RemotePlayer> m_remotePlayerTemplate;
    Ref<NetworkHand> m_leftNetworkHand;
    Ref<NetworkHand> m_rightNetworkHand;
    Ref<orvex::NetworkHead> m_networkHead;
    Ref<orvex::Body> m_body;
    Ref<PlayerAvatar> m_avatar;
    Ref<orvex::NetworkedPlayerAvatar> m_networkedPlayerAvatar;
    Ref<NetworkPad> m_networkPad;
    Ref<IPadHologram> m_padHologram;
    Ref<Object> m_hitBoxRootTransform;
    Ref<engine::AudioSource> m_speaker;
    Ref<NetworkSocket> m_socketHead;

    Ref<orvex::PlayerData> m_playerData;
    Ref<orvex::ProjectileManager> m_projectileManager;
    Ref<orvex::PlayerSpaceInvader> m_playerSpaceInvader;
    Ref<orvex::LocalPlayer> m_localPlayer;
    Ref<orvex::RemotePlayer> m_remotePlayer;
    engine::net::Interpolator<Vec3> m_netVector3Interpolator;
    Event<NetworkPlayer&, bool> m_onModalDialogStateChanged;
    /// On the host: what it spawned into this player's hands, which the player may put away.
    std::vector<engine::net::NetworkId> m_handedOut;
    /// On the host: what it believes of the player's body.
    BodyKeeper m_keptBody;
};

}  // namespace orvex
