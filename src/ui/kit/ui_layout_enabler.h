#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ContentSizeFitter;
class LayoutGroup;
}  // namespace engine

namespace orvex {

/// Switches the layout group and the size fitter of its object together, so that a settled list costs no layout work.
class UILayoutEnabler : public Component {
    DECLARE_TYPE(UILayoutEnabler, Component);

public:
    float Delay() const { return m_delay; }
    /// A delayed switch replaces the pending one, and is dropped on an inactive object. One without a delay leaves it.
    void SetLayoutGroupEnable(bool value, float delay);
    void EnableLayout() { SetLayoutGroupEnable(true, 0); }
    void DisableLayoutAfterDelay(float delay) { SetLayoutGroupEnable(false, delay); }
    void EnableThenDisableLayoutAfterDelay(float delay);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Switch(bool value);
    Routine SwitchAfter(bool value, float delay);

    bool m_setValueOnEnable = true;
    bool m_valueOnEnable = false;
    float m_delay = 0;  ///< Seconds before the switch on enabling.
    bool m_setValueOnDisable = false;
    bool m_valueOnDisable = false;

    Ref<LayoutGroup> m_layoutGroup;
    Ref<ContentSizeFitter> m_contentSizeFitter;
    RoutineHandle m_disableCountdown;
};

}  // namespace orvex
