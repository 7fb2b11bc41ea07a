#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class GameManager;

/// Explains the crossbow in the first game that hands one out. The countdown waits meanwhile.
class CrossbowGameTutorial : public Component {
    DECLARE_TYPE(CrossbowGameTutorial, Component);

public:
    /// Starts over if the hint is already due or up.
    void DisplayTutorial();

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnGrabbableAssigned();
    Routine DisplayRoutine();
    void Dismiss();

    Ref<Object> m_tutorialTemplate;  ///< Its forward axis is turned to this object.
    // Real seconds.
    float m_tutorialDuration = 5;
    float m_tutorialStartDelay = 1;
    Vec3 m_offset;  ///< In the world's axes.

    RoutineHandle m_displaying;
    Ref<Object> m_hint;
    Ref<GameManager> m_waitingGame;
};

}  // namespace orvex
