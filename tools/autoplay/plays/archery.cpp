/*
 * Passes every level of every setlist in order, which also proves that finishing one setlist opens
 * the next. A listener stays subscribed to the fruit events throughout and counts kinds of hits,
 * which are checked only after the last level. On the way, the aim line is switched off in the
 * first setlist's last level, and a crossbow replaces the bow for the very last level.
 */
#include <set>

#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/level_select.h"
#include "autoplay/play.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "game/waves/wave_manager_timeline.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/weapons/bow/arrow.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

/// What has been shot so far.
struct Bag : Entity {
    // Each condition adds 0 or 1 on its own, so one fruit can raise several counts.
    Bag() {
        Fruit::OnFruitSliced->Subscribe(this, [this](Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent&) {
            onPropellers += flyers.contains(fruit.SpawnId);
            inFlight += !fruit.FruitPhysics()->IsPassive;
            fromCannons += static_cast<bool>(WaveManager::Instance.As<WaveManagerTimeline>());
            byCrossbow += Game().LastLeftHandItemAssigned == ItemType::Crossbow;
        });
        Fruit::OnFruitLaunched->Subscribe(this, [this](Fruit& fruit) {
            // Noted by spawn id at launch, so the slice handler need not ask whether the fruit is
            // still attached then.
            if (fruit.Attachment()) flyers.insert(fruit.SpawnId);
        });
    }

    std::set<int> flyers;
    int onPropellers = 0;
    int inFlight = 0;
    int fromCannons = 0;
    int byCrossbow = 0;
};

// Expects the aim line to be on: the click flips the toggle, so starting from off would fail the
// check.
void SwitchOffAimLine(GameRun& run) {
    Tap(run, HandSide::Left, ControllerButton::Menu);
    run.Wait(1);
    Click(run, Nearest<Toggle>("AimLine").Owner());
    Require(!*Arrow::EnableTrajectory, "the pause panel has the bow's settings");
    run.Screenshot("paused");
    Click(run, Nearest<Button>("Resume").Owner());
    run.WaitUntil("the game resumes", [] { return !Game().IsPaused(); });
}

void PassLevel(GameRun& run, Archer& archer) {
    // The second condition stops the wait when a level ends with fewer than three fruit cut.
    archer.FightUntil("some fruit are shot", [] { return Game().FruitSliced() >= 3 || !Game().IsRunning(); }, 60);
    run.Wait(2.5f);
    run.Screenshot("play");
    archer.FightUntil("the level ends", [] { return !Game().IsRunning(); }, 120);
    const GameEventGameOver& result = run.LastResult();
    Require(result.m_win, fmt::format("{} is passed", result.Level->m_id));
}

// Must run before the return to the level list, while the level just played is still the selected
// one.
void CheckBonuses() {
    for (const auto& bonus : Game().CurrentlySelectedLevel()->m_endGameBonuses) {
        const ScoreBonus::BonusData row = bonus->GetScoreBonus(Game());
        Require(row.m_scoreBonus > 0, fmt::format("\"{}\" pays", row.GetLabel()));
    }
    Require(Game().CurrentScore() > Game().RawEndGameScore(), "the end bonuses count");
}

}  // namespace

PLAY("archery", "Passes every archery level, the last with a crossbow, and so opens the second setlist") {
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::ArcheryArea);
    const int balance = Balance();
    const auto& setlists = Game().GetGameModeSetlists()->m_setlists;
    Require(setlists.at(0)->IsUnlocked() && !setlists.at(1)->IsUnlocked(), "only the first setlist is open");

    Bag bag;
    for (const Ref<LevelSetlist>& setlist : setlists) {
        // For the first setlist this repeats the check above; for each later one it shows that the
        // levels just passed have opened it.
        Require(setlist->IsUnlocked(), "passing a setlist opens the next");
        for (const Ref<Level>& level : setlist->m_levels) {
            if (level == setlists.back()->m_levels.back()) TakeWeaponFromRack(run, HandSide::Left, ItemType::Crossbow);
            StartLevel(run, *level);
            // Comes after the start, since the pause panel belongs to a running level, and before
            // the archer begins to shoot.
            if (level == setlists.front()->m_levels.back()) SwitchOffAimLine(run);
            Archer archer(run);
            PassLevel(run, archer);
            CheckBonuses();
            BackToLevels(run);
        }
    }
    Require(bag.onPropellers > 0 && bag.inFlight > 0, "flying fruit and fruit on propellers have been shot");
    Require(bag.fromCannons > 0 && bag.byCrossbow > 0, "the crossbow has shot the cannons' fruit");
    Require(Balance() > balance, "the games have paid");
}
