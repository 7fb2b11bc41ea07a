/*
 * Describes the gameplay events to reflection and builds the two that derive a described field
 * from an object they carry: the combo its count, the bonus its name.
 */
#include "core/events/gameplay_events.h"

#include "engine/content/asset.h"

namespace orvex {

DESCRIBE_TYPE(GameEventFruitSliced) {
    FIELD(m_waveId);
    FIELD(m_fruitId);
    FIELD(m_slicingEntityId);
    FIELD(m_slicingEntityType);
    FIELD(m_hadAttachment);
    FIELD(m_fruitName);
}

DESCRIBE_TYPE(GameEventCombo) { FIELD(m_fruitsSliced); }

DESCRIBE_TYPE(GameEventFruitBonusAchieved) {
    FIELD(m_bonusName);
    FIELD(m_bonusScore);
}

DESCRIBE_TYPE(GameEventArrowShot) {
    FIELD(m_arrowId);
    FIELD(m_shooterType);
    FIELD(m_shooterHand);
    FIELD(m_pausedWhenShot);
}

DESCRIBE_TYPE(GameEventArrowDead) {
    FIELD(m_arrowId);
    FIELD(m_shotFruits);
}

DESCRIBE_TYPE(GameEventBombDeflected) { FIELD(m_deflectorType); }

DESCRIBE_TYPE(GameEventPowerBananaSliced) { FIELD(m_bananaType); }

DESCRIBE_TYPE(GameEventSlicedEnvironmentalObject) { FIELD(m_objectID); }

DESCRIBE_TYPE(GameEventHitObject) {
    FIELD(m_objectID);
    FIELD(m_hitContext);
}

// The count is taken before the cuts are moved away, because m_fruitsSliced is declared before
// FruitSliced and members initialise in that order.
GameEventCombo::GameEventCombo(std::vector<SliceInfo> cuts, Ref<orvex::GameRules> rules)
    : m_fruitsSliced(static_cast<int>(cuts.size())), FruitSliced(std::move(cuts)) {
    GameRules = rules;
}

// The name is read from the bonus at once, so the bonus must be set and be an Asset.
GameEventFruitBonusAchieved::GameEventFruitBonusAchieved(Ref<InGameBonus> bonus, int points)
    : m_bonusName(bonus.As<Asset>()->Name()), m_bonusScore(points), Bonus(bonus) {}

}  // namespace orvex
