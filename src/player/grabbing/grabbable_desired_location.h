#pragma once

#include "core/prelude.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class SoundCue;
class SoundTrigger;

/// Glides a grabbable back home when it has been left lying elsewhere, or is carried too far.
class GrabbableDesiredLocation : public Component {
    DECLARE_TYPE(GrabbableDesiredLocation, Component);

public:
    /// Starts the return now.
    void ResetItem();

    Ref<Grabbable> m_grabbable;
    Ref<Object> m_desiredLocation;  ///< Without one, home is where this object starts.

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void TakeFromHands();
    Routine Return();
    void EndReturn();

    float m_releasedResetTimer = 1;  ///< Seconds for which it must lie untouched.
    float m_resetDuration = 1;
    Ease m_resetEase = Ease::Linear;
    bool m_deleteIfLocationIsNull = false;  ///< Without a location, a return destroys this object instead.
    float m_minimumMetersBeforeResetting = 0.5F;
    float m_minimumDegreesBeforeResetting = 20;
    float m_maxResetDistance = -1;  ///< Farther away it is left alone. 0 or less for no limit.
    float m_maxCarryDistance = -1;  ///< Carried farther it is taken back. 0 or less for no limit.
    bool m_resetParent = false;
    bool m_freezeOnReset = true;
    Ref<SoundTrigger> m_pullingSound;      ///< Optional.
    Ref<SoundCue> m_reachedLocationSound;  ///< Optional.

    Ref<Grabbable> m_returningItem;  ///< While it glides. A rack may put another into `m_grabbable` meanwhile.
    bool m_wasUngrabbable = false;
    float m_resetTimer = 0;
    bool m_inCorrectLocation = true;
    Vec3 m_desiredPosition;
    Quat m_desiredRotation;
    Vec3 m_desiredScale = kOne;
    Ref<Object> m_parent;
};

}  // namespace orvex
