#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
class CurvedText;
class Renderer;
}  // namespace engine

namespace orvex {

class FruitConfig;
class FruitHalf;
class Grabbable;
class IGrabbable;
class IHand;
class ISound;
class ModalDialogQuickPlay;
class Unlockable;

/// A fruit in a ring of the quick-play dialog. Pulled, it falls in two and the player goes to its area.
class RingFruitTeleporter : public Component {
    DECLARE_TYPE(RingFruitTeleporter, Component);

public:
    /// Before the teleport starts.
    static inline PerRun<Event<RingFruitTeleporter&>> OnAnyFruitPulled;

    /// Seats the fruit again, and shrinks the whole to nothing for the dialog to grow.
    void OnDialogShown();
    void ForceUpdateText();
    void SetFruitLockActive(bool isLocked);

    AreaType m_areaType = AreaType::Unknown;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHighlight(IGrabbable& grabbable, IHand* hand, bool highlighted);
    void OnPull();
    void SetupFruitHalfPhysics(bool isLeft, FruitHalf& fruitHalf, const Plane& slicePlane, float sliceSpeed,
                               Vec3 sliceNormal);
    void OnTeleport();

    bool m_trackUnlockable = false;
    Ref<Unlockable> m_unlockable;
    Color m_lockedFruitColor{0.25F, 0.25F, 0.25F};
    Color m_lockedRingColor{0.4F, 0.4F, 0.4F};
    std::vector<Ref<Object>> m_lockedDisplayObjects;
    std::vector<Ref<AuthoredTween>> m_highlightAnimations;
    Ref<ISound> m_highlightSound;  ///< Optional.
    Ref<Object> m_ringHolder;      ///< The fruit's seat.
    Ref<Grabbable> m_grabbable;
    Ref<Renderer> m_grabbableVisuals;
    Ref<Renderer> m_ringVisuals;
    Ref<Object> m_ringTransform;
    Ref<FruitConfig> m_fruitConfig;
    Ref<ModalDialogQuickPlay> m_modalDialog;
    EventList<> m_onHighlightActivated;
    EventList<> m_onHighlightDeactivated;
    EventList<> m_onPulled;

    Ref<FruitHalf> m_leftHalf;
    Ref<FruitHalf> m_rightHalf;
    std::vector<Ref<CurvedText>> m_circleTexts;
};

}  // namespace orvex
