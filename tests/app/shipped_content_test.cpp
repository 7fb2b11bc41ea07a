/*
 * Runs CheckContent and expects it to count no faults.
 */
#include "support/scene_test.h"

namespace engine {
namespace {

using ShippedContent = SceneTest;

TEST_F(ShippedContent, HasNoFaults) { EXPECT_EQ(CheckContent(), 0); }

}  // namespace
}  // namespace engine
