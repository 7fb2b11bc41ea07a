/*
 * Judges a game against bonus conditions and gives each bonus a row with its pay. Kinds that need
 * a history collect it from events between StartTracking, which clears the last result, and
 * EndTracking, which drops the handlers; GetScoreBonus then reads what was collected. Others ask
 * the GameManager for its score or bomb count. Kinds with rules go through them in order, and the
 * first match replaces the row's pay and text.
 */
#include "game/scoring/bonuses/arcade_bonuses.h"

#include <algorithm>

#include "core/events/gameplay_events.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {
namespace {

/// Has `onCut` called with the kind of each fruit or bomb that is cut, until `StopWatchingCuts`.
template <class Function>
void WatchCuts(ScoreBonus* bonus, Function onCut) {
    // The bonus is the key under which UnsubscribeAll later finds this handler, and onCut is
    // copied in because it is called after this function has returned.
    Fruit::OnFruitSliced->Subscribe(bonus, [onCut](Fruit&, FruitHalf*, FruitHalf*, const FruitSlicedEvent& sliced) {
        onCut(sliced.m_fruitConfig);
    });
}

void StopWatchingCuts(const ScoreBonus* bonus) { Fruit::OnFruitSliced->UnsubscribeAll(bonus); }

}  // namespace

DESCRIBE_TYPE(BonusRule) {
    FIELD(m_bonus);
    FIELD(m_bonusText);
    FIELD(m_icon);
}

DESCRIBE_TYPE(ArcadeScoreBonusDefault) {}

ScoreBonus::BonusData ArcadeScoreBonusDefault::RuleRow(const BonusRule& rule,
                                                       std::vector<std::string> parameters) const {
    // Starts as the full row, so whatever the rule does not replace, such as the icon when it has
    // none, stays the entry's own.
    BonusData row = Row(1, std::move(parameters));
    row.m_scoreBonus = rule.m_bonus;
    row.m_bonusTextString = rule.m_bonusText;
    if (rule.m_icon) row.m_icon = rule.m_icon;
    return row;
}

DESCRIBE_TYPE(ArcadeScoreBonusNoFruitDropped) {}

void ArcadeScoreBonusNoFruitDropped::StartTracking() {
    m_success = true;
    Fruit::OnFruitGrounded->Subscribe(this, [this] { m_success = false; });
}

void ArcadeScoreBonusNoFruitDropped::EndTracking() { Fruit::OnFruitGrounded->UnsubscribeAll(this); }

DESCRIBE_TYPE(ArcadeScoreBonusOneTypeFruit) { FIELD(m_fruitConfig).Required(); }

void ArcadeScoreBonusOneTypeFruit::StartTracking() {
    m_success = true;
    // One cut of another kind settles it, because &= cannot turn the flag back on. A round without
    // cuts keeps the true set above.
    WatchCuts(this, [this](const Ref<FruitConfig>& kind) { m_success &= kind == m_fruitConfig; });
}

void ArcadeScoreBonusOneTypeFruit::EndTracking() { StopWatchingCuts(this); }

DESCRIBE_TYPE(ArcadeScoreBonusFirstAndLast) {}

void ArcadeScoreBonusFirstAndLast::StartTracking() {
    m_firstConfig = m_lastConfig = nullptr;
    // The first cut fills m_firstConfig and each later one overwrites m_lastConfig. Cuts of A, B,
    // A leave A in both and pay; a single cut leaves the last empty and does not.
    WatchCuts(this, [this](const Ref<FruitConfig>& kind) { (m_firstConfig ? m_lastConfig : m_firstConfig) = kind; });
}

void ArcadeScoreBonusFirstAndLast::EndTracking() { StopWatchingCuts(this); }

ScoreBonus::BonusData ArcadeScoreBonusFirstAndLast::GetScoreBonus(const GameManager&) const {
    const float share = m_firstConfig && m_firstConfig == m_lastConfig ? 1 : 0;
    return Row(share, {FormatNumber(share, "P0")});
}

DESCRIBE_TYPE(ArcadeScoreBonusBombsHit) {
    FIELD(m_operator);
    FIELD(m_value);
}

ScoreBonus::BonusData ArcadeScoreBonusBombsHit::GetScoreBonus(const GameManager& game) const {
    return Row(Utils::PerformOperation(m_operator, game.BombsSliced(), m_value) ? 1 : 0);
}

DESCRIBE_TYPE(ArcadeScoreBonusFinalScore::Rule) {
    FIELD(m_minScore);
    FIELD(m_modulo);
}

DESCRIBE_TYPE(ArcadeScoreBonusFinalScore) { FIELD(m_rules); }

ScoreBonus::BonusData ArcadeScoreBonusFinalScore::GetScoreBonus(const GameManager& game) const {
    const int score = game.CurrentScore();
    return FirstMatch(m_rules, [&](const Rule& rule) {
        // The zero test must come before the remainder, which is undefined for 0. With a minimum
        // and modulo of 5, a score of 15 matches, 17 does not, and 0 fails the minimum.
        return score >= rule.m_minScore && rule.m_modulo != 0 && score % rule.m_modulo == 0;
    });
}

DESCRIBE_TYPE(ArcadeScoreBonusComboBonus::Rule) {
    FIELD(m_operator);
    FIELD(m_value);
}

DESCRIBE_TYPE(ArcadeScoreBonusComboBonus) { FIELD(m_rules); }

void ArcadeScoreBonusComboBonus::StartTracking() {
    m_numCombos = 0;
    GameEvent::AddEventTypeCallback<GameEventCombo>(this, &ArcadeScoreBonusComboBonus::OnCombo);
}

void ArcadeScoreBonusComboBonus::EndTracking() {
    GameEvent::RemoveEventTypeCallback<GameEventCombo>(this, &ArcadeScoreBonusComboBonus::OnCombo);
}

ScoreBonus::BonusData ArcadeScoreBonusComboBonus::GetScoreBonus(const GameManager&) const {
    return FirstMatch(m_rules, [&](const Rule& rule) { return rule.Matches(m_numCombos); });
}

DESCRIBE_TYPE(ArcadeScoreBonusHighestCombo) { FIELD(m_rules); }

void ArcadeScoreBonusHighestCombo::StartTracking() {
    m_highestCombo = 0;
    GameEvent::AddEventTypeCallback<GameEventCombo>(this, &ArcadeScoreBonusHighestCombo::OnCombo);
}

void ArcadeScoreBonusHighestCombo::EndTracking() {
    GameEvent::RemoveEventTypeCallback<GameEventCombo>(this, &ArcadeScoreBonusHighestCombo::OnCombo);
}

void ArcadeScoreBonusHighestCombo::OnCombo(const GameEventCombo& combo) {
    m_highestCombo = std::max(m_highestCombo, combo.m_fruitsSliced);
}

ScoreBonus::BonusData ArcadeScoreBonusHighestCombo::GetScoreBonus(const GameManager&) const {
    // A matching rule's row also gets the size as a parameter; the fallback row, when none
    // matches, gets no parameters.
    return FirstMatch(m_rules, [&](const auto& rule) { return rule.Matches(m_highestCombo); },
                      {std::to_string(m_highestCombo)});
}

DESCRIBE_TYPE(ArcadeScoreBonusFruitSliced::RuleCondition) {
    FIELD(m_config).Required();
    FIELD(m_operator);
    FIELD(m_value);
}

DESCRIBE_TYPE(ArcadeScoreBonusFruitSliced::Rule) { FIELD(m_conditions); }

DESCRIBE_TYPE(ArcadeScoreBonusFruitSliced) { FIELD(m_rules); }

void ArcadeScoreBonusFruitSliced::StartTracking() {
    m_sliced.clear();
    WatchCuts(this, [this](const Ref<FruitConfig>& kind) { ++m_sliced[kind]; });
}

void ArcadeScoreBonusFruitSliced::EndTracking() { StopWatchingCuts(this); }

ScoreBonus::BonusData ArcadeScoreBonusFruitSliced::GetScoreBonus(const GameManager&) const {
    const auto holds = [&](const RuleCondition& condition) {
        // A kind that was not cut has no entry and counts as 0, so a condition can test for
        // absence.
        const auto sliced = m_sliced.find(condition.m_config);
        return Utils::PerformOperation(condition.m_operator, sliced == m_sliced.end() ? 0 : sliced->second,
                                       condition.m_value);
    };
    // all_of is true for an empty list, so a rule without conditions matches whenever it is
    // reached and hides the rules after it.
    return FirstMatch(m_rules, [&](const Rule& rule) { return std::ranges::all_of(rule.m_conditions, holds); });
}

}  // namespace orvex
