#include "ui/dialogs/modal_dialog.h"

#include "core/types/layers.h"
#include "game/manager/between_games.h"
#include "platform/provider_base.h"
#include "platform/session.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(ModalDialog) {
    FIELD(m_moveDialogToPlayer);
    FIELD(m_menusDistanceFromPlayer);
    FIELD(m_ui).Required();
    FIELD(m_visionBlocker).Required();
    FIELD(m_cameraCullingMask);
    FIELD(m_onOpen);
    FIELD(m_onClosed);
    OPERATION(Hide);
    OPERATION_AS("Show", [](Self& self) { self.SetActive(true); });
}

void ModalDialog::OnCreate() {
    m_visionBlocker->SetActive(false);
    m_ui->SetActive(false);
}

void ModalDialog::OnDestroy() {
    if (IsActive) ReleasePlayer();
}

void ModalDialog::SetActive(bool active) {
    if (IsActive == active) return;
    IsActive = active;
    if (active) {
        while (Current && Current != this && Current->IsActive) Current->Hide();
        Current = this;
        ActivateToNewPlayer();
        m_onOpen.Raise();
    } else {
        ReleasePlayer();
        m_onClosed.Raise();
        // A listener may have opened a dialog, even this one.
        if (Current == this && !IsActive) Current = nullptr;
    }
    m_ui->SetActive(IsActive);
    m_visionBlocker->SetActive(IsActive);

    const auto& networkPlayer = IDialogNetworkPlayer::Instance;
    if (networkPlayer && Platform::Session::InGame()) networkPlayer->RpcModalDialogChangedState(IsActive);
}

void ModalDialog::ActivateToNewPlayer() {
    Player& player = *Player::Instance;
    m_rig = Player::Instance;
    PlaceBeforeHead();

    player.SetMovementBlocked(*this, true);
    player.GrabBlock.Lock(this);
    player.CameraCullingMask.Lock(this, m_cameraCullingMask);
    player.m_inputModule->UiInteractionLayers = LayerMask::Of(Layers::SettingsMenu());
    Player::OnTeleport->Subscribe(this, &Self::Hide);
    Player::OnTeleportImmediate->Subscribe(this, &Self::Hide);
    if (const auto& platform = Platform::ProviderBase::Instance) {
        platform->OnHmdReset.UnsubscribeAll(this);
        platform->OnHmdReset.Subscribe(this, &Self::OnHmdReset);
    }
    player.m_movementController->SetDesiredYRotationToCameraView();
    FreeUpHands();
}

void ModalDialog::PlaceBeforeHead() {
    const Player& player = *Player::Instance;
    const Vec3 ahead = Normalized(ProjectOnPlane(player.Facing(), kUp));
    if (m_moveDialogToPlayer) m_ui->SetPosition(player.HeadPosition() + ahead * m_menusDistanceFromPlayer);
    m_ui->SetRotation(LookRotation(ahead));
    m_visionBlocker->SetPosition(player.HeadPosition());
    m_rotationToRig = GetRelativeRotationToPlayer();
}

// A recentred headset puts the head elsewhere in the world, where the rig turns it back to the way it looked: left
// where it stood, the dialog would be off to one side of the player, or outside the blocker. It is put back before the
// head once the rig has been straightened in this frame, whichever of the two heard of it first.
//
// A rig that takes the place of the one it stands before, as a session's rig does during a load, is somewhere else
// and draws the whole world until the dialog holds its camera too: the dialog goes before it in the frame it comes,
// turned as it was to the rig before.
void ModalDialog::OnLateFrame() {
    if (!IsActive || !Player::Instance) return;
    if (Player::Instance.Get() != m_rig.Get()) {
        const Quat rotation = m_rotationToRig;
        ActivateToNewPlayer();
        ApplyRelativeRotationToPlayer(rotation);
        m_isRecentred = false;
        return;
    }
    if (std::exchange(m_isRecentred, false)) PlaceBeforeHead();
}

void ModalDialog::ReleasePlayer() {
    Player::OnTeleport->UnsubscribeAll(this);
    Player::OnTeleportImmediate->UnsubscribeAll(this);
    if (const auto& platform = Platform::ProviderBase::Instance) platform->OnHmdReset.UnsubscribeAll(this);
    m_isRecentred = false;
    if (!Player::Instance) return;
    Player& player = *Player::Instance;
    player.CameraCullingMask.Release(this);
    if (player.m_inputModule) player.m_inputModule->UiInteractionLayers = player.DefaultUIInteractionLayer;
    player.SetMovementBlocked(*this, false);
    player.GrabBlock.Release(this);
}

void ModalDialog::FreeUpHands() {
    if (const auto& networkPlayer = IDialogNetworkPlayer::Instance) {
        if (Platform::Session::InGame()) networkPlayer->UnsetGrabbables();
        return;
    }
    if (!Player::Instance) return;
    for (const Ref<IHand>& hand : {Player::Instance->RightHand(), Player::Instance->LeftHand()}) {
        if (hand->CurrentGrabbedObject()) hand->ReleaseCurrentlyGrabbedObject(false);
    }
}

Quat ModalDialog::GetRelativeRotationToPlayer() const {
    return m_ui->Rotation() * Inverse(Player::Instance->TrackingSpace()->Rotation());
}

void ModalDialog::ApplyRelativeRotationToPlayer(Quat rotation) {
    const Player& player = *Player::Instance;
    const Quat turned = player.TrackingSpace()->Rotation() * rotation;
    m_ui->SetRotation(turned);
    // Its place goes round the head with it: left before a player who has turned round since, it would show its back.
    const Vec3 ahead = Normalized(ProjectOnPlane(turned * kForward, kUp));
    if (m_moveDialogToPlayer) m_ui->SetPosition(player.HeadPosition() + ahead * m_menusDistanceFromPlayer);
    m_rotationToRig = rotation;
}

bool ModalDialog::CanMenuBeOpenedOrClosed() const {
    if (IsActive || !Player::Instance) return true;
    return IsBetweenGames() && !Player::Instance->SettingsButtonBlock.IsLocked() &&
           !Player::Instance->LocomotionController()->LocomotionTeleport()->m_isTransitioning;
}

}  // namespace orvex
