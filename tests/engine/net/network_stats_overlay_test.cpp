/*
 * Points a statistics overlay at a host, then at a client, and reads the text it puts on its
 * label. Sessions run on the fixture's frames, so a change in traffic or a shutdown is checked
 * after running some of them. The second test makes sure a room that is not visible is shown
 * without its name.
 */
#include "engine/net/network_stats_overlay.h"

#include "engine/net/runner.h"
#include "engine/text/text_graphic.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

using testing::HasSubstr;
using testing::Not;

class NetworkStatsOverlayTest : public SessionTest {
protected:
    NetworkStatsOverlay& MakeOverlay() {
        return Spawn<NetworkStatsOverlay>(
            R"({ "name": "Stats", "TextLabel": {}, "NetworkStatsOverlay": { "m_text": "Stats" } })");
    }
    // Refers to the label's own text, so a test that compares with an earlier state has to take a
    // copy first.
    const std::string& Shown() { return Find<TextGraphic>("Stats").Text(); }
};

TEST_F(NetworkStatsOverlayTest, ShowsEachRoleAndItsTrafficAndGoesBlankWithTheSession) {
    NetworkStatsOverlay& overlay = MakeOverlay();
    EXPECT_EQ(Shown(), "No session");
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host)).ok);
    Runner& client = MakeRunner();
    ASSERT_TRUE(Start(client, Args(StartMode::Client)).ok);
    Run(1);

    overlay.SetRunner(&host);
    EXPECT_THAT(Shown(), HasSubstr("Host of Room | 2 of 8 players"));
    EXPECT_THAT(Shown(), HasSubstr("(30 a second)"));
    EXPECT_THAT(Shown(), Not(HasSubstr("round trip")));

    overlay.SetRunner(&client);
    EXPECT_THAT(Shown(), HasSubstr("Client of Room | 2 of 8 players"));
    EXPECT_THAT(Shown(), HasSubstr("round trip"));
    const std::string before = Shown();
    Run(1);
    EXPECT_NE(Shown(), before) << "it keeps counting while the session runs";
    // Brings the text up to the counters as they stand now, since they may have moved on since it
    // was last written. 12345 bytes would read "12.3 kB".
    overlay.Refresh();
    EXPECT_THAT(Shown(), HasSubstr(fmt::format("Sent {:.1f} kB in {} datagrams", client.Statistics().bytesSent / 1000.0,
                                               client.Statistics().datagramsSent)));

    (void)client.Shutdown();
    Run(1);
    EXPECT_EQ(Shown(), "No session");
    // The overlay still points at this runner when its object goes, and must end up with null
    // instead of a dangling pointer.
    Destroy(client.Owner());
    Run(1);
    EXPECT_EQ(Shown(), "No session");
    EXPECT_EQ(overlay.Runner(), nullptr);
    // The fixture's list must not keep a pointer to the runner destroyed above.
    std::erase(runners, &client);
}

TEST_F(NetworkStatsOverlayTest, KeepsAPrivateRoomsNameOffTheScreen) {
    NetworkStatsOverlay& overlay = MakeOverlay();
    Runner& host = MakeRunner();
    StartArgs args = Args(StartMode::Host, "SecretCode");
    args.isVisible = false;
    ASSERT_TRUE(Start(host, args).ok);
    overlay.SetRunner(&host);
    EXPECT_THAT(Shown(), HasSubstr("Host of private room"));
    EXPECT_THAT(Shown(), Not(HasSubstr("SecretCode")));
}

}  // namespace
}  // namespace engine::net
