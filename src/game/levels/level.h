#pragma once

#include <memory>
#include <vector>

#include "core/saves/objects/game_levels_data.h"
#include "core/types/item_types.h"
#include "core/unlockables/unlockable.h"
#include "game/levels/game_rules.h"
#include "game/levels/grading_config.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace orvex {

class GrabbableAssignmentConfigBase;
class LevelRewardConfig;
class WaveManager;

/// One playable level. The player's progress in it lives in the levels save object, under its id.
class Level : public Unlockable {
    DECLARE_TYPE(Level, Unlockable);

public:
    bool Unlock() override;

    bool IsTimed() const { return m_gameRules && m_gameRules->m_timer > 0; }
    const GradingConfig::GradeBand& GetGrade(int score) const { return m_gradingConfig->GetGrade(score, m_aPlusScore); }
    bool DidPass(int score) const { return m_gradingConfig->IsPassingScore(score, m_aPlusScore); }
    int GetGradeIndex(int score) const { return m_gradingConfig->GetGradeIndex(score, m_aPlusScore); }

    /// Null until the level has been played.
    const GameLevelsPlayerDataObject::LevelData* Record() const;
    bool IsComplete() const;
    bool IsAttempted() const;
    /// The stored grade's index, or `kNoGradeIndex` without a record.
    int GetGradeAchieved() const;

    /// What a leaderboard entry shows in the hands when it carries no such data.
    bool OverrideDefaultItems() const { return m_overrideDefaultItems; }
    ItemType DefaultLeftHandItem() const { return m_defaultLeftHandItem; }
    ItemType DefaultRightHandItem() const { return m_defaultRightHandItem; }

    LocalisedString m_displayName;
    Ref<WaveManager> m_wavelistTemplate;
    Ref<GameRules> m_gameRules;  ///< Without them the level is untimed and scores nothing.
    int m_aPlusScore = 100;
    Ref<GradingConfig> m_gradingConfig;
    Ref<GrabbableAssignmentConfigBase> m_grabbableAssignmentConfig;  ///< Optional.
    Ref<LevelRewardConfig> m_rewardConfig;                           ///< In place of the mode's.
    std::vector<std::unique_ptr<ScoreBonus>> m_endGameBonuses;

private:
    bool m_overrideDefaultItems = false;
    ItemType m_defaultLeftHandItem = ItemType::Blade;
    ItemType m_defaultRightHandItem = ItemType::Blade;
};

}  // namespace orvex
