#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

/// Fires the trigger that has the current step's name on its object's animator, at each new step and whenever the pad
/// opens.
class TutorialAnimator : public Component {
    DECLARE_TYPE(TutorialAnimator, Component);

public:
    void Process();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Object>> m_attachedStepObjects;
    bool m_onlyCheckStepObjects = false;
    bool m_setObjectsInactiveOnAwake = true;  ///< Has each of them created, and leaves it inactive.

    Ref<Animator> m_animator;
};

}  // namespace orvex
