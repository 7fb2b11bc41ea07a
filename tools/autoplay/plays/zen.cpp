/*
 * Plays one zen game with a blade, first until a combo of four, then until the game stops running.
 * The closing checks draw on two sources: the tally, created before the fighting it has to count,
 * and the run's last result, read after the results have been watched.
 */
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/leaderboards.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "autoplay/tally.h"
#include "engine/text/text_graphic.h"

using namespace orvex;
using namespace orvex::autoplay;

PLAY("zen", "Plays a zen game to its end: combos, time peaches and no bombs") {
    PrepareRivals(run, "zen_level", 12);
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::Zen);
    run.Screenshot("arena");
    const int balance = Balance();
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    CutStartFruit(run);

    Tally tally;
    Swordsman swordsman(run);
    swordsman.FightUntil("there is a combo of four", [&] { return tally.largestCombo >= 4; }, 60);
    run.Wait(0.3f);
    run.Screenshot("combo");
    swordsman.FightUntil("the time runs out", [] { return !Game().IsRunning(); }, 150);
    WatchRowRise(run);
    WatchResults(run);

    const GameEventGameOver& result = run.LastResult();
    const int peaches = tally.CutsOf("time_peach");
    Require(tally.bombsLaunched == 0, "there are no bombs");
    // Without a peach, the next check would test only the base time.
    Require(peaches > 0, "a time peach comes");
    // With three peaches the time must be above 95.9.
    Require(result.m_time > 89.9f + 2 * static_cast<float>(peaches), "each time peach adds two seconds");
    // Ten fruit sliced, for example, need a score above 15.
    Require(result.m_score > result.m_fruitSliced * 3 / 2, "combos make much of the score");
    Require(result.m_win && Balance() > balance, "the game is passed, and pays");
    Require(Nearest<TextGraphic>("Best").Text() == std::to_string(result.m_score), "the plaque shows the new best");
}
