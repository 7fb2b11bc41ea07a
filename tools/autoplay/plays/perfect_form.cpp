/*
 * Plays one bow game in two parts: the archer shoots until the flawless mission is complete, then
 * stops, so that fruit lands and the lives run out. The order matters, since the mission must be
 * done while all three lives are left. The results are then compared across a restart.
 */
#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/play.h"
#include "autoplay/tally.h"
#include "engine/content/content.h"
#include "game/manager/modes/game_manager_classic.h"
#include "progression/missions/mission.h"
#include "progression/stats/stat.h"
#include "progression/stats/stat_config.h"
#include "progression/stats/stats_manager.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

int Lives() { return Cast<GameManagerClassic>(&Game())->Lives(); }
Mission& Flawless() { return *Content::Load<Mission>("progression/missions#flawless"); }

float BombsDodged() {
    return StatsManager::Instance()->GetStat(Content::Load<StatConfig>("progression/stats#bombs_dodged"))->Value();
}

}  // namespace

PLAY("perfect-form", "Completes the flawless mission with the bow, then loses every life, and finds both saved") {
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::ArcheryInfinitePerfectForm);
    run.Screenshot("arena");
    const int balance = Balance();
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    ShootStartFruit(run);

    Tally tally;
    Archer archer(run);
    Require(!Flawless().IsComplete(), "the mission is open");
    // A lost life ends the wait as well, so the next check can name that cause at once instead of
    // after 120 s.
    archer.FightUntil("the mission is completed", [] { return Flawless().IsComplete() || Lives() < 3; }, 120);
    Require(Lives() == 3, "no life is lost on the way");
    archer.FightUntil("bombs go by", [&] { return tally.bombsLaunched >= 2; }, 60);
    run.Wait(1);
    run.Screenshot("play");

    // Nobody shoots from here on, so the fruit that falls takes the lives.
    run.WaitUntil("a fruit that lands costs a life", [] { return Lives() == 2; }, 30);
    run.Wait(0.4f);
    run.Screenshot("miss");
    WatchResults(run);
    Require(Lives() <= 0, "the last life ends the game");
    Require(run.LastResult().m_win && Balance() > balance, "the game is passed, and pays");
    const float dodged = BombsDodged();
    Require(dodged >= 2, "the bombs that were left alone are counted");

    StartUp(run);
    // The statistic has to match the value read before the restart exactly.
    Require(Flawless().IsComplete() && BombsDodged() == dodged, "the mission and the statistic are saved");
}
