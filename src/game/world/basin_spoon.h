#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// A ladle whose bowl opens towards its +Z. Lifted upright out of water it is full, and tilted it spills.
class BasinSpoon : public Component {
    DECLARE_TYPE(BasinSpoon, Component);

public:
    bool ContainWater = false;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnGrabbed() { m_isGrabbed = true; }
    void LevelWater();

    float m_waterEnterRadius = 0.1F;
    float m_waterExitRadius = 0.1F;
    Ref<Object> m_sphereCenter;
    float m_waterAngleThreshold = 0.7F;  ///< The cosine of the greatest tilt at which it holds water.
    Ref<Object> m_waterMeshTransform;
    EventList<> m_onWaterEnter;
    EventList<> m_onWaterExit;
    EventList<> m_onEmptySpoon;  ///< In every frame of spilling, until a listener hides the water.

    bool m_isUnderWater = false;
    bool m_isGrabbed = false;  ///< Ever.
    Quat m_defaultWaterRotation;
    float m_waterDot = 0;
};

}  // namespace orvex
