#pragma once

#include "core/locks/feature_lock.h"
#include "core/locks/value_locks.h"
#include "core/types/area_type.h"
#include "core/types/local_rig.h"
#include "engine/render/render_view.h"
#include "engine/scene/component.h"
#include "platform/game_status.h"
#include "player/grabbing/grabbable.h"
#include "player/hands/i_hand.h"

namespace engine {
class Camera;
}

namespace orvex {

class Hand;
class HandPointer;
class IPadHologram;
class ISound;
class IWristPad;
class LocomotionController;
class ObjectStash;
class PlayerBody;
class PlayerMovementControllerBase;
class RigidbodyTransformTracker;
class ScreenFade;
class SettingsPlayerDataObject;
class VRInputModule;
struct AreaLODData;

/// How a teleport to another area goes.
struct TeleportOptions {
    Callback<> onTeleport;      ///< Called in the dark, after the move.
    Routine onTeleportRoutine;  ///< Then run to its end, still in the dark.
    float fadeInTime = 0.5F;
    float fadeOutTime = 0.5F;
    Ref<ISound> startSound;
    Ref<ISound> endSound;
    Ref<Object> customLocation;  ///< Instead of the area's own arrival spot.
};

/// The root of the local player's rig: its hands, head, fade, locomotion and body, and the locks that switch them off.
///
/// The rig gets replaced, and often there is none: keep its parts in `Ref`s, or ask `Instance` each time.
class Player : public Component, public ILocalRig, public Platform::IPlayerStatus {
    DECLARE_TYPE(Player, Component, ILocalRig, Platform::IPlayerStatus);

public:
    static inline PerRun<Ref<Player>> Instance;

    // An area teleport raises the first three, in this order. Every move raises the last, before `OnTeleport`.
    static inline PerRun<Event<>> OnTeleportStarted;
    static inline PerRun<Event<>> OnTeleport;
    static inline PerRun<Event<>> OnTeleportCompleted;
    static inline PerRun<Event<>> OnTeleportImmediate;

    /// All the locks of the current rig but the camera's. Without a rig they do nothing.
    static void IncreaseAllBlocks(const LockOwner& owner);
    static void DecreaseAllBlocks(const LockOwner& owner);

    virtual Ref<IHand> LeftHand() const;
    virtual Ref<IHand> RightHand() const;
    /// The right one for any side but `Left`.
    Ref<IHand> HandOn(HandSide side) const { return side == HandSide::Left ? LeftHand() : RightHand(); }
    Ref<ControllerInputBase> LeftHandInput() const { return LeftHand()->Controller(); }
    Ref<ControllerInputBase> RightHandInput() const { return RightHand()->Controller(); }

    Ref<engine::Camera> Camera() const { return m_camera; }
    Ref<Object> TrackingSpace() const { return m_trackingSpace; }
    Ref<orvex::ScreenFade> ScreenFade() const { return m_screenFade; }
    Ref<orvex::LocomotionController> LocomotionController() const { return m_locomotionController; }
    Ref<orvex::PlayerBody> Body() const { return m_playerBody; }
    Ref<orvex::PlayerBody> PlayerBody() const { return m_playerBody; }

    bool IsHoldingSomething() const override { return !LeftHand()->IsFree() || !RightHand()->IsFree(); }
    template <class T>
    bool IsHoldingObjectOfType() const {
        const auto holds = [](const Ref<IHand>& hand) {
            const Ref<Grabbable> held = hand->CurrentGrabbedObject();
            return held && held->GetComponent<T>();
        };
        return holds(LeftHand()) || holds(RightHand());
    }
    bool IsHoldingBow() const;
    virtual bool IsMovingOrTurning() const;
    /// Whether an area teleport is running.
    bool IsTeleporting() const { return m_isTeleporting; }

    /// The hand whose ray points at screens; empty while both are busy.
    Ref<IHand> PointerHand() const { return m_pointerHand; }
    void SetPointerHand(const Ref<IHand>& hand);
    HandSide UIPointerHandSide() const { return m_pointerHand ? m_pointerHand->Side() : m_preferredUiHand; }
    bool IsInteractingWithUI(const Ref<IHand>& hand) const;

    void OverrideRenderScale(float toScale);
    void ResetRenderScale() { OverrideRenderScale(m_defaultRenderScale); }

    /// Fades to black, loads the area, moves there and fades back. Ignored while another is running.
    void Teleport(AreaType areaType, TeleportOptions options = {});
    /// The same, applying a copy of `lodData`, which may be null, after the move.
    void TeleportWithLODData(AreaType areaType, const AreaLODData* lodData, TeleportOptions options = {});
    /// Without fades or locks.
    void TeleportImmediately(Vec3 position, Quat rotation);
    void TeleportImmediately(const Object& location) { TeleportImmediately(location.Position(), location.Rotation()); }
    /// Does nothing for an area without an arrival spot.
    void TeleportImmediately(AreaType areaType);

    /// Destroys the rig with its body and its pad.
    void Destroy();
    void DestroyImmediate();

    const Object& RigRoot() const override { return Owner(); }
    Vec3 HeadPosition() const override;
    Vec3 Facing() const override;
    void SetMovementBlocked(const Entity& owner, bool blocked) override;
    std::string HeldAnalyticName(HandSide side) const override;

    FeatureLock SaveDataBlock;  ///< Defers saves.
    FeatureLock GrabBlock;
    FeatureLock LocomotionBlock;  ///< Also switches the settings buttons off.
    FeatureLock UIInteractionBlock;
    FeatureLock SnapTurnBlock;
    FeatureLock SettingsButtonBlock;
    /// While held the rig enters no area: one that waits behind a dialog where it was made has not arrived anywhere.
    FeatureLock AreaBlock;
    FeatureLockStack<LayerMask> CameraCullingMask;  ///< The latest owner's mask applies.

    // As authored.
    LayerMask DefaultCameraCullingMask;
    LayerMask DefaultUIInteractionLayer;

    Ref<VRInputModule> m_inputModule;
    Ref<HandPointer> m_laserPointer;
    Ref<Object> m_trackingSpace;  ///< The origin of the headset's poses.
    Ref<PlayerMovementControllerBase> m_movementController;
    Ref<IWristPad> m_pad;
    Ref<ObjectStash> m_padStorage;
    Ref<IPadHologram> m_padHologram;  ///< Optional.

    // Anchors under the head, placed after all movement of a frame. The first three only turn about the vertical.
    Ref<Object> m_feet;
    Ref<Object> m_hip;
    Ref<Object> m_shoulders;
    Ref<Object> m_head;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    Ref<Hand> m_leftHand;
    Ref<Hand> m_rightHand;
    // Where each controller points, which is where the screens' ray starts. Without them, it starts from the hand.
    Ref<Object> m_leftAim;
    Ref<Object> m_rightAim;

private:
    static void SetAllBlocks(const LockOwner& owner, bool locked);

    void WatchLocks();
    void CreateBody();
    void PointWith(const Ref<IHand>& hand);
    void ApplySettings(const SettingsPlayerDataObject& settings);
    void OnSettingsLongPress();
    void OnSaveDataBlockChanged(bool locked);
    void OnGrabBlockChanged(bool locked);
    void OnSnapTurnBlockChanged(bool locked);
    void UpdateLocomotion();
    void UpdateUIPointer();
    void UpdateSettingsButtons();
    void UpdateCullingMask();
    Routine TeleportRoutine(AreaType areaType, std::shared_ptr<AreaLODData> lodData, TeleportOptions options);

    Ref<engine::Camera> m_camera;
    float m_defaultRenderScale = 1;
    Ref<Object> m_locomotionSystem;  ///< Active only while locomotion is not blocked.
    Ref<orvex::ScreenFade> m_screenFade;
    Ref<orvex::LocomotionController> m_locomotionController;  ///< Found among the children when not set.
    Ref<orvex::PlayerBody> m_playerBodyTemplate;
    Ref<RigidbodyTransformTracker> m_headTrackerTemplate;     ///< Optional.
    OpaqueSortMode opaqueSortMode = OpaqueSortMode::Default;  ///< Given to the head camera.

    HandSide m_preferredUiHand = HandSide::Right;
    Ref<IHand> m_pointerHand;
    Ref<orvex::PlayerBody> m_playerBody;
    Ref<RigidbodyTransformTracker> m_headTracker;
    bool m_isTeleporting = false;
};

}  // namespace orvex
