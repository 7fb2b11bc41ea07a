#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace orvex {

class Blade;
class GameManagerArcade;
class PooledObject;

class ComboBlitzTier : public Asset {
    DECLARE_TYPE(ComboBlitzTier, Asset);

public:
    LocalisedString m_tierName;
    int m_tierScoreReward = 0;
    Ref<PooledObject> m_tierEffect;  ///< Optional.
};

/// Counts an arcade game's combos. Enough of them in quick succession raise a tier, which pays and lights up the
/// blades.
class ComboBlitzManager : public Component {
    DECLARE_TYPE(ComboBlitzManager, Component);

public:
    struct BlitzTier {
        DECLARE_RECORD(BlitzTier);
        Ref<ComboBlitzTier> m_comboBlitzTierConfig;
        EventList<> m_onTierAchieved;
    };

    static inline PerRun<Ref<ComboBlitzManager>> Instance;

    void OnCombo(int comboSize);
    /// Also drops the waves' speed-up and the combos counted so far.
    void ResetBlitz();
    void RestartTimeWindow();

    bool ComboBlitzActive() const { return m_currentBlitzTier >= 0; }
    /// Throws unless the blitz is active.
    const BlitzTier& CurrentTier() const { return m_comboBlitzTiers.at(m_currentBlitzTier); }
    bool IsInMaxTier() const { return m_currentBlitzTier + 1 >= std::ssize(m_comboBlitzTiers); }
    /// Real seconds.
    float TimeSpentInMaxTier() const { return m_timeSpentInMaxTier; }

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void UpgradeBlitz();
    bool AttemptToAssignBlades();
    void SetBladesLit(bool lit);

    int m_comboTotalRequiredToBlitz = 8;
    float m_comboBlitzTimeWindow = 0;   ///< Seconds allowed between combos.
    float m_comboEffectOffset = 0.75f;  ///< Metres in front of the head.
    std::vector<BlitzTier> m_comboBlitzTiers;
    EventList<> m_onComboBlitzEnd;

    Ref<GameManagerArcade> m_gameManagerArcade;
    std::array<Ref<Blade>, 2> m_blades;
    int m_currentBlitzTier = -1;
    int m_currentComboCount = 0;
    float m_blitzTimeWindowTimer = 0;
    bool m_timeWindowActive = false;
    float m_timeSpentInMaxTier = 0;
};

}  // namespace orvex
