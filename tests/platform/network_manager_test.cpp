/*
 * Tests the repeated check of whether the network can be reached, by counting its results over
 * stretches of game time. Start subscribes before it spawns the monitor, so the check made at once
 * is counted too, and ResultsIn empties the list so that each expectation covers its own stretch
 * only.
 */
#include "platform/network_manager.h"

#include "engine/http/web.h"
#include "engine/system/json.h"
#include "support/scene_test.h"
#include "support/test_server.h"

namespace orvex::Systems {
namespace {

using testing::ElementsAre;

class NetworkManagerTest : public SceneTest {
protected:
    NetworkManager& Start() {
        NetworkManager::OnPingResultReceived->Subscribe(&listener,
                                                        [this](bool success) { m_results.push_back(success); });
        return Spawn<NetworkManager>(R"({ "NetworkManager": {} })");
    }

    /// The results of the checks in that much game time.
    std::vector<bool> ResultsIn(int seconds) {
        for (int frame = 0; frame < seconds * 4; ++frame) {
            // Game time moves in quarter seconds, and each frame waits for the web requests to
            // end, so slow real requests do not shift results into a later stretch.
            Step(1, 0.25f);
            EXPECT_TRUE(Web::WaitUntilIdle(60));
        }
        return std::exchange(m_results, {});
    }

    std::vector<bool> m_results;
};

TEST_F(NetworkManagerTest, AsShippedItIsReachableAndASecondMonitorGoesAway) {
    const NetworkManager& first = Start();
    const Ref<Object> second = Spawn(R"({ "NetworkManager": {} })");
    EXPECT_FALSE(first.Connected());
    EXPECT_THAT(ResultsIn(62), ElementsAre(true, true));
    EXPECT_TRUE(first.Connected());
    // The Ref turns false once the object is destroyed.
    EXPECT_FALSE(second);
}

TEST_F(NetworkManagerTest, TheShortestLockedPeriodHoldsAndEveryChangeChecksAtOnce) {
    TestServer server;
    // Defined before the monitor is spawned, so that its very first check already goes to the test
    // server.
    Content::Define("resources/ReachabilitySettings",
                    Json::Object({{"type", "ReachabilitySettings"}, {"PingIPGlobal", server.Url()}}).Dump());
    NetworkManager& monitor = Start();
    EXPECT_THAT(ResultsIn(30), ElementsAre(true));
    EXPECT_EQ(server.Requests().at(0).method, "HEAD");

    server.AlwaysReply({.status = 404});
    const Entity other;
    // One check at once and more after 2.5 and 5 seconds make three in 7 seconds.
    monitor.m_pingFrequencyFeatureLock.Lock(&listener, 2.5f);
    EXPECT_THAT(ResultsIn(7), ElementsAre(false, false, false));
    EXPECT_FALSE(monitor.Connected());
    EXPECT_EQ(monitor.TimeoutTime(), 2.5f);

    server.AlwaysReply({});
    // The longer period of 10 does not replace 2.5, but adding the lock still triggers a check,
    // the only one within that second.
    monitor.m_pingFrequencyFeatureLock.Lock(&other, 10);
    EXPECT_THAT(ResultsIn(1), ElementsAre(true));
    EXPECT_EQ(monitor.CheckFrequency(), 2.5f);
    monitor.m_pingFrequencyFeatureLock.Release(&listener);
    // With only the lock of 10 left, the release checks at once and the next check follows 10
    // seconds later.
    EXPECT_THAT(ResultsIn(12), ElementsAre(true, true));
    monitor.m_pingFrequencyFeatureLock.Release(&other);
    EXPECT_THAT(ResultsIn(30), ElementsAre(true));
    EXPECT_EQ(monitor.TimeoutTime(), 5);
}

}  // namespace
}  // namespace orvex::Systems
