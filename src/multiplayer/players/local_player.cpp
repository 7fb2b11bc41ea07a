/*
 * Binds this device's rig to its networked player. `OnCreate` only claims the single instance;
 * `Initialise` later takes the networked hands, head and body, wires controllers and teleport to
 * them, and only then runs the base rig's set-up. From there the rig answers for its hands through
 * the networked ones, and `OnDestroy` undoes the set-up and gives up the instance.
 */
#include "multiplayer/players/local_player.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/reflection/describe.h"
#include "multiplayer/comfort/personal_space_protector.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/player_input_handler.h"
#include "player/hands/hand_skeleton.h"
#include "player/input/controller_aim.h"
#include "player/input/controller_input_base.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/pointer/vr_input_module.h"

namespace orvex {

DESCRIBE_TYPE(LocalPlayer) {}

void LocalPlayer::OnCreate() {
    // The base rig's set-up waits for `Initialise`, once the hands are known.
    if (LocalPlayerInstance && LocalPlayerInstance.Get() != this) {
        // Destroying at once runs this rig's `OnDestroy` while the instance still names the first
        // rig, so the first one's registrations stay untouched.
        engine::DestroyImmediate(Owner());
        return;
    }
    LocalPlayerInstance = this;
    m_spaceProtector = GetComponentInChildren<PersonalSpaceProtector>(Inactive::Include);
}

// Both networked hands must exist by now, since they are dereferenced without a check. Head, body,
// space protector and locomotion may be missing.
void LocalPlayer::Initialise(orvex::NetworkPlayer& networkPlayer) {
    m_networkPlayer = &networkPlayer;
    m_leftNetworkHand = networkPlayer.LeftNetworkHand();
    m_rightNetworkHand = networkPlayer.RightNetworkHand();
    m_padHologram = networkPlayer.PadHologram();
    m_networkHead = networkPlayer.NetworkHead();
    m_body = networkPlayer.Body();

    if (m_networkHead) m_networkHead->SetLocal(true);
    if (m_body) m_body->SetLocal(true);
    // Comes before the teleport wiring below, which reads the aim objects that `InitHand` creates.
    InitHand(*m_leftNetworkHand);
    InitHand(*m_rightNetworkHand);
    if (m_spaceProtector) m_spaceProtector->Initialize();

    if (const Ref<orvex::LocomotionController> locomotion = LocomotionController()) {
        if (const Ref<TeleportInputHandlerThumbstick> sticks = locomotion->m_teleportInputHandlerThumbstick) {
            // The arc leaves where the controller points, as the screens' ray does.
            const auto aim = [](const Ref<Object>& aim, const NetworkHand& hand) -> Ref<Object> {
                // There is no aim when the hand has no controller. The arc then starts from the
                // skeleton's root bone, or from the hand object itself if that is missing too.
                if (aim) return aim;
                const Ref<HandSkeleton> skeleton = hand.Skeleton();
                return skeleton && skeleton->m_rootBone ? skeleton->m_rootBone : Ref<Object>(&hand.Owner());
            };
            sticks->m_leftHand = aim(m_leftAim, *m_leftNetworkHand);
            sticks->m_rightHand = aim(m_rightAim, *m_rightNetworkHand);
            sticks->m_controllerInputLeft = m_leftNetworkHand->Controller();
            sticks->m_controllerInputRight = m_rightNetworkHand->Controller();
        }
    }

    // The base set-up deferred from `OnCreate` runs here, and `m_isSetUp` records it so that
    // `OnDestroy` tears down the base only if it was set up.
    Player::OnCreate();
    m_isSetUp = true;
    SetEnabled(true);
    if (m_movementController) m_movementController->SetEnabled(true);
    if (const Ref<orvex::LocomotionController> locomotion = LocomotionController()) locomotion->Owner().SetActive(true);
    if (m_inputModule) m_inputModule->Owner().SetActive(true);

    m_playerInputHandler = GetComponent<orvex::PlayerInputHandler>();
    if (m_playerInputHandler) m_playerInputHandler->Initialise(networkPlayer, *this);

    // After the base rig's listener, so that the session has the last word on this rig.
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(
        this, &LocalPlayer::ApplySessionLocomotion);
    IDialogNetworkPlayer::Instance = this;
    // Raised last, so listeners find the hands, the input handler and the dialog instance already
    // in place.
    s_onLocalPlayerSpawned->Raise();
}

void LocalPlayer::InitHand(NetworkHand& hand) {
    // Under the tracking space, the hand is carried along when the rig moves or turns.
    hand.Owner().SetParent(m_trackingSpace);
    // Another player's hand does not follow this device's controllers; this player's does, through the session.
    if (const Ref<ControllerInputBase> controller = hand.Controller()) {
        // With automatic updates off but tracking on, the controller still reads its device
        // without moving the hand object itself; otherwise it would compete with the pose that
        // comes through the session.
        controller->AutoUpdatePosition = false;
        controller->AutoUpdateRotation = false;
        controller->m_enableTracking = true;
        controller->SetEnabled(true);
        // A headset's controller points otherwise than the hand lies in it: the screens' ray and the teleport's arc
        // leave from where it points, within the networked hand.
        Object& aim = Object::Create("Aim", &hand.Owner());
        aim.AddComponent<ControllerAim>().Follow(controller);
        (hand.Side() == HandSide::Left ? m_leftAim : m_rightAim) = aim;
    }
}

// Continuous movement is replaced by `Blink` on this rig for the session; other modes stay as the
// base rig set them. The flag is set even when there is no locomotion controller, and the player's
// saved choice is not written.
void LocalPlayer::ApplySessionLocomotion(const SettingsPlayerDataObject& settings) {
    m_overridesLocomotionMode = settings.LocomotionMode() == LocomotionMode::Continuous;
    const Ref<orvex::LocomotionController> locomotion = LocomotionController();
    if (m_overridesLocomotionMode && locomotion) locomotion->SetLocomotionMode(LocomotionMode::Blink);
}

void LocalPlayer::OnDestroy() {
    if (LocalPlayerInstance.Get() != this) return;  // A second rig that removed itself.
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this, &LocalPlayer::ApplySessionLocomotion);
    // A rig destroyed before `Initialise` never ran the base `OnCreate`, so the base teardown is
    // skipped for it.
    if (m_isSetUp) Player::OnDestroy();
    m_overridesLocomotionMode = false;
    // Cleared only if it still points here, so another player's registration would survive.
    if (IDialogNetworkPlayer::Instance.Get() == this) IDialogNetworkPlayer::Instance = nullptr;
    LocalPlayerInstance = nullptr;
}

// Null until `Initialise` has run, as is the right hand.
Ref<IHand> LocalPlayer::LeftHand() const { return m_leftNetworkHand; }

Ref<IHand> LocalPlayer::RightHand() const { return m_rightNetworkHand; }

bool LocalPlayer::IsMovingOrTurning() const {
    if (!m_playerInputHandler) return false;
    const InputData input = m_playerInputHandler->InputData();
    // Two separate tests, because `HasState` with both bits combined would ask for a teleport and
    // a snap turn in the same tick.
    return input.HasState(InputState::Teleport) || input.HasState(InputState::SnapTurn);
}

void LocalPlayer::RpcModalDialogChangedState(bool active) {
    // Dropped without effect while there is no spawned networked player to carry the call.
    if (m_networkPlayer && m_networkPlayer->IsSpawned()) m_networkPlayer->RpcModalDialogChangedState(active);
}

void LocalPlayer::UnsetGrabbables() {
    // Each hand is checked on its own, so one that is missing or not spawned does not keep the
    // other from letting go.
    for (const Ref<NetworkHand>& hand : {m_leftNetworkHand, m_rightNetworkHand}) {
        if (hand && hand->IsSpawned()) hand->RpcUnsetGrabbable();
    }
}

}  // namespace orvex
