/*
 * Answers the music controllers' questions from the current game and its level, with a null, false
 * or empty result where a link in the chain is missing.
 */
#include "audio/music/level_music.h"

#include "game/levels/game_rules.h"
#include "game/levels/level.h"
#include "game/manager/game_manager.h"
#include "game/scoring/bonuses/archery_bonuses.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace orvex::LevelMusic {

LockOwner CurrentGame() { return GameManager::CurrentGame.Get(); }

Ref<Level> CurrentLevel() {
    return GameManager::CurrentGame ? GameManager::CurrentGame->CurrentlySelectedLevel() : nullptr;
}

bool IsOverridden(const Ref<Level>& level) {
    return level && level->m_gameRules && level->m_gameRules->m_overrideDefaultGameMusic;
}

std::optional<float> FullTimeBonusLimit(const Ref<Level>& level) {
    if (!level) return std::nullopt;
    // The first time bonus in the list decides, and later ones are not looked at. The lower end of
    // its range is the limit.
    for (const auto& bonus : level->m_endGameBonuses) {
        if (const auto* time = Cast<ScoreBonusTime>(bonus.get())) return time->m_timeRange.m_min;
    }
    return std::nullopt;
}

}  // namespace orvex::LevelMusic
