#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace orvex {

class Fruit;
class ParticleUser;
class PooledObject;
class StreakManager;
class StreakTier;

/// The flame that a rhythm fruit carries, which burns while the streak is high enough. It goes back to its pool with
/// its fruit, and breaks the streak when that is deflected.
class StreakFruitEffect : public Component {
    DECLARE_TYPE(StreakFruitEffect, Component);

public:
    /// The flame must be the fruit's child by now. With none, it lets go of the one it has.
    void AssignFruit(const Ref<Fruit>& toFruit);

private:
    void OnEnable() override;
    void OnDisable() override;

    void Initialise(StreakManager& manager);
    void OnStreakTierChanged(const Ref<StreakTier>& newTier, int tierID);
    void OnFruitDeflected();
    void RestoreFruitMaterial() const;
    void Recycle();

    static inline PerRun<int> s_flameDrawOrder;

    int m_enableAfterStreakTier = 1;  ///< The index of the first tier in which it burns.
    Ref<MeshRenderer> m_fruitFlame;
    Ref<PooledObject> m_pooledObject;
    std::vector<Ref<ParticleUser>> m_streakChangedParticles;

    Ref<Fruit> m_fruit;
    bool m_wasRecycled = true;                ///< At first too, since its pool switches it off.
    float m_streakChangedParticleOffset = 0;  ///< Metres: a second's travel, so that the particles lie on its way.
};

}  // namespace orvex
