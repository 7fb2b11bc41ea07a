/*
 * Exercises the static list of expected errors in GameRun: an expectation matches a log line that
 * contains its text and is used up by the match, so the same line is refused the second time.
 */
#include "autoplay/game_run.h"

#include <gtest/gtest.h>

namespace orvex::autoplay {
namespace {

TEST(GameRun, AnExpectedErrorIsTakenOnceAndOnlyByALineThatHoldsIt) {
    GameRun::ExpectError("Disconnected from server: DisconnectedByPluginLogic");
    EXPECT_FALSE(GameRun::TakeExpectedError("[MultiplayerManager] Disconnected from server: ConnectionTimeout"));
    EXPECT_TRUE(GameRun::TakeExpectedError("[MultiplayerManager] Disconnected from server: DisconnectedByPluginLogic"));
    EXPECT_FALSE(
        GameRun::TakeExpectedError("[MultiplayerManager] Disconnected from server: DisconnectedByPluginLogic"));
}

}  // namespace
}  // namespace orvex::autoplay
