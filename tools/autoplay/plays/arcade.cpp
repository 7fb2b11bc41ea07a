/*
 * Plays arcade games one after another until, taken together, they have shown each listed power
 * fruit cut and the top blitz reached. One tally spans all the games, so a fruit cut in an early
 * game still counts in a later one. Each round takes the blade, cuts the start fruit, plays until
 * time runs out and checks the results before the next may begin; only the first round also cuts a
 * bomb.
 */
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "autoplay/tally.h"
#include "game/manager/arcade/combo_blitz_manager.h"
#include "gameplay/fruit/fruit.h"
#include "ui/screens/results/ui_score_bonus.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

constexpr std::string_view kPowerFruit[] = {"banana_double", "banana_freeze", "banana_frenzy", "time_peach"};

bool HasCutEveryPowerFruit(const Tally& tally) {
    return std::ranges::all_of(kPowerFruit, [&](std::string_view kind) { return tally.CutsOf(kind) > 0; });
}

void CutABomb(GameRun& run, const Tally& tally) {
    Swordsman swordsman(run);
    // With 15 points a bomb can take its full ten and leave 5.
    swordsman.FightUntil("there are points to lose", [] { return Game().CurrentScore() >= 15; }, 30);
    swordsman.wants = [](const Fruit&) { return true; };
    swordsman.FightUntil("a bomb is cut", [] { return Game().BombsSliced() > 0; }, 45);
    Require(tally.lastBombPoints == -10 && Game().IsRunning(), "a bomb costs ten points, and the game goes on");
    run.Wait(0.3f);
    run.Screenshot("bomb");
}

/// With a picture of each power fruit and of the top blitz, the first time that they come. Tells whether that did.
bool PlayToTheEnd(GameRun& run, const Tally& tally) {
    Swordsman swordsman(run);
    const auto show = [&](std::string_view stage) {
        for (int frame = 0; frame < 45; ++frame) swordsman.Step();
        run.Screenshot(stage);
    };
    std::vector unseen(std::begin(kPowerFruit), std::end(kPowerFruit));
    // Fruit cut in earlier games, or while going for the bomb, get no second picture.
    std::erase_if(unseen, [&](std::string_view kind) { return tally.CutsOf(kind) > 0; });
    bool reachedTopBlitz = false;
    swordsman.FightUntil(
        "the time runs out",
        [&] {
            const auto cut =
                std::ranges::find_if(unseen, [&](std::string_view kind) { return tally.CutsOf(kind) > 0; });
            if (cut != unseen.end()) {
                // The picture comes before the erase, which invalidates `cut`. A second kind cut
                // meanwhile is found at the next check.
                show(*cut);
                unseen.erase(cut);
            }
            // The exchange runs only in the top tier and returns the old flag, so the blitz is
            // shown once a game.
            if (ComboBlitzManager::Instance->IsInMaxTier() && !std::exchange(reachedTopBlitz, true)) show("blitz");
            return !Game().IsRunning();
        },
        150);
    return reachedTopBlitz;
}

void CheckResults(GameRun& run) {
    const int bonuses = Game().CurrentScore() - Game().RawEndGameScore();
    run.WaitUntil("three end bonuses show", [] { return FindComponents<UIScoreBonus>().size() == 3; });
    Require(bonuses > 0, "the end bonuses pay");
    WatchResults(run);
    Require(run.LastResult().m_time >= 55 && run.LastResult().m_win, "the game runs its minute, and is passed");
}

}  // namespace

PLAY("arcade", "Plays arcade games with a bomb, every power banana, a time peach, the top blitz and the end bonuses") {
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::Arcade);
    run.Screenshot("arena");
    const int balance = Balance();
    Tally tally;

    // What is thrown is left to chance, so it may take a few games to see everything.
    bool reachedTopBlitz = false;
    for (int game = 0; !reachedTopBlitz || !HasCutEveryPowerFruit(tally); ++game) {
        // Games 0 to 5 are played; needing a seventh fails the play.
        Require(game < 6, "every power fruit and the top blitz come up");
        TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
        CutStartFruit(run);
        if (game == 0) CutABomb(run, tally);
        // `|=` calls the function even when the flag is already set; `||` would skip the game.
        reachedTopBlitz |= PlayToTheEnd(run, tally);
        CheckResults(run);
        Require(Time::Scale() == 1 && !ComboBlitzManager::Instance->ComboBlitzActive(), "no effect outlasts the game");
    }
    Require(Balance() > balance, "the games have paid");
}
