/*
 * Checks that colour palette indices are handed out as a pool: each one once, in random order,
 * with a fixed answer when the pool is empty, and available again after being returned.
 */
#include <set>

#include "multiplayer/session/multiplayer_customization_manager.h"
#include "progression/avatar/customization_config.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

using MultiplayerCustomizationTest = SceneTest;

TEST_F(MultiplayerCustomizationTest, HandsOutEachPaletteOnceUntilItIsReturned) {
    Spawn(R"({ "MultiplayerCustomizationManager": { "m_defaultColourList": [
        "@progression/avatar#outfit_indigo", "@progression/avatar#outfit_maple", "@progression/avatar#outfit_moss"] } })");
    Step();
    MultiplayerCustomizationManager& manager = *MultiplayerCustomizationManager::Instance;
    // A set, because the order is random; three different indices show that none was repeated.
    std::set<int> taken;
    for (int i = 0; i < 3; ++i) taken.insert(manager.GetRandomColourPaletteIndex());
    EXPECT_EQ(taken, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(manager.GetRandomColourPaletteIndex(), 0) << "with none left";
    EXPECT_EQ(manager.AvailableCount(), 0);

    manager.ReturnColourPaletteToPool(1);
    // Index 1 is the only one in the pool here, so the random pick is certain.
    EXPECT_EQ(manager.GetRandomColourPaletteIndex(), 1);
    EXPECT_EQ(manager.GetColourPaletteConfig(1)->m_id, "maple");
    EXPECT_FALSE(manager.GetColourPaletteConfig(3));

    Destroy(manager.Owner());
    Step();
    EXPECT_FALSE(MultiplayerCustomizationManager::Instance);
}

}  // namespace
}  // namespace orvex
