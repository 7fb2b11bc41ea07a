#pragma once

#include <string>

#include "core/events/game_event.h"
#include "core/types/game_types.h"
#include "core/types/hand_side.h"
#include "core/types/slice_info.h"

namespace orvex {

class Arrow;
class FruitConfig;
class InGameBonus;

/// A fruit has been cut, by whatever means.
class GameEventFruitSliced : public GameEvent {
    DECLARE_TYPE(GameEventFruitSliced, GameEvent);

public:
    int m_waveId = 0;
    int m_fruitId = 0;
    std::string m_slicingEntityId;
    std::string m_slicingEntityType;
    bool m_hadAttachment = false;
    std::string m_fruitName;
    Ref<orvex::FruitConfig> FruitConfig;
};

/// One swing or one arrow has cut several fruit.
class GameEventCombo : public GameEvent {
    DECLARE_TYPE(GameEventCombo, GameEvent);

public:
    GameEventCombo(std::vector<SliceInfo> cuts, Ref<orvex::GameRules> rules);

    int m_fruitsSliced = 0;
    std::vector<SliceInfo> FruitSliced;
};

/// A bonus has given points during play.
class GameEventFruitBonusAchieved : public GameEvent {
    DECLARE_TYPE(GameEventFruitBonusAchieved, GameEvent);

public:
    GameEventFruitBonusAchieved(Ref<InGameBonus> bonus, int points);

    std::string m_bonusName;  ///< The bonus asset's name.
    int m_bonusScore = 0;
    Ref<InGameBonus> Bonus;
};

/// An arrow or a bolt has left its weapon.
class GameEventArrowShot : public GameEvent {
    DECLARE_TYPE(GameEventArrowShot, GameEvent);

public:
    std::string m_arrowId;
    std::string m_shooterType;  ///< The id of the weapon's configuration.
    HandSide m_shooterHand{};
    bool m_pausedWhenShot = false;
    Ref<orvex::Arrow> Arrow;
    Vec3 Velocity;
};

/// An arrow can hit nothing more.
class GameEventArrowDead : public GameEvent {
    DECLARE_TYPE(GameEventArrowDead, GameEvent);

public:
    std::string m_arrowId;
    int m_shotFruits = 0;
};

/// A bomb has been knocked away.
class GameEventBombDeflected : public GameEvent {
    DECLARE_TYPE(GameEventBombDeflected, GameEvent);

public:
    std::string m_deflectorType;
};

/// A power banana has been cut in an arcade game.
class GameEventPowerBananaSliced : public GameEvent {
    DECLARE_TYPE(GameEventPowerBananaSliced, GameEvent);

public:
    PowerBananas m_bananaType{};
};

/// A prop has been cut.
class GameEventSlicedEnvironmentalObject : public GameEvent {
    DECLARE_TYPE(GameEventSlicedEnvironmentalObject, GameEvent);

public:
    std::string m_objectID;
};

/// A prop has been hit.
class GameEventHitObject : public GameEvent {
    DECLARE_TYPE(GameEventHitObject, GameEvent);

public:
    std::string m_objectID;
    std::string m_hitContext;  ///< The name of the object that hit it.
};

}  // namespace orvex
