/*
 * Checks that a listener receives lines logged on other threads, and none after its destruction.
 */
#include "engine/system/log.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Log, ListenerHearsEveryThreadOnlyWhileItLives) {
    std::vector<std::string> lines;
    {
        const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        // Declared after the listener, so the threads are joined first and their lines arrive
        // while it lives.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 3; ++i) threads.emplace_back([i] { LogInfo("thread {}", i); });
    }
    LogInfo("unheard");
    EXPECT_THAT(lines, testing::UnorderedElementsAre("thread 0", "thread 1", "thread 2"));
}

}  // namespace
}  // namespace engine
