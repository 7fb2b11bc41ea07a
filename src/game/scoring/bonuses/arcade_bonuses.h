#pragma once

#include <map>
#include <vector>

#include "core/utility/operator.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace orvex {

class FruitConfig;
class GameEventCombo;

/// What a rule pays when it is the first of its entry to match.
struct BonusRule {
    DECLARE_RECORD(BonusRule);
    int m_bonus = 0;
    LocalisedString m_bonusText;
    Ref<Sprite> m_icon;  ///< In place of the entry's.
};

/// Always pays its maximum. The kinds with rules do that when no rule matches.
class ArcadeScoreBonusDefault : public ScoreBonus {
    DECLARE_TYPE(ArcadeScoreBonusDefault, ScoreBonus);

public:
    BonusData GetScoreBonus(const GameManager&) const override { return Row(1); }

protected:
    template <class Rule, class Predicate>
    BonusData FirstMatch(const std::vector<Rule>& rules, Predicate matches,
                         std::vector<std::string> parameters = {}) const {
        for (const Rule& rule : rules)
            if (matches(rule)) return RuleRow(rule, std::move(parameters));
        return Row(1);
    }

private:
    BonusData RuleRow(const BonusRule& rule, std::vector<std::string> parameters) const;
};

/// Pays when nothing, bombs included, reached the ground.
class ArcadeScoreBonusNoFruitDropped : public ScoreBonus {
    DECLARE_TYPE(ArcadeScoreBonusNoFruitDropped, ScoreBonus);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override { return Row(m_success ? 1 : 0); }

private:
    bool m_success = false;
};

/// Pays when only one kind was cut.
class ArcadeScoreBonusOneTypeFruit : public ScoreBonus {
    DECLARE_TYPE(ArcadeScoreBonusOneTypeFruit, ScoreBonus);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override { return Row(m_success ? 1 : 0); }

private:
    Ref<FruitConfig> m_fruitConfig;
    bool m_success = false;
};

/// Pays when the first and the last cut were of one kind.
class ArcadeScoreBonusFirstAndLast : public ScoreBonus {
    DECLARE_TYPE(ArcadeScoreBonusFirstAndLast, ScoreBonus);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override;

private:
    Ref<FruitConfig> m_firstConfig;
    Ref<FruitConfig> m_lastConfig;
};

/// Pays when the number of bombs cut passes a test.
class ArcadeScoreBonusBombsHit : public ScoreBonus {
    DECLARE_TYPE(ArcadeScoreBonusBombsHit, ScoreBonus);

public:
    BonusData GetScoreBonus(const GameManager& game) const override;

private:
    Utils::Operator m_operator = Utils::Operator::None;
    int m_value = 0;
};

/// Pays for a round score.
class ArcadeScoreBonusFinalScore : public ArcadeScoreBonusDefault {
    DECLARE_TYPE(ArcadeScoreBonusFinalScore, ArcadeScoreBonusDefault);

public:
    struct Rule : BonusRule {
        DECLARE_RECORD(Rule, BonusRule);
        int m_minScore = 5;
        int m_modulo = 5;  ///< 0 never matches.
    };

    BonusData GetScoreBonus(const GameManager& game) const override;

private:
    std::vector<Rule> m_rules;
};

/// Pays by the number of combos.
class ArcadeScoreBonusComboBonus : public ArcadeScoreBonusDefault {
    DECLARE_TYPE(ArcadeScoreBonusComboBonus, ArcadeScoreBonusDefault);

public:
    struct Rule : BonusRule {
        DECLARE_RECORD(Rule, BonusRule);
        bool Matches(int count) const { return Utils::PerformOperation(m_operator, count, m_value); }

        Utils::Operator m_operator = Utils::Operator::None;
        int m_value = 0;
    };

    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override;

private:
    void OnCombo() { ++m_numCombos; }

    std::vector<Rule> m_rules;
    int m_numCombos = 0;
};

/// Pays by the size of the largest combo.
class ArcadeScoreBonusHighestCombo : public ArcadeScoreBonusDefault {
    DECLARE_TYPE(ArcadeScoreBonusHighestCombo, ArcadeScoreBonusDefault);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override;

private:
    void OnCombo(const GameEventCombo& combo);

    std::vector<ArcadeScoreBonusComboBonus::Rule> m_rules;
    int m_highestCombo = 0;
};

/// Pays by how many of some kinds were cut.
class ArcadeScoreBonusFruitSliced : public ArcadeScoreBonusDefault {
    DECLARE_TYPE(ArcadeScoreBonusFruitSliced, ArcadeScoreBonusDefault);

public:
    struct RuleCondition {
        DECLARE_RECORD(RuleCondition);
        Ref<FruitConfig> m_config;
        Utils::Operator m_operator = Utils::Operator::None;
        int m_value = 0;
    };

    struct Rule : BonusRule {
        DECLARE_RECORD(Rule, BonusRule);
        std::vector<RuleCondition> m_conditions;  ///< All must hold.
    };

    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager&) const override;

private:
    std::vector<Rule> m_rules;
    std::map<Ref<FruitConfig>, int> m_sliced;
};

}  // namespace orvex
