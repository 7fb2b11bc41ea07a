/*
 * Checks the flying basket enemies: how many there are for a score, where they hover, what they
 * throw, and how they react to pauses, game over and blows. Fly spawns a manager on its own from a
 * table of enemy counts, and its enemies are then read from Enemies(). One test instead puts the
 * manager into a full arena, where the game drives it. Launched fruit are noted in `shots` and
 * `lastShot`. The last tests cover the launch calculation, the tower effect and the hoop.
 */
#include "game/world/basket_enemy.h"

#include "engine/physics/rigidbody.h"
#include "game/manager/arena_test.h"
#include "game/world/basketball_checker.h"
#include "game/world/flying_enemy_manager.h"
#include "game/world/spring_tether.h"
#include "game/world/tower_spawn_fx.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

// The quotes are part of the value, because it is pasted into JSON as it stands; that way a test
// can pass null instead.
constexpr std::string_view kBasket = R"("@templates/enemies/basket#Pilot:BasketEnemy")";

class Baskets : public ArenaTest {
protected:
    Baskets() {
        // Writes one letter for each launch, 'B' for a bomb and 'f' for other fruit, so that a
        // test can compare the whole order as text.
        Fruit::OnFruitLaunched->Subscribe(&listener, [this](Fruit& fruit) {
            shots += fruit.Config()->m_isBomb ? 'B' : 'f';
            lastShot = fruit;
        });
    }

    // The box under "Zones" reaches from x = -100 to 0. A test makes it an exclusion zone by
    // naming it in `fields`. `table` holds rows that begin with a score and the number of enemies
    // from that score on.
    FlyingEnemyManager& Fly(std::string_view table, std::string_view fields = R"("m_depthRange": [4, 7])",
                            std::string_view enemy = kBasket) {
        return Spawn<FlyingEnemyManager>(fmt::format(
            R"({{ "FlyingEnemyManager": {{ "m_enemyTemplate": {}, "m_enemyCount": {}, "m_heightRange": [1.5, 3], {} }},
                 "children": [{{ "name": "Zones", "BoxCollider": {{ "m_isTrigger": true, "m_center": [-50, 0, 0], "m_size": [100, 20, 100] }} }}] }})",
            enemy, table, fields));
    }

    std::string shots;
    Ref<Fruit> lastShot;
};

TEST_F(Baskets, PopulationFollowsTheScoreAndNeverStepsBack) {
    FlyingEnemyManager& manager = Fly("[[0, 2], [10, 3], [20, 5], [500, 6]]");
    EXPECT_EQ(manager.Enemies().size(), 2);
    manager.OnScoreChanged(25);
    // Falling back to 5 points would mean two enemies by the table, but the five of the row at 20
    // stay.
    manager.OnScoreChanged(5);
    EXPECT_EQ(manager.Enemies().size(), 5);

    // The lost enemy is not replaced at 55 points but is at 56, long before the next row at 500.
    manager.DestroyEnemy(manager.Enemies().front());
    manager.OnScoreChanged(55);
    EXPECT_EQ(manager.Enemies().size(), 4);
    manager.OnScoreChanged(56);
    EXPECT_EQ(manager.Enemies().size(), 5);

    manager.SetEnabled(false);
    Step();
    EXPECT_FALSE(FindComponent<BasketEnemy>() || FindComponent<SpringTether>());
}

TEST_F(Baskets, FillingGivesUpWithoutATemplate) {
    // The table asks for three enemies and there is no template to make them from, so filling has
    // to stop instead of trying on without end.
    FlyingEnemyManager& manager = Fly("[[0, 3]]", R"("m_depthRange": [4, 7])", "null");
    Step(2);
    EXPECT_TRUE(manager.Enemies().empty());
}

TEST_F(Baskets, SpotsKeepOutOfExclusionZonesAndApart) {
    FlyingEnemyManager& manager =
        Fly("[[0, 2, 60, 120]]", R"("m_depthRange": [4, 7], "m_exclusionColParent": "Zones")");
    BasketEnemy& enemy = *manager.Enemies()[0];
    // Many draws are made, since one good spot would prove little. The other enemy keeps its
    // place, and each new spot has to lie on the free side of x = 0 and at least 1.5 from it.
    for (int i = 0; i < 50; ++i) {
        manager.ChooseNewSpot(enemy);
        const Vec3 spot = enemy.m_anglePosition.ConvertToPosition(nullptr);
        EXPECT_GT(spot.x, 0);
        EXPECT_GE(Distance(spot, manager.Enemies()[1]->m_anglePosition.ConvertToPosition(nullptr)), 1.5f);
    }
}

TEST_F(Baskets, BurstsOfFruitAlternateWithABombAtTheHead) {
    Fly("[[0, 1, 30, 45, [2, 3], [3, 4]]]");
    ASSERT_TRUE(StepUntil([&] { return shots.size() == 12; }, 90));
    // The order is six fruit, a bomb, four fruit, a bomb. The last launch is therefore a bomb, and
    // that one has to pass within 0.4 of the head.
    EXPECT_EQ(shots, "ffffffBffffB");
    EXPECT_TRUE(StepUntil([&] { return Distance(lastShot->Owner().Position(), Rig().HeadPosition()) < 0.4f; }, 3));
}

TEST_F(Baskets, AnEnemyThatIsTooCloseHoldsItsFire) {
    // The depth is about 4, and moving the manager back by 3 leaves roughly 1 between the enemy
    // and the origin.
    Fly("[[0, 1, 30, 45, [1, 5], [5, 12], [1, 2], [100, 100]]]", R"("m_depthRange": [4, 4.1])")
        .Owner()
        .SetPosition({0, 0, -3});
    StepSeconds(20);
    EXPECT_EQ(shots, "");
}

TEST_F(Baskets, TheyHoldInAPauseAndRetireToAFanAtGameOver) {
    Open(
        {.beside = fmt::format(R"("FlyingEnemyRelay": {{ "m_manager": "." }}, "FlyingEnemyManager": {{ "enabled": false,
        "m_enemyTemplate": {}, "m_depthRange": [4, 7], "m_heightRange": [1.5, 3], "m_enemyCount": [[0, 1], [10, 3]] }},)",
                               kBasket)});
    const auto& enemies = Find<FlyingEnemyManager>().Enemies();
    Play();
    CutMany(1);
    // Forgets what was launched up to here, so that the text stays empty only if nothing flies
    // during the pause or after the game.
    shots.clear();
    Step();
    ASSERT_EQ(enemies.size(), 3);
    game->SetPaused(true);
    StepSeconds(10);
    game->SetPaused(false);

    Finish();
    StepSeconds(20);
    EXPECT_EQ(shots, "");
    // The enemies spread to alternate sides in steps of 20 degrees: -20, 20, -40. Each one turns
    // to its angle plus 180, back towards the centre.
    for (const auto [index, angle] : {std::pair(0, -20.0f), {1, 20}, {2, -40}}) {
        const Object& base = enemies[index]->Owner();
        EXPECT_LT(Distance(base.Position(), ADH{angle, 7, 5}.ConvertToPosition(nullptr)), 0.8f);
        EXPECT_NEAR(DeltaAngle(base.Euler().y, angle + 180), 0, 8);
    }
    Play();
    // The new game starts from a score of 0, and the population returns to the single enemy of the
    // first row.
    EXPECT_EQ(enemies.size(), 1);
}

TEST_F(Baskets, AThrownBodyKnocksAnEnemyAboutForAWhile) {
    BasketEnemy& enemy = *Fly("[[0, 1, 30, 45, [1, 5], [5, 12], [1, 2], [100, 100]]]").Enemies()[0];
    StepSeconds(20);
    // The stone has no gravity, so from one unit away it flies straight at the enemy and at speed
    // 6 arrives well within the second allowed.
    auto& stone = Spawn<Rigidbody>(
        R"({ "layer": "Grabbable", "SphereCollider": { "m_radius": 0.2 }, "Rigidbody": { "m_useGravity": false } })");
    stone.SetPosition(enemy.BasePosition() + Vec3(0, 0.6f, -1));
    stone.SetVelocity({0, 0, 6});
    ASSERT_TRUE(StepUntil([&] { return enemy.IsKnocked(); }, 1));
    EXPECT_FALSE(enemy.GetComponent<Rigidbody>()->IsKinematic());
    // The stone is removed so that it cannot strike again and prolong the knock; 2.1 seconds later
    // the body is kinematic again.
    Destroy(stone.Owner());
    StepSeconds(2.1f);
    EXPECT_TRUE(enemy.GetComponent<Rigidbody>()->IsKinematic());
}

TEST_F(Baskets, LaunchVectorReachesItsTargetOrAtLeastStaysFinite) {
    using enum BasketEnemy::Arc;
    for (const auto arc : {Lower, Higher}) {
        for (const Vec3& target : {Vec3(1, 0, 2), Vec3(-12, 3, 5), Vec3(0, -2, 6)}) {
            const Vec3 velocity = BasketEnemy::GetLaunchVector(kZero, target, 5, 3, arc);
            // The flight time follows from the depth alone, so these targets need a z other than
            // 0. With a depth of 2 and a speed of 4 along z it is 0.5, and gravity takes 6.81 *
            // 0.25 / 2 = 0.85 off the height by then.
            const float time = target.z / velocity.z;
            EXPECT_LT(Distance(velocity * time - kUp * 6.81f * Square(time) / 2.0f, target), 0.01f);
        }
    }
    // A target straight below has no horizontal distance to divide by; the answer is a plain
    // downward throw at speed 5.
    EXPECT_LT(Distance(BasketEnemy::GetLaunchVector(kZero, {0, -2, 0}, 5, 3, Lower), {0, -5, 0}), 0.001f);

    const ExpectedErrors errors{"Not Enough Vel"};
    // A target 5000 away is out of reach. The call reports the error and still returns a finite
    // vector.
    EXPECT_NEAR(Length(BasketEnemy::GetLaunchVector(kZero, {0, 0, 5000}, 5, 3, Lower)), 100.5f, 0.01f);
}

TEST_F(Baskets, TowerPlacesItsEffectAndAHoopNoticesContact) {
    Content::Define("test/flash", R"({ "name": "TowerShot" })");
    Spawn<TowerSpawnFX>(R"({ "position": [5, 0, 0], "rotation": [0, 90, 0],
        "TowerSpawnFX": { "m_effectTemplate": "@test/flash", "effectOffset": [0, 1, 2] },
        "Animator": { "m_controller": { "type": "AnimatorController", "states": [{ "name": "Idle" }, { "name": "Shoot" }] } } })")
        .SpawnFX(false);
    // Turned by 90 degrees about y, the offset of 2 along z points along x: 5 + 2 = 7, and the
    // height of 1 is unchanged.
    EXPECT_LT(Distance(Find("TowerShot").Position(), {7, 1, 0}), 0.001f);

    const auto& hoop = Spawn<BasketballChecker>(
        R"({ "position": [9, 1, 0], "BoxCollider": { "m_isTrigger": true }, "BasketballChecker": {} })");
    Spawn(R"({ "position": [9, 3, 0], "SphereCollider": {}, "Rigidbody": {} })");
    EXPECT_TRUE(StepUntil([&] { return hoop.m_tophit; }, 2));
}

}  // namespace
}  // namespace orvex
