/*
 * Plays one crossbow game from the weapon rack to the results, fighting on between checks until a
 * condition holds or its limit passes. The balance and the leaf count are read early because later
 * checks compare against them: the air must grow thicker, the baskets more numerous and the
 * balance higher.
 */
#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/play.h"
#include "engine/particles/particle_system.h"
#include "game/world/basket_enemy.h"
#include "game/world/flying_enemy_manager.h"
#include "gameplay/fruit/fruit.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

const std::vector<Ref<BasketEnemy>>& Baskets() { return Nearest<FlyingEnemyManager>().Enemies(); }
int CountOf(std::string_view particles) { return Nearest<ParticleSystem>(particles).ParticleCount(); }

}  // namespace

PLAY("chaos", "Plays a chaos game with a crossbow: the air thickens by tiers, and ever more baskets shoot") {
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::ArcheryInfiniteChaos);
    run.Screenshot("arena");
    const int balance = Balance();
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Crossbow);
    ShootStartFruit(run);
    Require(Baskets().size() == 1, "one basket sets off");

    // Counts sliced fruit whose WaveId is 0, each adding 1 and others 0. The handler holds this
    // local by reference, so it is declared before the listener and outlives it.
    int fromBaskets = 0;
    Entity listener;
    Fruit::OnFruitSliced->Subscribe(&listener, [&](Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent&) {
        fromBaskets += fruit.WaveId == 0;
    });
    Archer archer(run);
    archer.FightUntil("a basket's fruit is shot", [&] { return fromBaskets > 0; }, 30);
    run.Screenshot("basket");
    // The first tier's leaves are the yardstick for the third: with 20 here, 60 later fail and 61
    // pass.
    const int leaves = CountOf("Leaves");
    Require(CountOf("Bubbles") == 0, "the first tier has no bubbles");
    PauseAndResume(run);

    archer.FightUntil("the third tier is reached", [] { return Game().FruitSliced() >= 32; }, 60);
    run.Screenshot("tier");
    Require(CountOf("Leaves") > 3 * leaves && CountOf("Bubbles") > 0, "the tiers fill the air");
    Require(Baskets().size() >= 3, "the score has brought more baskets");

    // A stopped game ends this wait, so the baskets below are judged after play.
    archer.FightUntil("the time runs out", [] { return !Game().IsRunning(); }, 90);
    WatchResults(run);
    for (const Ref<BasketEnemy>& basket : Baskets())
        Require(basket->BasePosition().y > 4, "the baskets have retired to their fan");
    Require(run.LastResult().m_win && Balance() > balance, "the game is passed, and pays");
}
