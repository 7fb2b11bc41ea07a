#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class Player;

/// What the player may not do during a step. The step's lists enable and disable it; doing either twice is harmless.
class TutorialConstraint : public Component {
    DECLARE_TYPE(TutorialConstraint, Component);

public:
    void EnableConstraints();
    void DisableConstraints();

    void OnPadGrab() { ShowPadHeld(true); }
    void OnPadRelease() { ShowPadHeld(false); }

private:
    void OnDestroy() override { DisableConstraints(); }

    void SetLocked(bool locked) const;
    void SetGrabDistance(float metres) const;
    void FollowPad();
    void ShowPadHeld(bool held);

    bool m_disableMovement = false;
    bool m_disableSnapTurn = false;
    bool m_disableGrabbing = false;
    bool m_disableUIInteraction = false;
    bool m_disableForceGrab = false;
    float m_disabledForceGrabRange = 0.1F;  ///< Metres.
    bool m_disableSettingsMenu = false;
    bool m_disablePadHologram = false;
    Ref<Object> m_padReleased;  ///< Optional: shown while the pad is not held, and its own object while it is.
    bool m_enableHighPerformanceMode = false;

    bool m_isApplied = false;
    Ref<Player> m_rig;
    Ref<Grabbable> m_pad;
    float m_cachedForceGrab = 0;
};

}  // namespace orvex
