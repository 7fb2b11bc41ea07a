#pragma once

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace orvex {

/// Says which way the wind blows on loose things: along its +Z.
class WindZone : public Component {
    DECLARE_TYPE(WindZone, Component);
};

/// Pushes a body downwind, in gusts that swell and die away.
class RigidbodyWindApplier : public Component {
    DECLARE_TYPE(RigidbodyWindApplier, Component);

public:
    /// Draws the gust's length and strength anew.
    void SetMaxValues();

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<WindZone> m_windZone;  ///< Without one, the first that is found.
    Ref<Rigidbody> m_rigidbody;
    float m_mainForceAmount = 0;   ///< Newtons, like the gust's magnitude.
    RangedFloat m_pulseFrequency;  ///< Seconds in which a gust swells.
    RangedFloat m_pulseMagnitude;

    float m_pulseFreqTimer = 0;
    float m_pulseMaxFreq = 0;
    float m_pulseMaxMagnitude = 0;
    bool m_increasingTimer = true;
};

/// Turns the sky, so that its clouds drift.
class RotateSky : public Component {
    DECLARE_TYPE(RotateSky, Component);

    void OnFrame() override;

    float RotateSpeed = 0.2F;  ///< Degrees a second.
};

}  // namespace orvex
