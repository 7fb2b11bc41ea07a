/*
 * Drives the level screens by clicking their buttons: one gesture picks a level and starts it, the
 * other goes from the results back to the levels. The second has to follow a game that puts the
 * player on the leaderboard, as it checks that row on its way.
 */
#include "autoplay/gestures/level_select.h"

#include "autoplay/gestures/leaderboards.h"
#include "engine/ui/controls/button.h"
#include "world/areas/lod_canvas.h"

namespace orvex::autoplay {
namespace {

/// Both screens of the results have the same buttons.
void ClickOn(GameRun& run, std::string_view screen, std::string_view name) {
    // Only the buttons under the named screen are searched, so the same name on the other one
    // cannot match.
    const std::vector<Ref<Button>> buttons = Nearest<LODCanvas>(screen).GetComponentsInChildren<Button>();
    const auto button = std::ranges::find(buttons, name, [](const Ref<Button>& b) { return b->Owner().Name(); });
    Require(button != buttons.end(), fmt::format("{} shows {}", screen, name));
    Click(run, (*button)->Owner());
}

}  // namespace

void StartLevel(GameRun& run, const Level& level) {
    Click(run, Nearest<Button>("Level_" + level.m_id).Owner());
    // Compares addresses, so `level` must be the game's own object and not a copy.
    Require(Game().CurrentlySelectedLevel() == &level, "a click selects the level");
    run.Wait(0.5f);
    run.Screenshot("levels");
    Click(run, Nearest<Button>("Play").Owner());
    WaitForPlayToBegin(run);
}

void BackToLevels(GameRun& run) {
    run.WaitUntil("the results are out", [] { return Game().CurrentState() == GameManager::GameState::GameOver; }, 30);
    run.Wait(2);
    run.Screenshot("results");
    ClickOn(run, "ScoreScreen", "Continue");
    WatchRowRise(run);
    ClickOn(run, "LeaderboardScreen", "Levels");
    run.Wait(1);
}

}  // namespace orvex::autoplay
