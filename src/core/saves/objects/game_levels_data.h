#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/saves/player_data_object.h"

namespace orvex {

class GameEventGameOver;
class GameEventLevelSelected;
class IReferenceId;

/// The player's results by level id. It updates itself from game events, but only once someone has asked for it.
class GameLevelsPlayerDataObject : public PlayerDataObject {
public:
    struct LevelData {
        int m_attempts = 0;
        int m_highScore = -1;                ///< -1 until a game counts.
        std::optional<std::string> m_grade;  ///< Of the high score.
        int m_gradeIndex = 0;
        bool m_isComplete = false;  ///< It has been won at some time.
        float m_bestTime = 0;       ///< The shortest game, in seconds; 0 for none.
        bool m_wasLastAttemptPersonalBest = false;

        SaveFields Fields();
    };

    GameLevelsPlayerDataObject();
    ~GameLevelsPlayerDataObject() override;

    const LevelData* GetLevelData(const std::string& levelId) const;
    bool IsLevelComplete(const IReferenceId& level) const;

    /// A level id. Writing it makes no write due.
    std::optional<std::string> LastSelectedLevel;

private:
    SaveFields Fields() override;
    void OnGameOver(const GameEventGameOver& event);
    void OnLevelSelected(const GameEventLevelSelected& event);

    std::map<std::string, LevelData> m_levelData;
};

/// The shorter of a stored best time, where 0 means none, and a new time.
inline float BestTime(float best, float time) { return best == 0 || time < best ? time : best; }

}  // namespace orvex
