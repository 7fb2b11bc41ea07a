#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Marks the eye height that a game station is built for.
class GameHeightAdjuster : public Component {
    DECLARE_TYPE(GameHeightAdjuster, Component);

public:
    /// Moves the rig so that the head comes nearer to this object's height. Calls add up.
    void AdjustPlayerHeight() const;

private:
    float m_maxHeightAdjustment = 0.5f;  ///< Metres for each call.
};

/// Gives the head camera other clipping distances for a time.
class CameraClippingPlaneModifier : public Component {
    DECLARE_TYPE(CameraClippingPlaneModifier, Component);

public:
    void SetModificationActive(bool active);

private:
    void OnStart() override { RecordDefaults(); }
    void RecordDefaults();

    float m_modifiedNearClippingPlane = 0;  ///< Metres.
    float m_modifiedFarClippingPlane = 0;
    float m_defaultNearClippingPlane = 0;
    float m_defaultFarClippingPlane = 0;
    bool m_hasDefaults = false;
    bool m_isModificationActive = false;
};

}  // namespace orvex
