#pragma once

#include "game/manager/modes/game_manager_classic.h"

namespace orvex {

class Mission;
class Stat;
class StatConfig;

/// The classic rules, with a mission in place of the achievement and a statistic of the bombs dodged.
class GameManagerPerfectForm : public GameManagerClassic {
    DECLARE_TYPE(GameManagerPerfectForm, GameManagerClassic);

    void OnEnable() override;
    void GameOver(GameOverReason reason) override;
    bool ValidateAchievements() override;

    Ref<Mission> m_missionScoreWithoutMistakes;
    Ref<StatConfig> m_bombsDodgedStatConfig;
    Ref<Stat> m_bombsDodgeStat;
};

}  // namespace orvex
