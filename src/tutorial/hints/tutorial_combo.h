#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class ComboEffect;
class Fruit;

/// Shows combos during practice, where no game is keeping score.
class TutorialCombo : public Component {
    DECLARE_TYPE(TutorialCombo, Component);

public:
    /// Shows the running combo, if it is one.
    void EvaluateCombo() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void OnFruitSliced(const Fruit& fruit);
    void EndCombo();

    Ref<ComboEffect> m_comboEffect;
    float m_timeBetweenFruits = 0.3F;  ///< Seconds.

    Vec3 m_lastFruitPosition;
    int m_currentCombo = 0;
    float m_nextResetTime = 0;
};

}  // namespace orvex
