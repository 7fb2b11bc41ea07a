#include "multiplayer/session/network_session.h"

#include "engine/net/network_object.h"
#include "multiplayer/session/session_data.h"
#include "multiplayer/session/session_test.h"

namespace orvex {
namespace {

using engine::net::StartMode;
using PlayerTable = SessionData::PlayerTable;

/// Notes every table that it is told.
struct TableLog : Entity {
    void Seen(const PlayerTable& table) { tables.push_back(table); }
    std::vector<PlayerTable> tables;
};

class NetworkSessionTest : public SessionTest {};

TEST_F(NetworkSessionTest, TablesTellTheirSubscribersOfChangesOnly) {
    Runner& runner = MakeRunner();
    SessionData data;
    data.Initialize();
    TableLog muted;
    TableLog ignored;
    data.CallAndSubscribePlayerMuted(&muted, &TableLog::Seen);
    data.CallAndSubscribePlayerIgnored(&ignored, &TableLog::Seen);
    EXPECT_EQ(muted.tables, std::vector<PlayerTable>{{}});

    // A player who joins is heard and seen.
    const PlayerRef player{2};
    ServerManager::OnPlayerConnected->Raise(runner, player);
    EXPECT_EQ(muted.tables.back(), (PlayerTable{{player, false}}));
    EXPECT_EQ(ignored.tables.back(), (PlayerTable{{player, false}}));

    data.SetMuted(player, false);
    data.SetIgnored(player, false);
    EXPECT_EQ(muted.tables.size(), 2u);
    EXPECT_EQ(ignored.tables.size(), 2u);

    data.SetMuted(player, true);
    EXPECT_EQ(muted.tables.back(), (PlayerTable{{player, true}}));
    EXPECT_EQ(ignored.tables.size(), 2u);

    data.UnSubscribePlayerMuted(&muted, &TableLog::Seen);
    data.SetMuted(player, false);
    EXPECT_EQ(muted.tables.size(), 3u);
    data.Uninitialize();
    EXPECT_FALSE(SessionData::Instance);
}

TEST_F(NetworkSessionTest, BladeEffectComesFromTheHostAndShowsOnlyWhereItsBoxIsInView) {
    StartPlatform();
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    Runner& client = MakeRunner();
    ASSERT_TRUE(Start(client, Args(StartMode::Client, "Hall")).ok);
    Run(1);
    // The session's first objects took away the single-player rig; this one stands in for the networked one.
    Spawn(R"({ "from": "@templates/player/rig" })");
    NetworkSession* copy = nullptr;
    for (engine::net::NetworkObject* object : client.Objects()) {
        if (!copy) copy = object->Owner().GetComponent<NetworkSession>().Get();
    }
    ASSERT_TRUE(copy);
    const auto flashes = [] { return FindComponents<EffectMark>().size(); };

    const auto box = [](float z) { return NetworkSession::ViewBox::Of({{0, 1.5f, z}, {0.2f, 0.2f, 0.2f}}); };

    // Only the host's spawners make blades: a client may not make every device show one.
    copy->RpcSpawnBladeEffect(Vec3(0, 1.5f, 4), Quat(), box(4));
    Run(0.5);
    EXPECT_EQ(flashes(), 0u);

    // The rig looks ahead, along +Z. The host shows its own at once and the client shows it when it comes.
    NetworkSession& host = *manager.Session();
    host.RpcSpawnBladeEffect(Vec3(0, 1.5f, -4), Quat(), box(-4));
    Run(0.5);
    EXPECT_EQ(flashes(), 0u);
    host.RpcSpawnBladeEffect(Vec3(0, 1.5f, 4), Quat(), box(4));
    EXPECT_EQ(flashes(), 1u);
    Run(0.5);
    EXPECT_EQ(flashes(), 2u);
}

}  // namespace
}  // namespace orvex
