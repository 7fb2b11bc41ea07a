#pragma once

#include "core/prelude.h"
#include "core/saves/objects/settings_data.h"
#include "engine/scene/component.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace orvex {

/// A page of the few settings that the tutorial offers: those of moving, or those of the bow. Any control may be
/// absent.
class TutorialSettingsMenu : public Component {
    DECLARE_TYPE(TutorialSettingsMenu, Component);

public:
    // For the controls.
    void OnBlinkTeleportValueChanged(bool isOn);
    void OnDashTeleportValueChanged(bool isOn);
    void OnSmoothTeleportValueChanged(bool isOn);
    void OnFlipMovementHandValueChanged(bool isOn);
    void OnAutoReleaseValueChanged(bool isOn);
    void ChangeBowPullingRange(float value);

    void SetTeleportMode(LocomotionMode mode);
    void SetMovementToggles(LocomotionMode mode);
    void SetFlipMovementHandToggles(bool value);
    void SetPullRangeSlider(PullingRange value);
    void SetAutoReleaseToggle(bool value);
    void CacheOriginalSettingsValues(const SettingsPlayerDataObject& settings);
    /// Reports each setting that differs from what the store last announced.
    void EmitSettingsChangedEvent() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(const SettingsPlayerDataObject& settings);

    Ref<Slider> m_bowPullingRangeSlider;
    Ref<Toggle> m_bowAutoReleaseToggle;
    Ref<Toggle> m_dashToggle;
    Ref<Toggle> m_blinkToggle;
    Ref<Toggle> m_smoothToggle;
    Ref<Toggle> m_flipMovementHandsToggle;
    bool m_isLocomotion = false;

    PullingRange m_originalPullingRange = PullingRange::Short;
    LocomotionMode m_originalLocomotionMode = LocomotionMode::Blink;
    bool m_originalAutoRelease = false;
    bool m_originalFlipMovementHands = false;
};

}  // namespace orvex
