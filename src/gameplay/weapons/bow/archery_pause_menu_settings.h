#pragma once

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/scene/component.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace orvex {

/// The bow's controls on the pause panel. What they have changed is reported once, when the panel closes.
class ArcheryPauseMenuSettings : public Component {
    DECLARE_TYPE(ArcheryPauseMenuSettings, Component);

public:
    /// The number of a `PullingRange`, rounded down.
    void ChangeBowPullingRange(float value);
    void ChangeAutoRelease(bool isOn);
    void ChangeTrajectoryLine(bool isOn);

private:
    void OnEnable() override;
    void OnDisable() override;

    // Each is optional.
    Ref<Slider> m_bowPullingRangeSlider;
    Ref<Toggle> m_bowAutoReleaseToggle;
    Ref<Toggle> m_bowTrajectoryLineToggle;

    // As the panel opened.
    PullingRange m_cachedBowPullingRange{};
    bool m_cachedAutoRelease = false;
    bool m_cachedTrajectoryLine = false;
};

}  // namespace orvex
