#pragma once

#include "player/rig/player.h"
#include "ui/dialogs/modal_dialog.h"

namespace orvex {

class Body;
class NetworkHand;
class NetworkHead;
class NetworkPlayer;
class PersonalSpaceProtector;
class PlayerInputHandler;
class SettingsPlayerDataObject;

/// The rig of the player on this device while in a session. The player's `NetworkPlayer` makes it when it spawns here,
/// as its child, and binds it to the networked hands, head and torso, which stand in for the rig's own.
///
/// In a session, smooth locomotion gives way to blink teleports; the saved choice stays as the player made it.
class LocalPlayer : public Player, public IDialogNetworkPlayer {
    DECLARE_TYPE(LocalPlayer, Player, IDialogNetworkPlayer);

public:
    /// The one live networked rig, or none.
    static inline PerRun<Ref<LocalPlayer>> LocalPlayerInstance;
    /// Once a networked rig is ready.
    static inline PerRun<Event<>> s_onLocalPlayerSpawned;

    /// Binds the rig to `networkPlayer` and sets it up. Called once, when the player object spawns on its owner.
    void Initialise(NetworkPlayer& networkPlayer);
    /// Puts the hand under the tracking space and lets the rig move it.
    void InitHand(NetworkHand& hand);

    Ref<IHand> LeftHand() const override;
    Ref<IHand> RightHand() const override;
    /// While the last input record marks a teleport or a snap turn.
    bool IsMovingOrTurning() const override;

    Ref<orvex::NetworkPlayer> NetworkPlayer() const { return m_networkPlayer; }
    Ref<orvex::NetworkHead> NetworkHead() const { return m_networkHead; }
    Ref<orvex::Body> Body() const { return m_body; }
    Ref<PersonalSpaceProtector> SpaceProtector() const { return m_spaceProtector; }
    Ref<orvex::PlayerInputHandler> PlayerInputHandler() const { return m_playerInputHandler; }

    // What the dialogs ask of the player in a session.
    void RpcModalDialogChangedState(bool active) override;
    void UnsetGrabbables() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ApplySessionLocomotion(const SettingsPlayerDataObject& settings);

    Ref<NetworkHand> m_leftNetworkHand;
    Ref<NetworkHand> m_rightNetworkHand;
    Ref<orvex::PlayerInputHandler> m_playerInputHandler;
    Ref<orvex::NetworkPlayer> m_networkPlayer;
    Ref<orvex::NetworkHead> m_networkHead;
    Ref<orvex::Body> m_body;
    Ref<PersonalSpaceProtector> m_spaceProtector;
    /// The session replaced the saved smooth locomotion with blinks on this rig, and only here: the save keeps it.
    bool m_overridesLocomotionMode = false;
    bool m_isSetUp = false;  ///< The base rig's set-up ran.
};

}  // namespace orvex
