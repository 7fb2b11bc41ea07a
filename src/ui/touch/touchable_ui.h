#pragma once

#include "core/prelude.h"
#include "player/hands/ui_toucher.h"
#include "player/input/vibration.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace orvex {

/// Lets a fingertip press the button, or flip the toggle, on its object, once for each touch. That object needs a
/// trigger of the UI layer.
class TouchableUI : public Component, public ITouchable {
    DECLARE_TYPE(TouchableUI, Component, ITouchable);

public:
    void TouchUI(IHand& handTouched, bool forceInteracted) override;
    void StayInUI(IHand& handIn) override;
    void ReleaseUI(IHand& /*handReleased*/) override { ClearTouch(); }
    /// With `forceInteracted` it pulses and reports even when no control took the press. The hand may be null.
    virtual void InteractWithUI(IHand* handTouched, bool forceInteracted);

protected:
    void OnCreate() override;
    void OnStart() override;
    void ClearTouch() { m_doneTouch = m_doingTouch = false; }

    bool m_interactOnTouch = true;
    bool m_doneTouch = false;
    bool m_doingTouch = false;

private:
    std::string m_name;  ///< For analytics. Empty: the object's.
    VibrationSettingsCurve m_touchVibration;

    Ref<Button> m_button;
    Ref<Toggle> m_toggle;
    std::string m_screenName;
};

}  // namespace orvex
