#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class PooledObject;
class StreakTier;

/// What one tier of a rhythm streak adds to the arena.
class StreakEffect : public Component {
    DECLARE_TYPE(StreakEffect, Component);

public:
    struct Effect {
        DECLARE_RECORD(Effect);
        bool m_isAdditive = false;  ///< It stays on in the higher tiers.
        Ref<Object> m_effectObject;
    };

    void SetStreakTier(const Ref<StreakTier>& tier, int tierID);
    void SetEffectsActive(bool active);
    void RecycleEffect();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStreakTierChanged(const Ref<StreakTier>& newTier, int tierID);
    void ShowName();

    std::vector<Effect> m_streakReachedEffects;
    Ref<TextGraphic> m_streakText;     ///< Optional.
    Ref<PooledObject> m_pooledObject;  ///< Without one it is destroyed instead of recycled.

    Ref<StreakTier> m_streakTier;
    int m_tierID = 0;
};

}  // namespace orvex
