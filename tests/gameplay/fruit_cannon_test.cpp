/*
 * Checks the arithmetic that turns a height and a flight time into a launch, then plays a cannon's
 * animation sequence and follows its fruit to the player.
 */
#include "gameplay/props/fruit_cannon.h"

#include "engine/animation/sequencer/sequence_director.h"
#include "game/manager/game_manager.h"
#include "support/game/fruit_test.h"

namespace orvex {
namespace {

using FruitCannonTest = FruitTest;

TEST_F(FruitCannonTest, AParabolaHasTheHeightAndTheTimeAskedFor) {
    // The height is added above the higher target: 1 + 2 = 3 m, which agrees with 10.9² / (2 ×
    // 19.8).
    const auto rising = FruitCannon::CalculateLaunchData(kZero, {0, 1, 10}, 2, 1);
    EXPECT_NEAR(rising.m_gravity.y, -19.8F, 0.01F);
    EXPECT_LT(Distance(rising.m_initialVelocity, {0, 10.9F, 10}), 0.01F);
    const auto falling = FruitCannon::CalculateLaunchData(kUp, {0, -3, 10}, -2, 0);
    EXPECT_EQ(falling.m_parabolaVertex, 2);
    // A time of zero is raised to 0.1 s, as no launch speed could cover the distance in no time.
    EXPECT_EQ(falling.m_timeToTarget, 0.1F);
    EXPECT_EQ(FruitCannon::GetShotTargetPos({0, 5, 9}, kZero, {1, 2, 3}), Vec3(1, 2, 3));
    EXPECT_EQ(FruitCannon::GetShotTargetPos({0, 5, 0}, kZero, {1, 2, 3}), Vec3(0, 2, 0));
}

TEST_F(FruitCannonTest, AClipFiresItsShotsOnceAsOneWaveAtThePlayer) {
    Object& game = Spawn(R"({ "active": false })");
    GameManager::CurrentGame = game.AddComponent<GameManager>();
    GameManager::CurrentGame->m_playerTransform = game;
    std::vector<int> waves;
    Fruit::OnFruitLaunched->Subscribe(&listener, [&waves](const Fruit& fruit) { waves.push_back(fruit.WaveId); });
    Spawn<SequenceDirector>(R"({ "from": "@templates/props/cannon", "position": [0, 0, 8], "rotation": [0, 180, 0] })")
        .Play();

    StepSeconds(0.4F);
    EXPECT_TRUE(waves.empty());
    ASSERT_TRUE(StepUntil([&] { return !waves.empty(); }, 1));
    const Ref<Fruit> first = Manager().LiveFruit().front();
    EXPECT_TRUE(StepUntil([&] { return Distance(first->Owner().Position(), {0, 1.3F, 0.7F}) < 0.25F; }, 2.5F));
    // Waits well past the last shot, so that a fourth one would show up in the list.
    StepSeconds(5);
    EXPECT_EQ(waves, std::vector(3, waves[0]));
}

}  // namespace
}  // namespace orvex
