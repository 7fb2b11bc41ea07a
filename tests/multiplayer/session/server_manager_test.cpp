/*
 * The tests drive a ServerManager through hosting, joining, leaving and logging in, and compare
 * the events it raises with the state it is left in. The fixture subscribes to the manager's
 * static events and appends what they tell to lists, which the tests read after letting time run.
 * Await completes the call itself, while a following Run gives the runner time to go away and late
 * events time to arrive. A second fixture repeats the start with network authentication switched
 * on.
 */
#include <regex>
#include <set>

#include "core/config/game_config.h"
#include "engine/net/network_object.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/session/network_tick_extensions.h"
#include "multiplayer/session/session_test.h"
#include "support/game/analytics_recorder.h"

namespace orvex {
namespace {

using engine::net::StartMode;

// The lists keep order and repeats, so comparing a whole list also proves that an event came
// exactly once.
class ServerManagerTest : public SessionTest {
protected:
    ServerManagerTest() {
        ServerManager::OnPlayerConnected->Subscribe(&listener,
                                                    [this](Runner&, PlayerRef player) { connected.push_back(player); });
        ServerManager::OnStartGame->Subscribe(&listener, [this](bool success) { starts.push_back(success); });
        ServerManager::OnSessionEnded->Subscribe(&listener, [this](Reason reason) { ended.push_back(reason); });
        // The gap is taken while the event is being raised, as it would have moved on by the time
        // a test looks.
        ServerManager::OnServerUnresponsive->Subscribe(
            &listener, [this](bool unresponsive) { unresponsiveGaps.push_back(unresponsive ? Gap() : -Gap()); });
        ServerManager::OnServerTimeout->Subscribe(&listener, [this] { timeoutGaps.push_back(Gap()); });
    }

    // The events are static and outlive the fixture, and the handlers hold its address. Left
    // subscribed, they would write into a destroyed object during a later test.
    ~ServerManagerTest() override {
        ServerManager::OnPlayerConnected->UnsubscribeAll(&listener);
        ServerManager::OnStartGame->UnsubscribeAll(&listener);
        ServerManager::OnSessionEnded->UnsubscribeAll(&listener);
        ServerManager::OnServerUnresponsive->UnsubscribeAll(&listener);
        ServerManager::OnServerTimeout->UnsubscribeAll(&listener);
    }

    // Counts the ticks by which the runner is ahead of the last state it has from the server. It
    // needs a live manager with a runner, so the events that call it must come before the runner
    // is gone.
    static int Gap() {
        const Runner& runner = *ServerManager::Instance->Runner();
        return runner.CurrentTick() - runner.LatestServerTick();
    }
    // Inactive runners count too, so zero means that they are gone and not just switched off.
    static int RunnerCount() { return static_cast<int>(FindComponents<Runner>(Inactive::Include).size()); }

    std::vector<PlayerRef> connected;
    std::vector<bool> starts;
    std::vector<Reason> ended;
    std::vector<int> unresponsiveGaps;  ///< The gap when it became unresponsive, and minus the gap when it recovered.
    std::vector<int> timeoutGaps;
};

TEST_F(ServerManagerTest, HostSpawnsTheSessionOnceAndAnObjectForEveryPlayer) {
    ServerManager& manager = MakeManager();
    EXPECT_EQ(Await(manager.Host("Hall", true, std::nullopt)), "Hall");
    EXPECT_TRUE(manager.InGame());
    EXPECT_TRUE(manager.IsStateAuthority());
    Runner& host = *manager.Runner();
    const Ref<NetworkSession> session = manager.Session();
    ASSERT_TRUE(session);
    EXPECT_TRUE(host.GetPlayerObject(host.LocalPlayer()));

    Runner& client = MakeRunner();
    ASSERT_TRUE(Start(client, Args(StartMode::Client, "Hall")).ok);
    Run(1);
    EXPECT_EQ(manager.Session(), session);
    const engine::net::NetworkObject* joined = host.GetPlayerObject(client.LocalPlayer());
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->InputAuthority(), client.LocalPlayer());
    // Three objects are the session and one for each of the two players, and the client has copies
    // of them all.
    EXPECT_EQ(ObjectCount(host), 3);
    EXPECT_EQ(ObjectCount(client), 3);
    EXPECT_EQ(connected, (std::vector<PlayerRef>{host.LocalPlayer(), client.LocalPlayer()}));
    // The client was started on its runner directly and not through the manager, so only the
    // host's start is told.
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_EQ(manager.PlayerCount(), 2);
    EXPECT_EQ(manager.RoomName(), "Hall");
}

TEST_F(ServerManagerTest, ClientSpawnsNothingAndWarnsOnceWhileTheHostIsSilent) {
    // This host is a bare runner without a manager, so nothing on its side spawns a session or
    // players. An object count of zero then shows that the joining manager spawned none either.
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host, "Hall")).ok);
    ServerManager& manager = MakeManager();
    EXPECT_EQ(Await(manager.Join("Hall", true, std::nullopt)), Reason::Ok);
    Run(1);
    EXPECT_FALSE(manager.IsStateAuthority());
    EXPECT_FALSE(manager.Session());
    EXPECT_EQ(ObjectCount(host), 0);
    EXPECT_EQ(manager.ServerTimeoutMinTicks(), 600);

    // 500 ticks without the host's state are not yet unresponsive; 501 are, once however long it lasts.
    host.Owner().SetActive(false);
    // Long enough for the gap to pass 500 ticks and too short for it to pass 600, which is why no
    // time-out has been told below.
    Run(19);
    EXPECT_EQ(unresponsiveGaps, std::vector<int>{501});
    host.Owner().SetActive(true);
    Run(2);
    ASSERT_EQ(unresponsiveGaps.size(), 2u);
    // A recovery is stored as minus the gap, so it is negated back before it is compared with the
    // limit.
    EXPECT_LE(-unresponsiveGaps[1], 500);
    EXPECT_TRUE(timeoutGaps.empty());

    // The time-out is told once, and the session then ends on the connection's own time-out.
    host.Owner().SetActive(false);
    Run(25);
    // 601 is the first gap above the 600 ticks of ServerTimeoutMinTicks.
    EXPECT_EQ(timeoutGaps, std::vector<int>{601});
    EXPECT_EQ(ended, std::vector<Reason>{Reason::ConnectionTimeout});
    EXPECT_FALSE(manager.InGame());

    // It ended unresponsive: the next session's first answer says so.
    ASSERT_EQ(unresponsiveGaps.size(), 3u);
    Runner& next = MakeRunner();
    ASSERT_TRUE(Start(next, Args(StartMode::Host, "Garden")).ok);
    EXPECT_EQ(Await(manager.Join("Garden", true, std::nullopt)), Reason::Ok);
    Run(0.1);
    ASSERT_EQ(unresponsiveGaps.size(), 4u);
    // The bound includes zero because a recovery with no gap at all is stored as 0.
    EXPECT_LE(unresponsiveGaps.back(), 0);
    EXPECT_EQ(timeoutGaps.size(), 1u);
}

TEST_F(ServerManagerTest, FailedStartEndsTheSessionAndTheRunner) {
    ServerManager& manager = MakeManager();
    EXPECT_EQ(Await(manager.Join("Nowhere", true, std::nullopt)), Reason::GameNotFound);
    Run(0.1);
    EXPECT_EQ(ended, std::vector<Reason>{Reason::GameNotFound});
    // A failed start is told through OnSessionEnded alone; OnStartGame is not raised with false.
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(manager.InGame());
    EXPECT_FALSE(manager.Initialized());
    EXPECT_EQ(RunnerCount(), 0);

    // The next attempt makes a runner of its own.
    EXPECT_EQ(Await(manager.Host(std::nullopt, false, std::nullopt)).has_value(), true);
    EXPECT_EQ(RunnerCount(), 1);
}

TEST_F(ServerManagerTest, LeavingEndsTheSessionWithOk) {
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    Await(manager.Leave());
    // The runner is gone only some time after Leave has completed, so the count is read after a
    // short run.
    Run(0.1);
    EXPECT_EQ(ended, std::vector<Reason>{Reason::Ok});
    EXPECT_FALSE(manager.Runner());
    EXPECT_EQ(RunnerCount(), 0);
}

TEST_F(ServerManagerTest, PlayerTickIsTheViewOnTheHostAndTheInputOnItsOwnDevice) {
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    Runner& host = *manager.Runner();
    Runner& client = MakeRunner();
    ASSERT_TRUE(Start(client, Args(StartMode::Client, "Hall")).ok);
    // The client's input needs time to reach the host; the checks of inputTick below make sure
    // that it did.
    Run(3);

    // Nobody fills the host's own input.
    const auto& own = *host.GetPlayerObject(host.LocalPlayer())->Owner().GetComponent<TickProbe>();
    // With no input to go by, the view is the current tick itself, with no second tick to blend
    // towards.
    EXPECT_EQ(own.view.from, own.tick);
    EXPECT_FALSE(own.view.to);

    const auto& remote = *host.GetPlayerObject(client.LocalPlayer())->Owner().GetComponent<TickProbe>();
    ASSERT_NE(remote.inputTick, 0);
    // The client saw the host's world late and between two ticks, so its view starts at an earlier
    // tick and has both a second tick and a blend factor.
    EXPECT_LT(remote.view.from, remote.tick);
    EXPECT_TRUE(remote.view.to && remote.view.alpha);

    const auto& predicted = *client.GetPlayerObject(client.LocalPlayer())->Owner().GetComponent<TickProbe>();
    ASSERT_NE(predicted.inputTick, 0);
    // On its own device the player is predicted, so the view is exactly the tick of the input.
    EXPECT_EQ(predicted.view.from, predicted.inputTick);
    EXPECT_FALSE(predicted.view.to || predicted.view.alpha);
}

TEST_F(ServerManagerTest, LoginWaitsForTheLobbysListAndFollowsIt) {
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host, "Hall")).ok);
    ServerManager& manager = MakeManager();
    std::vector<std::vector<std::string>> lists;
    ServerManager::OnSessionsUpdated->Subscribe(&listener, [&](std::span<const engine::net::SessionInfo> sessions) {
        std::vector<std::string> names;
        // The span only views the sessions, so the names are copied out for the checks that come
        // later.
        for (const engine::net::SessionInfo& each : sessions) names.push_back(each.name);
        lists.push_back(names);
    });
    EXPECT_TRUE(Await(manager.Login()));
    ASSERT_TRUE(manager.SessionList());
    ASSERT_FALSE(lists.empty());
    // Only the latest list is compared, because the number of updates before it is not fixed.
    EXPECT_EQ(lists.back(), std::vector<std::string>{"Hall"});

    // A room that closes leaves an empty list.
    Await(host.Shutdown());
    Run(2);
    EXPECT_EQ(lists.back(), std::vector<std::string>());
    // The fixture's destructor does not cover this event, and the handler refers to the local
    // lists, so it is removed before they go out of scope.
    ServerManager::OnSessionsUpdated->UnsubscribeAll(&listener);
}

TEST_F(ServerManagerTest, LoginWithoutALobbyFails) {
    // No lobby answers at this address. It is set before the manager logs in, so that the login
    // meets it.
    ASSERT_TRUE(engine::net::AppSettings::Global().SetLobbyAddress("127.0.0.1:1"));
    ServerManager& manager = MakeManager();
    EXPECT_FALSE(Await(manager.Login()));
    EXPECT_FALSE(manager.LoggedIn());
    EXPECT_FALSE(manager.SessionList());
}

TEST_F(ServerManagerTest, AnalyticsTellAHostOrJoinStartAsNoNewSessionAndTheEndsReason) {
    AnalyticsRecorder analytics;
    StartPlatform();
    // Drops what starting the platform has recorded, so that the searches below see this session's
    // records only.
    analytics.Take();
    ServerManager& manager = MakeManager();
    // Nobody has this room, so this device hosts it, and still it asked only to join or host.
    EXPECT_EQ(Await(manager.HostOrJoinAny("Hall", true, std::nullopt)), Reason::Ok);
    EXPECT_TRUE(manager.IsStateAuthority());
    // The session has to end before the records are taken, or there would be no disconnect among
    // them.
    Await(manager.Leave());
    Run(0.1);
    const auto records = analytics.Take();
    const auto find = [&](std::string_view name) {
        return std::ranges::find_if(records, [&](const auto& record) { return record.Name() == name; });
    };
    const auto connected = find("MultiplayerSessionConnected");
    const auto disconnected = find("MultiplayerSessionDisconnected");
    // A search that finds nothing gives the end iterator, which must not be dereferenced below.
    ASSERT_NE(connected, records.end());
    ASSERT_NE(disconnected, records.end());
    EXPECT_EQ((*connected)["newSession"]["int_value"].Dump(), "0");
    EXPECT_EQ((*connected)["connectionSuccess"]["int_value"].Dump(), "1");
    EXPECT_EQ(disconnected->Text("reason"), "Ok");
}

TEST_F(ServerManagerTest, InviteCodesAreShortDecimalsWithoutLeadingZeros) {
    // Allows 0 to 999999: "0" and "42" match, while "042" and "1000000" do not.
    const std::regex format("0|[1-9][0-9]{0,5}");
    std::set<std::string> codes;
    for (int i = 0; i < 1000; ++i) {
        const std::string code = ServerManager::GenerateInviteCode();
        EXPECT_TRUE(std::regex_match(code, format)) << code;
        codes.insert(code);
    }
    // If all million codes are equally likely, 1000 draws give about half a repeated pair on
    // average (1000 * 999 / 2 / 1000000), so ten repeats leave ample room for chance.
    EXPECT_GE(codes.size(), 990u);
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// Runs the manager with a configuration that asks for the platform's proof of the user before a
// session starts.
class AuthenticatedSessionTest : public ServerManagerTest {
protected:
    AuthenticatedSessionTest() {
        Content::Define("resources/GameConfig", R"({ "type": "GameConfig", "m_useNetworkAuthentication": true })");
    }
};

TEST_F(AuthenticatedSessionTest, FailedAuthenticationEndsTheAttemptAndItsRunner) {
    // Makes sure that the configuration defined above is the one in use; otherwise the start would
    // not ask for the proof.
    ASSERT_TRUE(GameConfig::Instance()->UseNetworkAuthentication());
    StartPlatform();
    // The failure is set up before Host, which asks for the proof during its start.
    MakeFail(Request::UserProof);
    ServerManager& manager = MakeManager();
    {
        // The block ends right after the attempt, so these errors are expected from it alone and
        // not from the checks that follow.
        const ExpectedErrors errors{"Failed to authenticate shutting down now", "user proof", "GetUserProof"};
        EXPECT_EQ(Await(manager.Host("Hall", false, std::nullopt)), std::nullopt);
    }
    Run(0.1);
    // A failed proof reaches the listeners as CloudTimeout, and Host itself gives no room name.
    EXPECT_EQ(ended, std::vector<Reason>{Reason::CloudTimeout});
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(manager.Initialized());
    EXPECT_EQ(RunnerCount(), 0);
}

// The counterpart of the failing case: the configuration is the same, but the proof is given, so
// the start goes through.
TEST_F(AuthenticatedSessionTest, HostsWithThePlatformsProof) {
    StartPlatform();
    ServerManager& manager = MakeManager();
    EXPECT_EQ(Await(manager.Host("Hall", false, std::nullopt)), "Hall");
    EXPECT_TRUE(manager.InGame());
}

}  // namespace
}  // namespace orvex
