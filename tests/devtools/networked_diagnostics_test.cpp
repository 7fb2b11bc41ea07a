#include <cmath>
#include <fstream>

#include "analytics/analytics_service.h"
#include "devtools/logs/csv_debug.h"
#include "devtools/logs/debug_hitbox_logger.h"
#include "devtools/logs/network_debug.h"
#include "devtools/menus/debug_menu_controls.h"
#include "devtools/menus/debug_menu_lobby.h"
#include "devtools/menus/session_stats_helper.h"
#include "devtools/testing/network_variable_test.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/network_object.h"
#include "engine/net/network_stats_overlay.h"
#include "engine/net/runner.h"
#include "engine/system/log.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/session/server_manager.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

/// Puts a session manager's runner on the test's clock, in a scene root of its own.
class DevtoolsTestClock : public Component {
    DECLARE_TYPE(DevtoolsTestClock, Component);

public:
    static inline PerRun<net::NetClock*> Clock;

private:
    void OnCreate() override {
        auto& runner = *Owner().GetComponent<net::Runner>();
        runner.UseClock(**Clock);
        runner.SetSceneRoot(Object::Create("Scene of " + Owner().Name()));
    }
};

DESCRIBE_TYPE(DevtoolsTestClock) {}

/// A session that this process hosts alone, on a simulated clock, through a lobby of its own on loopback.
class NetworkedDiagnosticsTest : public SceneTest {
public:
    NetworkedDiagnosticsTest() {
        Content::Define("test/devtools/hitbox_logger", R"({
            "name": "HitboxLogger", "NetworkObject": {}, "NetworkTransform": {}, "HitboxRoot": {},
            "DebugHitboxLogger": { "m_hitbox": "Box", "m_lifeTime": 1 },
            "children": [{ "name": "Box", "position": [0, 1, 0], "Hitbox": { "m_radius": 0.2 } }]
        })");
        Content::Define("test/devtools/counter",
                        R"({ "name": "Counter", "NetworkObject": {}, "NetworkVariableTest": {} })");
        Content::Define("test/devtools/player", R"({ "name": "TestPlayer", "NetworkObject": {} })");
        Content::Define("test/devtools/runner", R"({ "name": "Runner", "Runner": {}, "DevtoolsTestClock": {} })");
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/devtools/hitbox_logger", "@test/devtools/counter", "@test/devtools/player",
                            "@templates/multiplayer/session"] })");
        lobby = std::make_unique<net::detail::LobbyServer>(clock, net::detail::LobbyServer::Options{});
        EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
        *DevtoolsTestClock::Clock = &clock;
        net::AppSettings& settings = net::AppSettings::Global();
        settings.m_appVersion = "test";
        EXPECT_TRUE(settings.SetLobbyAddress(lobby->Address()));
        runner = &Spawn<net::Runner>(R"({ "name": "Runner", "Runner": {} })");
        runner->UseClock(clock);
        runner->SetSceneRoot(Object::Create("Session scene"));
    }

    ~NetworkedDiagnosticsTest() override {
        if (runner->IsRunning()) (void)runner->Shutdown();
        if (ServerManager::Instance && ServerManager::Instance->Runner()) (void)ServerManager::Instance->Leave();
        Run(0.5);
    }

    bool Host(std::string session) {
        net::StartArgs args;
        args.mode = net::StartMode::Host;
        args.sessionName = std::move(session);
        args.appSettings.m_appVersion = "test";
        const std::string address = lobby->Address();
        args.appSettings.m_server = address.substr(0, address.find(':'));
        args.appSettings.m_port = std::stoi(address.substr(address.find(':') + 1));
        Task<net::StartResult> task = runner->StartGame(std::move(args));
        for (int frame = 0; frame < 60 * 60 && !task.IsDone(); ++frame) Run(1.0 / 60);
        return task.IsDone() && task.Result().ok;
    }

    void Run(double seconds, double frame = 1.0 / 60) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
        for (int i = 0; i < frames; ++i) {
            clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
            lobby->Service();
            Step(1, static_cast<float>(frame));
        }
    }

    net::ManualClock clock;
    std::unique_ptr<net::detail::LobbyServer> lobby;
    net::Runner* runner = nullptr;
};

TEST_F(NetworkedDiagnosticsTest, TraceRowsCarryTheSessionsTickAndRoleInASafeName) {
    ASSERT_TRUE(Host("Garden-1"));
    Run(0.5);
    CSVDebug trace("Fruit");
    trace.Append(*runner, "pos", {1, std::nullopt, 7});
    const std::string id = CSVDebug::SafeFileNamePart(Analytics::AnalyticsService::Instance().SessionID);
    EXPECT_EQ(trace.Path().filename(), "Garden-1_" + id + "_Fruit_Server.csv");
    std::ifstream file(trace.Path());
    std::string row;
    std::getline(file, row);
    EXPECT_EQ(row, fmt::format("{},pos,1,,7", runner->CurrentTick()));
    EXPECT_GT(runner->CurrentTick(), 0);
}

TEST_F(NetworkedDiagnosticsTest, HitboxLoggerNotesEachTickOfItsLifeAndLogsThemWhenItGoes) {
    ASSERT_TRUE(Host("Hitboxes"));
    std::vector<std::string> lines;
    const LogListener listener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto& source = *Content::Load<DebugHitboxLogger>("test/devtools/hitbox_logger");
    DebugHitboxLogger* logger = runner->Spawn(source, {2, 0, 0});
    ASSERT_NE(logger, nullptr);
    const net::NetworkId id = logger->Id().object;
    Run(0.5);
    ASSERT_NE(runner->FindObject(id), nullptr);
    const std::string notes = logger->Logs();
    ASSERT_FALSE(notes.empty());
    EXPECT_THAT(notes, testing::ContainsRegex("[0-9]+\tTransform\t2\t0\t0\n"));
    EXPECT_THAT(notes, testing::ContainsRegex("[0-9]+\tHitbox\t2\t1\t0\n"));
    // Once its history reaches back, the lag compensation finds the still hitbox where it stands.
    EXPECT_THAT(notes, testing::ContainsRegex("[0-9]+\tHitbox Client 0\t2\t1\t0\n"));
    EXPECT_THAT(notes, testing::ContainsRegex("[0-9]+\tTick Client 0\t"));

    Run(1.5);
    EXPECT_EQ(runner->FindObject(id), nullptr) << "a second of ticks ends it";
    const auto dump = std::ranges::find_if(
        lines, [](const std::string& line) { return line.find("\tNT Ticks\t") != std::string::npos; });
    ASSERT_NE(dump, lines.end());
    // Seven lines and a blank one a tick, for a second of ticks at 30 a second.
    const auto ticks = std::ranges::count(*dump, '\n') / 8;
    EXPECT_GE(ticks, 29);
    EXPECT_LE(ticks, 32);
}

TEST_F(NetworkedDiagnosticsTest, CounterFollowsTheHostsTick) {
    ASSERT_TRUE(Host("Counter"));
    auto* counter = runner->Spawn(*Content::Load<NetworkVariableTest>("test/devtools/counter"));
    ASSERT_NE(counter, nullptr);
    Run(1);
    EXPECT_GT(counter->CurrentValue(), 20);
    EXPECT_LE(counter->CurrentValue(), runner->CurrentTick());
    EXPECT_EQ(counter->Text(), fmt::format("{} (StateAuthority)", counter->CurrentValue()));
}

TEST_F(NetworkedDiagnosticsTest, NetworkLogLinesCarryTheSessionsTickAndNeedASession) {
    std::vector<std::string> lines;
    const LogListener listener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const Logging::Sender sender(typeid(NetworkDebug));
    NetworkDebug::Log("no manager", sender);
    ServerManager& manager = Spawn<ServerManager>(R"({ "name": "Server", "ServerManager": {
        "m_runnerTemplate": "@test/devtools/runner", "m_playerTemplate": "@test/devtools/player",
        "m_sessionTemplate": "@templates/multiplayer/session" } })");
    NetworkDebug::Log("no runner", sender);
    EXPECT_TRUE(lines.empty());

    const Task<std::optional<std::string>> hosting = manager.Host("Debugging", true, std::nullopt);
    for (int frame = 0; frame < 60 * 60 && !hosting.IsDone(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(hosting.IsDone() && hosting.Result());
    Run(0.5);
    lines.clear();
    NetworkDebug::Log("cut at the gate", sender);
    ASSERT_GT(manager.Runner()->CurrentTick(), 0);
    EXPECT_EQ(lines, std::vector<std::string>{
                         fmt::format("[NetworkDebug] {} cut at the gate", manager.Runner()->CurrentTick())});
}

TEST_F(NetworkedDiagnosticsTest, SessionBrowserListsSessionsSetsThePlayerCountAndSaysHowItIsConnected) {
    ServerManager& manager = Spawn<ServerManager>(R"({ "name": "Server", "ServerManager": {
        "m_runnerTemplate": "@test/devtools/runner", "m_playerTemplate": "@test/devtools/player",
        "m_sessionTemplate": "@templates/multiplayer/session" } })");
    Spawn(R"({
        "from": "@templates/ui/canvas", "name": "Browser",
        "DebugMenuLobby": {
            "m_lobbyTemplate": "Row", "m_content": "Rows", "m_connectionType": "Connection", "m_currentRoomName": "Room",
            "m_currentAppVersion": "Version", "m_isPublic": "Visibility", "m_maxPlayers": "Players"
        },
        "children": [
            { "from": "@templates/ui/button", "name": "Row", "active": false },
            { "name": "Rows" },
            { "from": "@templates/ui/label", "name": "Connection" },
            { "from": "@templates/ui/label", "name": "Room" },
            { "from": "@templates/ui/label", "name": "Version" },
            { "from": "@templates/ui/label", "name": "Visibility" },
            { "name": "Players",
              "DebugMenuStepper": { "m_plus": "Plus", "m_minus": "Minus", "m_text": "Count", "m_min": 1, "m_max": 8,
                                    "m_step": 1, "m_format": "F0" },
              "children": [
                { "from": "@templates/ui/button", "name": "Plus" },
                { "from": "@templates/ui/button", "name": "Minus" },
                { "from": "@templates/ui/label", "name": "Count" }
              ] }
        ]
    })");
    Step();
    const auto text = [](std::string_view name) { return Find<TextGraphic>(name).Text(); };
    EXPECT_EQ(text("Visibility"), "-") << "no runner";
    EXPECT_EQ(text("Connection"), "Client");
    EXPECT_EQ(text("Version"), "test");
    EXPECT_EQ(Find<DebugMenuStepper>("Players").Value(), 8);
    Find<Button>("Minus").Press();
    EXPECT_EQ(manager.ConfiguredPlayerCount(), 7);

    const auto rows = [] {
        std::vector<std::string> names;
        for (const Object* row : Find("Rows").Children()) {
            names.push_back(row->GetComponentInChildren<TextGraphic>(Inactive::Include)->Text());
        }
        return names;
    };
    std::vector<net::SessionInfo> sessions(2);
    sessions[0].name = "Garden";
    sessions[1].name = "Dojo";
    ServerManager::OnSessionsUpdated->Raise(sessions);
    Step();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Garden", "Dojo"}));
    ServerManager::OnSessionsUpdated->Raise(std::span(sessions).subspan(1));
    Step();
    EXPECT_EQ(rows(), std::vector<std::string>{"Dojo"}) << "the old rows go";

    const Task<std::optional<std::string>> hosting = manager.Host("Hall", true, std::nullopt);
    for (int frame = 0; frame < 60 * 60 && !hosting.IsDone(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(hosting.IsDone() && hosting.Result());
    EXPECT_EQ(text("Connection"), "Host");
    EXPECT_EQ(text("Room"), "Hall");
    EXPECT_EQ(text("Visibility"), "Public");
}

TEST_F(NetworkedDiagnosticsTest, StatisticsPanelShowsTheSessionOfTheMomentItIsSwitchedOn) {
    ServerManager& manager = Spawn<ServerManager>(R"({ "name": "Server", "ServerManager": {
        "m_runnerTemplate": "@test/devtools/runner", "m_playerTemplate": "@test/devtools/player",
        "m_sessionTemplate": "@templates/multiplayer/session" } })");
    Spawn(R"({ "name": "Stats", "active": false, "TextLabel": {},
        "NetworkStatsOverlay": { "m_text": "Stats" }, "SessionStatsHelper": { "m_sessionStats": "Stats" } })");
    Object& panel = Find("Stats");
    const auto shown = [] { return Find<TextGraphic>("Stats").Text(); };
    panel.SetActive(true);
    EXPECT_EQ(shown(), "No session");

    const Task<std::optional<std::string>> hosting = manager.Host("Stats", true, std::nullopt);
    for (int frame = 0; frame < 60 * 60 && !hosting.IsDone(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(hosting.IsDone() && hosting.Result());
    Run(1);
    EXPECT_EQ(shown(), "No session") << "it was switched on before the session began";
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(Find<net::NetworkStatsOverlay>("Stats").Runner(), manager.Runner());
    EXPECT_THAT(shown(), testing::StartsWith("Host of Stats | 1 of 8 players"));
}

TEST_F(NetworkedDiagnosticsTest, DeveloperMenuHasTheStatisticsPanel) {
    Spawn("{ \"from\": \"@templates/devtools/developer_menu\" }");
    Find("Panel").SetActive(true);
    Object& stats = Find("SessionStats");
    EXPECT_FALSE(stats.IsActive());
    Find<Toggle>("ShowStats").SetIsOn(true);
    EXPECT_TRUE(stats.IsActive());
    EXPECT_EQ(Find<TextGraphic>("StatsText").Text(), "No session");
    Find<Toggle>("ShowStats").SetIsOn(false);
    EXPECT_FALSE(stats.IsActive());
}

}  // namespace
}  // namespace orvex
