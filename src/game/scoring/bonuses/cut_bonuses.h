#pragma once

#include <vector>

#include "game/scoring/bonuses/in_game_bonus.h"

namespace orvex {

/// The weapon moved along the line through the fruit's centre.
class InGameBonusBullsEye : public InGameBonus {
    DECLARE_TYPE(InGameBonusBullsEye, InGameBonus);

    bool IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) override;

    float m_accuracyRequired = 0.95f;  ///< A cosine.
};

/// The fruit was about to land.
class InGameBonusCloseCall : public InGameBonus {
    DECLARE_TYPE(InGameBonusCloseCall, InGameBonus);

    bool IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) override;

    float m_minDownwardVelocity = -2;  ///< Metres a second, upwards.
    float m_distanceToGround = 0;      ///< Metres along its flight.
};

/// A blade went through the very middle.
class InGameBonusCritical : public InGameBonus {
    DECLARE_TYPE(InGameBonusCritical, InGameBonus);

    bool IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) override;

    float m_cuttingPlaneClosenessToFruitCenter = 0.01f;  ///< Metres.
};

/// The last cut of a wave that more than one weapon cleared.
class InGameBonusWaveComplete : public InGameBonus {
    DECLARE_TYPE(InGameBonusWaveComplete, InGameBonus);

    bool IsBonusAchieved(const GameManager* game, const WaveManager* waveManager,
                         const FruitSlicedEvent& sliced) override;
    Ref<BonusEffectBase> SpawnEffectTemplate(Vec3 position) override;

    std::vector<LocalisedString> m_bonusTextOptions;  ///< Used in turn, across games.
    std::size_t m_bonusTextIndex = 0;
};

/// Every so many cuts, in rising tiers.
class InGameBonusFruitSliced : public InGameBonus {
    DECLARE_TYPE(InGameBonusFruitSliced, InGameBonus);

public:
    /// With the tier.
    static inline PerRun<Event<int>> OnBonusAchieved;
    static inline PerRun<Event<>> OnBonusReset;

    void ResetValues() override { m_fruitSliced = CurrentTier = 0; }

    int CurrentTier = 0;

private:
    bool IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) override;
    void OnAchievedBonus(const FruitSlicedEvent& sliced) override;

    bool m_resetOnBombHit = false;
    int m_slicedFruitAmountNeeded = 0;
    bool m_isIncremental = false;  ///< The text shows the points times the tier. The points paid stay the same.
    int m_fruitSliced = 0;
};

}  // namespace orvex
