#pragma once

#include "core/prelude.h"
#include "engine/content/asset.h"

namespace orvex {

class ComboEffect;
class ScoringSystem;

/// What the off-screen indicators point at.
enum class IndicatorMode { Off, ShowOnlyBombs, ShowBombsAndFruits, ShowBombsAndPowerFruit, ShowOnlyEnemyBasket };

/// The rules that a level is played by.
class GameRules : public Asset {
    DECLARE_TYPE(GameRules, Asset);

public:
    int m_timer = -1;  ///< Seconds; 0 or less for an untimed game.
    Ref<ScoringSystem> m_scoringSystem;
    Ref<ComboEffect> m_bombSliceTextEffect;  ///< Optional.
    bool m_overrideDefaultGameMusic = false;
    bool m_canSkewer = false;
    bool m_trackStats = true;
    IndicatorMode m_indicatorMode = IndicatorMode::Off;
};

}  // namespace orvex
