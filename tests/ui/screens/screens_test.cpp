/*
 * Builds what the screen tests share: a game mode with its levels and rules, an arena with a game
 * manager and a board, and the means to finish a game, click on a control and find an object by
 * path. The mode has to be defined before LoadArena, whose text refers to it, and LevelNamed looks
 * its levels up by the same ids.
 */
#include "screens_test.h"

namespace orvex {

// References that begin with "@#" point to other assets of this same bundle. Levels two to five
// are built on level one, so a change to its rules or grades reaches them too, and only level two
// has an end bonus.
void ScreensTest::DefineMode() {
    Content::Define("test/mode", R"({ "assets": {
        "mode": { "type": "GameModeSetlists", "m_id": "mode", "m_setlists": ["@#open", "@#locked"], "m_rewardConfig": "@#reward" },
        "open": { "type": "LevelSetlist", "m_id": "open", "m_displayName": "BOARD_CLASSIC", "m_levels": ["@#one", "@#two", "@#three"] },
        "locked": { "type": "LevelSetlist", "m_id": "locked", "m_displayName": "BOARD_ARCADE", "m_levels": ["@#four", "@#five"],
                    "m_unlockCondition": { "m_setlist": "@#open", "m_levelsComplete": 2 } },
        "one": { "type": "Level", "m_id": "one", "m_displayName": "EFFECT_COMBO", "m_wavelistTemplate": "@templates/waves/zen",
                 "m_gameRules": "@#rules", "m_gradingConfig": "@#grades" },
        "two": { "from": "@#one", "m_id": "two", "m_displayName": "EFFECT_BONUS",
                 "m_endGameBonuses": [{ "type": "ScoreBonusTime", "m_timeRange": [45.5, 90] }] },
        "three": { "from": "@#one", "m_id": "three" }, "four": { "from": "@#one", "m_id": "four" }, "five": { "from": "@#one", "m_id": "five" },
        "rules": { "type": "GameRules", "m_timer": 75 },
        "grades": { "type": "GradingConfig", "m_gradeBands": [[1, "A+"], [0.5, "B"]], "m_failGrade": [0, "D"] },
        "reward": { "type": "LevelRewardConfig", "m_rewardCurrency": "@progression/currency", "m_rewardGrades": [["A+", 15], ["B", 10], ["D", 1, false]] },
        "gate": { "type": "Unlockable", "m_id": "gate" }
    } })");
}

// The first two texts are pasted into the middle of a JSON list and of an object, so each must end
// with a comma unless it is empty.
GameManager& ScreensTest::LoadArena(std::string_view screens, std::string_view managerFields, std::string_view board) {
    LoadObjects(fmt::format(R"([
        {{ "name": "Game", "GameManager": {{ {} "m_uiGameDisplay": "Board", "m_pauseMenuUI": "PausePanel", "m_playerTransform": ".",
                                            "m_waveManagerOrigin": ".", "m_availableModes": ["@test/mode#mode"] }} }},
        {} {{ "from": "@templates/screens/pools" }}, {{ "from": "@templates/systems/weapons" }},
        {{ "name": "Board", "from": "@templates/screens/{}", "position": [0, 3, 5], "UIGameDisplay": {{ "m_gameRules": "@test/mode#rules" }} }}
    ])",
                            managerFields, screens, board));
    Step(3);
    return Find<GameManager>();
}

void ScreensTest::FinishGame(std::string_view levelId, int score, int previousScore) {
    // The result is not used: the call is there to have the record of levels in place before the
    // event goes out.
    PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>();
    GameEventGameOver event;
    event.Level = LevelNamed(levelId);
    event.m_score = score;
    event.m_previousScore = previousScore;
    // An equal score is no new best. With the default previous score of -1, even a score of 0 is
    // one.
    event.m_newPersonalBest = score > previousScore;
    event.m_grade = event.Level->GetGrade(score).m_grade;
    event.m_time = 61.25f;
    event.m_win = true;
    event.Trigger();
    Step();
}

void ScreensTest::ClickOn(const Object& control) {
    PlaceHand(kRightHand, {0.2f, 1.3f, 0.3f});
    AimHand(kRightHand, control.Position());
    // The pointer gets ten frames to settle on the control before the trigger is pulled.
    Step(10);
    Click(kRightHand);
    Step();
}

Object& ScreensTest::At(std::string_view path) {
    // The path is split at its last slash and the front part is resolved first by recursion. For
    // "Ranks/Content/PlayerRow" that means finding Ranks in the scene, then Content below it, then
    // PlayerRow below that.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return Find(path);
    Object* found = At(path.substr(0, slash)).FindDescendant(path.substr(slash + 1));
    if (!found) throw std::logic_error(fmt::format("there is no object \"{}\"", path));
    return *found;
}

}  // namespace orvex
