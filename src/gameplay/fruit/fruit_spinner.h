#pragma once

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"
#include "gameplay/fruit/fruit_types.h"

namespace orvex {

/// Turns a flying fruit's mesh about a random or a fixed axis.
class FruitSpinner : public Component {
    DECLARE_TYPE(FruitSpinner, Component);

public:
    using SpinDirection = FruitSpinDirection;

    /// Chooses the axis and the speed. Without a generator, the global source serves.
    void Init(RandomSource* generator = nullptr);
    void UpdateSpin(float dt);
    /// Partly random for left and right, and not of unit length.
    Vec3 GetDirectionalSpinAxis() const;

    float DtMultiplier = 1;

    bool m_generateRandomSpinProperties = true;
    bool m_alwaysFaceCamera = false;   ///< Spins about the world's z instead of its axis.
    bool m_useYSpin = true;            ///< And then about its own y too.
    RangedFloat m_spinSpeed{90, 150};  ///< Degrees a second.
    SpinDirection m_spinDirection = SpinDirection::None;
    bool m_simulateInUpdate = true;

private:
    void OnCreate() override;
    void OnFrame() override;

    bool m_initOnAwake = false;
    float m_currentSpinSpeed = 0;
    Vec3 m_spinAxis;
};

}  // namespace orvex
