#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Player;

/// A panel before the player's eyes that hides the world and holds them still. Showing one closes any other, and so
/// does a teleport.
class ModalDialog : public Component {
    DECLARE_TYPE(ModalDialog, Component);

public:
    /// The one that is shown.
    static inline PerRun<Ref<ModalDialog>> Current;

    /// Has both hands let go.
    static void FreeUpHands();

    virtual void Hide() { SetActive(false); }
    virtual void SetActive(bool active);
    /// Places it before the current rig and takes that rig's locks.
    void ActivateToNewPlayer();

    /// With respect to the rig's tracking space.
    Quat GetRelativeRotationToPlayer() const;
    void ApplyRelativeRotationToPlayer(Quat rotation);

    bool CanMenuBeOpenedOrClosed() const;
    LayerMask CameraCullingMask() const { return m_cameraCullingMask; }

    bool IsActive = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    /// Before the head, as far as the dialog stands, and the blocker round it.
    void PlaceBeforeHead();
    void OnHmdReset() { m_isRecentred = true; }
    void ReleasePlayer();

    bool m_moveDialogToPlayer = true;
    float m_menusDistanceFromPlayer = 1.9F;
    Ref<Object> m_ui;
    Ref<Object> m_visionBlocker;  ///< Put around the head.
    LayerMask m_cameraCullingMask;
    EventList<> m_onOpen;
    EventList<> m_onClosed;
    bool m_isRecentred = false;  ///< Since the last frame, while it is shown.
    Ref<Player> m_rig;           ///< The one it was put before.
    Quat m_rotationToRig;        ///< Its turn within that rig's tracking space.
};

/// What dialogs need of the networked player, who puts itself behind `Instance` while it is the local rig.
class IDialogNetworkPlayer : public Interface {
public:
    static inline PerRun<Ref<IDialogNetworkPlayer>> Instance;

    virtual void RpcModalDialogChangedState(bool active) = 0;
    /// The left hand's and then the right's.
    virtual void UnsetGrabbables() = 0;
};

}  // namespace orvex
