/*
 * Brings up the local player's rig in place of any earlier one and keeps its pointer, anchors and
 * switches current. OnCreate does the wiring; after that OnFrame chooses the hand that points at
 * screens, and OnLateFrame hangs the anchors under the head. Other code locks a feature in an
 * owner's name, the lock's change event calls a handler here, and the handler passes the new state
 * to the hands, input module, camera or locomotion. The Update handlers read the locks afresh
 * instead of taking an argument, so they can also be called directly.
 */
#include "player/rig/player.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/types/layers.h"
#include "core/utility/math_utils.h"
#include "engine/input/headset.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/line_renderer.h"
#include "engine/render/render_settings.h"
#include "gameplay/weapons/bow/bow.h"
#include "player/grabbing/object_stash.h"
#include "player/hands/hand.h"
#include "player/hands/hand_skeleton.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/pointer/hand_pointer.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player_body.h"
#include "player/rig/rigidbody_transform_tracker.h"
#include "player/rig/screen_fade.h"
#include "player/rig/wrist_pad.h"
#include "ui/dialogs/modal_dialog_quit.h"

namespace orvex {
namespace {

// Shares of the head's height.
constexpr float kHipHeight = 0.5F;
constexpr float kShoulderHeight = 0.83F;

}  // namespace

// The camera, input module, laser pointer and body anchors are used below without a null check,
// which rests on their being Required here. The locomotion fields and the pad hologram are not, so
// they are tested before use.
DESCRIBE_TYPE(Player) {
    // A networked rig has none of its own: it takes the hands of its player object when it is set up.
    FIELD(m_leftHand);
    FIELD(m_rightHand);
    FIELD(m_leftAim);
    FIELD(m_rightAim);
    FIELD(m_camera).Required();
    FIELD(m_defaultRenderScale);
    FIELD(m_inputModule).Required();
    FIELD(m_laserPointer).Required();
    FIELD(m_locomotionSystem);
    FIELD(m_screenFade).Required();
    FIELD(m_trackingSpace).Required();
    FIELD(m_locomotionController);
    FIELD(m_movementController);
    FIELD(m_pad);
    FIELD(m_padStorage);
    FIELD(m_playerBodyTemplate).Required();
    FIELD(m_headTrackerTemplate);
    FIELD(m_padHologram);
    FIELD(opaqueSortMode);
    FIELD(m_feet).Required();
    FIELD(m_hip).Required();
    FIELD(m_shoulders).Required();
    FIELD(m_head).Required();
}

void Player::OnCreate() {
    // The old rig has to go before the next line: its OnDestroy clears Instance only while
    // Instance still points to it.
    if (Instance) Instance->DestroyImmediate();
    Instance = this;
    ILocalRig::Instance = this;
    Platform::IPlayerStatus::Instance = this;

    // Both defaults are read before any lock can change what the camera shows. UpdateCullingMask
    // falls back to this mask, and HiddenLayers subtracts its layers from it.
    DefaultCameraCullingMask = m_camera->CullingMask();
    DefaultUIInteractionLayer = m_inputModule->UiInteractionLayers;
    WatchLocks();
    m_camera->SetOpaqueSortMode(opaqueSortMode);
    // This has to precede CreateBody, which hands the body's capsule to the controller, and the
    // settings listener, whose first call ApplySettings would drop without a controller.
    if (!m_locomotionController) m_locomotionController = GetComponentInChildren<orvex::LocomotionController>();
    CreateBody();
    UpdateUIPointer();
    UpdateLocomotion();
    // This goes round SetPointerHand, so the rig starts with its preferred hand pointing and no UI
    // lock of its own. OnFrame corrects the choice if that hand is busy.
    PointWith(HandOn(m_preferredUiHand));

    if (m_headTrackerTemplate) {
        m_headTracker = Instantiate(*m_headTrackerTemplate, HeadPosition(), m_camera->Owner().Rotation());
        m_headTracker->Owner().Persist();
        m_headTracker->Init(m_camera->Owner());
    }
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(this,
                                                                                           &Player::ApplySettings);
    LeftHandInput()->ButtonSettings.OnLongPress.Subscribe(this, &Player::OnSettingsLongPress);
    RightHandInput()->ButtonSettings.OnLongPress.Subscribe(this, &Player::OnSettingsLongPress);
}

void Player::CreateBody() {
    m_playerBody = Instantiate(*m_playerBodyTemplate, Owner().Position(), Owner().Rotation());
    m_playerBody->Owner().Persist();  // It goes with the rig, whichever scene is active now.
    // PlayerBody::OnStart finds the teleport it listens to through the player, so the player has
    // to be set before it runs.
    m_playerBody->SetPlayer(this);
    if (m_locomotionController) m_locomotionController->Collider = m_playerBody->GetComponent<CapsuleCollider>();
}

void Player::OnDestroy() {
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this, &Player::ApplySettings);
    // Once the rig is gone, its SaveDataBlock can no longer report a release, so saves deferred by
    // it would stay deferred without this.
    PlayerDataManager::Instance().DeferSaves(false);
    // The body and the head tracker are persistent entities of their own, so they are destroyed by
    // name here.
    if (m_playerBody) engine::Destroy(m_playerBody->Owner());
    if (m_headTracker) engine::Destroy(m_headTracker->Owner());
    // A rig that has already been replaced must not clear its successor's entry.
    if (Instance == this) Instance = nullptr;
}

void Player::Destroy() {
    if (m_playerBody) engine::Destroy(m_playerBody->Owner());
    if (m_pad) engine::Destroy(OwnerOf(*m_pad));
    engine::Destroy(Owner());
}

void Player::DestroyImmediate() {
    if (m_playerBody) engine::DestroyImmediate(m_playerBody->Owner());
    if (m_pad) engine::DestroyImmediate(OwnerOf(*m_pad));
    engine::DestroyImmediate(Owner());
}

Ref<IHand> Player::LeftHand() const { return m_leftHand; }

Ref<IHand> Player::RightHand() const { return m_rightHand; }

Vec3 Player::HeadPosition() const { return m_camera->Owner().Position(); }

Vec3 Player::Facing() const { return m_camera->Owner().Forward(); }

bool Player::IsHoldingBow() const { return IsHoldingObjectOfType<Bow>(); }

std::string Player::HeldAnalyticName(HandSide side) const {
    const Ref<Grabbable> held = HandOn(side)->CurrentGrabbedObject();
    return held ? held->Name() : std::string();
}

bool Player::IsMovingOrTurning() const {
    if (m_movementController && m_movementController->IsMovingOrTurning) return true;
    return m_locomotionController && m_locomotionController->m_locomotionTeleport->IsAnyTeleportState();
}

void Player::OverrideRenderScale(float toScale) {
    Headset::Get().Hints.eyeTextureScale = toScale;
    RenderSettings::Get().renderScale = toScale;
}

void Player::ApplySettings(const SettingsPlayerDataObject& settings) {
    // Settings that arrive while there is no controller are dropped, not kept for later.
    if (!m_locomotionController) return;
    m_locomotionController->SetHandBasedMovement(settings.UseHandBasedMovement());
    m_locomotionController->SetLocomotionMode(settings.LocomotionMode());
    m_locomotionController->SetRotationMode(settings.RotationMode());
    m_locomotionController->SetRotationSpeed(settings.RotationSpeed());
    m_locomotionController->SetMovementSpeed(settings.MovementSpeed());
    m_locomotionController->SetFlipMovement(settings.FlipMovementHands());
}

void Player::OnSettingsLongPress() {
    if (ModalDialogQuit::Instance) ModalDialogQuit::Instance->ToggleMenu();
}

// Pointing

void Player::OnFrame() {
    const Ref<IHand> left = LeftHand();
    const Ref<IHand> right = RightHand();
    // Only a free hand can take the preference. The left is asked first, so it wins when both
    // press in the same frame.
    if (left->IsFree() && left->InteractOrHoldDown()) {
        m_preferredUiHand = HandSide::Left;
    } else if (right->IsFree() && right->InteractOrHoldDown()) {
        m_preferredUiHand = HandSide::Right;
    }

    // A busy hand lends the pointer without losing the preference. If the right is preferred but
    // holds something, a free left hand points; unless the left presses meanwhile, the pointer
    // returns once the right is free.
    if (left->IsFree() && (m_preferredUiHand == HandSide::Left || !right->IsFree())) {
        SetPointerHand(left);
    } else {
        SetPointerHand(right->IsFree() ? right : nullptr);
    }
}

void Player::SetPointerHand(const Ref<IHand>& hand) {
    // OnFrame asks every frame, so this keeps the lock and the input module untouched until the
    // hand really changes.
    if (hand == m_pointerHand) return;
    // With both hands busy the rig itself holds the UI lock, which reaches the laser and the input
    // module through UpdateUIPointer.
    UIInteractionBlock.LockOrRelease(this, !hand);
    PointWith(hand);
}

void Player::PointWith(const Ref<IHand>& hand) {
    m_pointerHand = hand;
    // Without a hand the input module keeps its last ray and controller; the UI lock taken in
    // SetPointerHand is what switches the interaction off.
    if (!hand) return;
    const Ref<Object>& aim = hand->Side() == HandSide::Left ? m_leftAim : m_rightAim;
    m_inputModule->m_rayTransform = aim ? aim : hand->Skeleton()->m_rootBone;
    m_inputModule->m_controllerInput = HandOn(hand->Side())->Controller();
}

bool Player::IsInteractingWithUI(const Ref<IHand>& hand) const {
    return m_inputModule->IsInteractingWithUI && hand == m_pointerHand;
}

void Player::OnLateFrame() {
    const Object& camera = m_camera->Owner();
    const Vec3 head = camera.Position();
    // The height comes from the rig's origin, not the head, so crouching shortens the span between
    // feet and head. With the head 1.8 above the origin, the hip sits at 0.9 and the shoulders at
    // 1.494.
    const Vec3 feet(head.x, Owner().Position().y, head.z);
    const Quat yaw = Extensions::GetYAxisRotation(camera.Rotation());
    m_feet->SetPose(feet, yaw);
    m_hip->SetPose(Lerp(feet, head, kHipHeight), yaw);
    m_shoulders->SetPose(Lerp(feet, head, kShoulderHeight), yaw);
    m_head->SetPose(head, camera.Rotation());
}

// Locks

void Player::WatchLocks() {
    SaveDataBlock.m_onChange.Subscribe(this, &Player::OnSaveDataBlockChanged);
    GrabBlock.m_onChange.Subscribe(this, &Player::OnGrabBlockChanged);
    LocomotionBlock.m_onChange.Subscribe(this, &Player::UpdateLocomotion);
    UIInteractionBlock.m_onChange.Subscribe(this, &Player::UpdateUIPointer);
    SnapTurnBlock.m_onChange.Subscribe(this, &Player::OnSnapTurnBlockChanged);
    SettingsButtonBlock.m_onChange.Subscribe(this, &Player::UpdateSettingsButtons);
    CameraCullingMask.m_onChange.Subscribe(this, &Player::UpdateCullingMask);
}

void Player::IncreaseAllBlocks(const LockOwner& owner) { SetAllBlocks(owner, true); }

void Player::DecreaseAllBlocks(const LockOwner& owner) { SetAllBlocks(owner, false); }

void Player::SetAllBlocks(const LockOwner& owner, bool locked) {
    // AreaBlock is not in this list, nor is CameraCullingMask, so whoever needs those has to lock
    // them separately.
    for (const auto block : {&Player::LocomotionBlock, &Player::SettingsButtonBlock, &Player::SnapTurnBlock,
                             &Player::UIInteractionBlock, &Player::GrabBlock, &Player::SaveDataBlock}) {
        if (Instance) (Instance.Get()->*block).LockOrRelease(owner, locked);
    }
}

void Player::SetMovementBlocked(const Entity& owner, bool blocked) {
    // The entity's address serves as the owner, so unblocking takes the same entity that blocked.
    LocomotionBlock.LockOrRelease(&owner, blocked);
    SnapTurnBlock.LockOrRelease(&owner, blocked);
}

void Player::OnSaveDataBlockChanged(bool locked) { PlayerDataManager::Instance().DeferSaves(locked); }

void Player::OnGrabBlockChanged(bool locked) {
    LeftHand()->SetPullingAndGrabbingEnabled(!locked);
    RightHand()->SetPullingAndGrabbingEnabled(!locked);
    if (m_padHologram) m_padHologram->m_disableHologram.LockOrRelease(this, locked);
}

void Player::OnSnapTurnBlockChanged(bool locked) {
    if (m_locomotionController) m_locomotionController->m_playerController->ForceDisableRotation = locked;
}

void Player::UpdateLocomotion() {
    const bool allowed = !LocomotionBlock.IsLocked();
    if (m_locomotionSystem) m_locomotionSystem->SetActive(allowed);
    if (m_movementController) m_movementController->SetContinuousMotionActive(allowed);
    // The settings buttons depend on the locomotion lock too, but UpdateSettingsButtons is
    // subscribed only to their own, so it has to be called from here.
    UpdateSettingsButtons();
}

void Player::UpdateUIPointer() {
    const bool allowed = !UIInteractionBlock.IsLocked();
    m_laserPointer->Owner().SetActive(allowed);
    m_laserPointer->ValidTargetLine()->Owner().SetActive(allowed);
    m_inputModule->SetCanInteractWithUI(allowed);
}

void Player::UpdateSettingsButtons() {
    // Either lock is enough: releasing SettingsButtonBlock while locomotion is still blocked
    // leaves both buttons off.
    const bool allowed = !SettingsButtonBlock.IsLocked() && !LocomotionBlock.IsLocked();
    LeftHandInput()->ButtonSettings.m_inputEnabled = allowed;
    RightHandInput()->ButtonSettings.m_inputEnabled = allowed;
}

void Player::UpdateCullingMask() {
    LayerMask mask;
    // When the last owner lets go there is no current mask, and the authored one returns.
    m_camera->SetCullingMask(CameraCullingMask.TryGetCurrent(mask) ? mask : DefaultCameraCullingMask);
}

}  // namespace orvex
