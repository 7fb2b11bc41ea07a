/*
 * Plays one blade game until it is lost, then starts up again and checks that its score and reward
 * were kept. The balance is read before the game, after it and after the restart: the first pair
 * shows a payment, the second that it was saved.
 */
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "game/manager/modes/game_manager_classic.h"

using namespace orvex;
using namespace orvex::autoplay;

PLAY("classic",
     "Plays a classic game with a pause, loses it, and finds the best score and the reward after a restart") {
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::BambooGarden);
    run.Screenshot("arena");
    const int balanceBefore = Balance();
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    run.Screenshot("blade");
    CutStartFruit(run);

    Swordsman swordsman(run);
    swordsman.FightUntil("a fruit is cut", [] { return Game().FruitSliced() >= 1; }, 30);
    for (int frame = 0; frame < 5; ++frame) swordsman.Step();
    run.Screenshot("cut");
    swordsman.FightUntil("the first fruit are cut", [] { return Game().FruitSliced() >= 8; }, 60);
    run.Screenshot("play");
    PauseAndResume(run);
    // A game that is already over also ends the wait, so losing early does not run into the limit.
    swordsman.FightUntil("the pace rises", [] { return Game().GameTime() > 70 || !Game().IsRunning(); }, 90);
    // With 40 fruit cut, a score of 40 fails.
    Require(Game().CurrentScore() > Game().FruitSliced(), "combos and bonuses have paid");
    run.Screenshot("busy");

    // The swordsman is no longer stepped, so fruit go uncut until a life is gone.
    run.WaitUntil(
        "a life is lost", [] { return Cast<GameManagerClassic>(&Game())->Lives() < 3 || !Game().IsRunning(); }, 30);
    run.Wait(0.4f);
    run.Screenshot("miss");
    WatchResults(run);
    const int score = run.LastResult().m_score;
    const int balance = Balance();
    Require(balance > balanceBefore, "the game has paid a reward");

    StartUp(run);
    GoTo(run, AreaType::BambooGarden);
    const auto* record = Game().CurrentlySelectedLevel()->Record();
    // A higher record than this game's score passes too.
    Require(record && record->m_highScore >= score, "the best score is saved");
    Require(Balance() == balance, "the reward is saved");
}
