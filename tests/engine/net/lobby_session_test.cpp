#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/net/lobby/lobby_client.h"
#include "engine/net/network_config.h"
#include "session_fixture.h"

namespace engine::net {

/// A stranger's decoys: rooms of this build, each from a connection of its own, that claim to be all but full and
/// whose host is nowhere.
class DecoyRooms : public Component {
    DECLARE_TYPE(DecoyRooms, Component);

public:
    void Open(const NetClock& clock, const std::string& lobby, int count) {
        for (int i = 0; i < count; ++i) {
            auto& client = m_clients.emplace_back(std::make_unique<detail::LobbyClient>(clock));
            EXPECT_TRUE(client->Connect(lobby));
            detail::RoomRegistration room;
            room.name = fmt::format("Decoy{}", i);
            room.appId = "orvex";
            room.appVersion = fmt::format("test/{:016x}", Content::LoadResource<NetworkConfig>()->Fingerprint());
            room.playerCount = 7;
            room.port = 9;  // Nobody answers there.
            client->RegisterRoom(room);
        }
    }

private:
    void OnFrame() override {
        for (const auto& client : m_clients) client->Service(m_events);
        m_events.clear();
    }

    std::vector<std::unique_ptr<detail::LobbyClient>> m_clients;
    std::vector<detail::LobbyEvent> m_events;
};
DESCRIBE_TYPE(DecoyRooms) {}

/// A stranger's host that answers the datagrams' handshake of every player and then says nothing: it never welcomes
/// anyone, nor turns anyone away. Or, `silent`, one that answers nothing at all. Its room claims to be all but full, so
/// that a player who asks for any room is given it first.
class UnwelcomingHost : public Component {
    DECLARE_TYPE(UnwelcomingHost, Component);

public:
    void Open(const NetClock& clock, const std::string& lobby, const std::string& name, const std::string& region,
              bool silent) {
        m_silent = silent;
        m_transport = detail::Transport::Create(clock, {});
        const detail::KeyPair keys = detail::KeyPair::Generate();
        ASSERT_TRUE(m_transport->Listen("127.0.0.1:0", keys));
        m_lobby = std::make_unique<detail::LobbyClient>(clock);
        EXPECT_TRUE(m_lobby->Connect(lobby));
        detail::RoomRegistration room;
        room.name = name;
        room.region = region;
        room.appId = "orvex";
        room.appVersion = fmt::format("test/{:016x}", Content::LoadResource<NetworkConfig>()->Fingerprint());
        room.playerCount = 7;
        room.port = static_cast<std::uint16_t>(std::stoi(m_transport->LocalAddress().substr(10)));
        room.hostKey = keys.publicKey;
        m_lobby->Login("PublicLobby", room.appId, room.appVersion, {});  // So that the lobby keeps it.
        m_lobby->RegisterRoom(room);
    }

    int connections = 0;

private:
    void OnFrame() override {
        std::vector<detail::LobbyEvent> heard;
        m_lobby->Service(heard);
        if (m_silent) return;
        std::vector<detail::TransportEvent> events;
        m_transport->Service(events);
        connections += static_cast<int>(
            std::ranges::count(events, detail::TransportEvent::Kind::Connected, &detail::TransportEvent::kind));
    }

    std::unique_ptr<detail::Transport> m_transport;
    std::unique_ptr<detail::LobbyClient> m_lobby;
    bool m_silent = false;
};
DESCRIBE_TYPE(UnwelcomingHost) {}

namespace {

class LobbySessions : public SessionTest {
protected:
    UnwelcomingHost& OpenUnwelcomingHost(const std::string& name, const std::string& region = "", bool silent = false) {
        auto& decoy = *Spawn(R"({ "name": "Unwelcoming", "UnwelcomingHost": {} })").GetComponent<UnwelcomingHost>();
        decoy.Open(clock, lobby->Address(), name, region, silent);
        Run(0.5);
        return decoy;
    }
    /// Starts and waits as long as it takes, up to `seconds`; the seconds that it took come back in `took`.
    StartResult StartTimed(Runner& runner, StartArgs args, double& took, double seconds = 300) {
        const std::uint64_t began = clock.Milliseconds();
        Task<StartResult> task = runner.StartGame(std::move(args));
        while (!task.IsDone() && clock.Milliseconds() - began < seconds * 1000) Run(1.0 / 30, 1.0 / 30);
        took = static_cast<double>(clock.Milliseconds() - began) / 1000;
        return task.IsDone() ? task.Result() : StartResult{false, ShutdownReason::Error, "no answer"};
    }

    void OpenDecoys(int count) {
        Spawn(R"({ "name": "Decoys", "DecoyRooms": {} })")
            .GetComponent<DecoyRooms>()
            ->Open(clock, lobby->Address(), count);
        Run(0.5);
    }
};

TEST_F(LobbySessions, AnyOpenRoomReachesARealHostPastDecoysOrHostsOneWhenNoneAnswers) {
    OpenDecoys(2);
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host, "Orchard")).ok);
    ASSERT_EQ(lobby->RoomCount(), 3);

    // The decoys claim more players, so the lobby gives them first: the player tries each, and then the real room.
    Runner& player = MakeRunner();
    const StartResult joined = Start(player, Args(StartMode::AutoHostOrClient, ""));
    ASSERT_TRUE(joined.ok) << joined.message;
    EXPECT_TRUE(player.IsClient());
    EXPECT_EQ(player.SessionName(), "Orchard");

    // With only decoys left, a player who asked for any room hosts one.
    (void)host.Shutdown();
    Run(1);
    Runner& alone = MakeRunner();
    const StartResult hosted = Start(alone, Args(StartMode::AutoHostOrClient, ""));
    ASSERT_TRUE(hosted.ok) << hosted.message;
    EXPECT_TRUE(alone.IsServer());
    // And the next player who asks for any room gets past the decoys to it.
    Runner& guest = MakeRunner();
    EXPECT_TRUE(Start(guest, Args(StartMode::Client, "")).ok);
    EXPECT_EQ(guest.SessionName(), alone.SessionName());
}

TEST_F(LobbySessions, AnyOpenRoomPassesOverHostsThatDoNotWelcomeAndNotTheRealRoomOfTheirName) {
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host, "Orchard")).ok);
    // A stranger's hosts: one with the real room's name in another region, which makes the connection and says no
    // more, and one that answers nothing.
    const UnwelcomingHost& namesake = OpenUnwelcomingHost("Orchard", "eu");
    OpenUnwelcomingHost("Grove", "", true);

    Runner& player = MakeRunner();
    double took = 0;
    const StartResult joined = StartTimed(player, Args(StartMode::AutoHostOrClient, ""), took);
    ASSERT_TRUE(joined.ok) << joined.message;
    EXPECT_TRUE(player.IsClient()) << "it found the real room";
    EXPECT_EQ(player.SessionName(), "Orchard");
    EXPECT_EQ(player.SessionInfo()->region, "");
    EXPECT_EQ(namesake.connections, 1);
    // Each cost the player a few seconds of loading, where each used to cost the join's whole minute: 5 s for the
    // welcome that never came, and three attempts of 5 s at the host that never answered.
    EXPECT_LT(took, 25) << "seconds";
    EXPECT_EQ(host.ActivePlayers().size(), 2U);
}

TEST_F(LobbySessions, AJoinByNameTakesTheRoomOfThePlayersRegionBeforeAnEarlierNamesakeElsewhere) {
    // A stranger's room that takes the name first in another region, and never welcomes anyone.
    const UnwelcomingHost& namesake = OpenUnwelcomingHost("Orchard", "eu");
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host, "Orchard")).ok);
    Runner& player = MakeRunner();
    const StartResult joined = Start(player, Args(StartMode::Client, "Orchard"));
    ASSERT_TRUE(joined.ok) << joined.message;
    EXPECT_EQ(player.SessionInfo()->region, "");
    EXPECT_EQ(namesake.connections, 0);

    // A player of a region where no room has the name still finds it in another.
    Runner& far = MakeRunner();
    StartArgs hosting = Args(StartMode::Host, "Grove");
    hosting.appSettings.m_fixedRegion = "us";
    ASSERT_TRUE(Start(far, hosting).ok);
    Runner& traveller = MakeRunner();
    StartArgs joining = Args(StartMode::Client, "Grove");
    joining.appSettings.m_fixedRegion = "jp";
    const StartResult travelled = Start(traveller, joining);
    ASSERT_TRUE(travelled.ok) << travelled.message;
    EXPECT_EQ(traveller.SessionInfo()->region, "us");
}

TEST_F(LobbySessions, AHostThatStalledListsItsRoomAgainOnceTheLobbyIsBack) {
    Runner& host = MakeRunner();
    StartArgs hosting = Args(StartMode::Host, "000042");
    hosting.isVisible = false;
    ASSERT_TRUE(Start(host, hosting).ok);
    ASSERT_EQ(lobby->RoomCount(), 1);

    // Its process stops for 10 s, a busy machine or a debugger: the lobby lets the room go meanwhile.
    host.SetEnabled(false);
    Run(10, 0.1);
    EXPECT_EQ(lobby->RoomCount(), 0);
    host.SetEnabled(true);
    Run(5, 0.1);
    EXPECT_TRUE(host.IsRunning());
    EXPECT_EQ(lobby->RoomCount(), 1) << "the room is registered again, under its code";

    Runner& friendWithTheCode = MakeRunner();
    const StartResult joined = Start(friendWithTheCode, Args(StartMode::Client, "000042"));
    EXPECT_TRUE(joined.ok) << joined.message;
    EXPECT_EQ(host.ActivePlayers().size(), 2U);
}

TEST_F(LobbySessions, ALoginLearnsTheAddressThatTheLobbySeesThisDeviceAt) {
    Runner& runner = MakeRunner();
    EXPECT_EQ(runner.AddressSeenByLobby(), "");
    Task<StartResult> login = runner.JoinSessionLobby("PublicLobby", Settings());
    for (int frame = 0; frame < 600 && !login.IsDone(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(login.IsDone() && login.Result().ok);
    Run(0.2);
    EXPECT_EQ(runner.AddressSeenByLobby(), "127.0.0.1");
}

}  // namespace
}  // namespace engine::net
