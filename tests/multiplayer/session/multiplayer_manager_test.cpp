#include "multiplayer/session/multiplayer_manager.h"

#include <filesystem>
#include <map>
#include <regex>

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/http/web.h"
#include "engine/localisation/localised_string.h"
#include "engine/system/files.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/session/session_test.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "support/test_server.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

using engine::net::StartMode;

/// The flow with the platform, the dialogs, the session manager and a single-player rig.
class MultiplayerManagerTest : public SessionTest {
protected:
    MultiplayerManagerTest() {
        Spawn(R"({ "from": "@templates/audio/audio" })");
        StartPlatform();
        Spawn(R"({ "from": "@templates/player/rig" })");
        Spawn(R"({ "from": "@templates/dialogs/loading" })");
        message = &Spawn<ModalDialogMultiplayer>(R"({ "from": "@templates/dialogs/message" })");
        server = &MakeManager();
    }

    MultiplayerManager& MakeFlow(std::string_view fields = "") {
        MultiplayerManager& flow =
            Spawn<MultiplayerManager>(fmt::format(R"({{ "name": "Flow", "MultiplayerManager": {{ {} }} }})", fields));
        Run(0.1);
        return flow;
    }

    /// A host of the room that this player's session manager has joined.
    Runner& JoinedHost(const std::string& room = "Hall") {
        Runner& host = MakeRunner();
        EXPECT_TRUE(Start(host, Args(StartMode::Host, room)).ok);
        EXPECT_EQ(Await(server->Join(room, true, std::nullopt)), Reason::Ok);
        return host;
    }

    static std::string TextOf(std::string_view name) {
        return Find(name).GetComponentInChildren<TextGraphic>()->Text();
    }
    /// The web's answers come in real time, and frames take none.
    static bool AnswerCame() { return engine::Web::WaitUntilIdle(5); }
    static std::string Term(std::string_view term) { return LocalisedString{std::string(term)}.Text(); }
    /// The rig is free, and the player's frames ask nothing more of the flow.
    static bool Settled(const MultiplayerManager& flow) {
        return !flow.IsConnectingOrDisconnecting() && Player::Instance && !Player::Instance->LocomotionBlock.IsLocked();
    }

    /// The session has ended after `wait` seconds: its message says why, and, with nobody answering, accepts by itself.
    void ExpectEndedWith(const MultiplayerManager& flow, std::string_view reason, double wait = 1) {
        Run(wait);
        EXPECT_FALSE(server->InGame());
        ASSERT_TRUE(message->IsActive);
        EXPECT_EQ(TextOf("Message"), Term(reason));
        Run(11);
        EXPECT_TRUE(Settled(flow));
    }

    ModalDialogMultiplayer* message = nullptr;
    ServerManager* server = nullptr;
};

TEST_F(MultiplayerManagerTest, EveryEndButTheOwnLeaveHasItsMessage) {
    using Reason = engine::net::ShutdownReason;
    const std::string unknown = "SHUTDOWN_REASON_UNKNOWN_CONNECTION";
    const std::vector<std::pair<int, std::string>> table = {
        {1, unknown},
        {2, "SHUTDOWN_REASON_INCOMPATIBLE_CONFIGURATION"},
        {3, unknown},
        {4, "SHUTDOWN_REASON_HOST_DISCONNECTED"},
        {6, "SHUTDOWN_REASON_GAME_NOT_FOUND"},
        {10, "SHUTDOWN_REASON_GAME_IS_FULL"},
        {14, "SHUTDOWN_REASON_CLOUD_TIMEOUT"},
        {15, unknown},
        {16, unknown},
        {17, unknown},
        {18, "SHUTDOWN_REASON_CONNECTION_TIMEOUT"},
        {19, "SHUTDOWN_REASON_CONNECTION_REFUSED"},
        {20, unknown},
        {-3, unknown},
    };
    EXPECT_EQ(MultiplayerManager::MessageTermOf(Reason::Ok), std::nullopt);
    for (const auto& [code, term] : table) {
        EXPECT_EQ(MultiplayerManager::MessageTermOf(static_cast<Reason>(code)), term) << code;
    }
    // Every message reads as a sentence of its own in every language.
    for (int code = 1; code < engine::net::kShutdownReasonCount; ++code) {
        const std::string term(*MultiplayerManager::MessageTermOf(static_cast<Reason>(code)));
        EXPECT_NE(Term(term), term) << code;
    }
}

TEST_F(MultiplayerManagerTest, DisconnectingOutsideASessionKeepsTheRigAndEnds) {
    MultiplayerManager& flow = MakeFlow();
    const Ref<Player> rig = Player::Instance;
    flow.Disconnect(AreaType::SocialHubExteriorExit);
    EXPECT_TRUE(flow.IsConnectingOrDisconnecting());
    EXPECT_TRUE(StepUntil([&] { return Settled(flow); }, 5));
    EXPECT_EQ(Player::Instance, rig);
    EXPECT_EQ(Player::Instance->ScreenFade()->CurrentAlpha(), 0);
}

TEST_F(MultiplayerManagerTest, AStartThatFailsShowsItsReasonAndReturnsToTheHub) {
    MultiplayerManager& flow = MakeFlow();
    // No lobby answers there.
    ExpectedErrors errors{"Disconnected from server: ConnectionTimeout"};
    ASSERT_TRUE(engine::net::AppSettings::Global().SetLobbyAddress("127.0.0.1:1"));
    (void)flow.HostPrivate("Hall", std::nullopt, AreaType::SocialHubInterior);
    for (int frame = 0; frame < 60 * 30 && !message->IsActive; ++frame) Run(1.0 / 60);
    ASSERT_TRUE(message->IsActive);
    EXPECT_EQ(TextOf("Message"), Term("SHUTDOWN_REASON_CONNECTION_TIMEOUT"));
    EXPECT_EQ(flow.CurrentArea(), AreaType::SocialHubExteriorExit);
    message->Accept();
    for (int frame = 0; frame < 60 * 5 && !Settled(flow); ++frame) Run(1.0 / 60);
    EXPECT_TRUE(Settled(flow));
    EXPECT_FALSE(message->IsActive);
}

TEST_F(MultiplayerManagerTest, AHostWhoLeavesIsShownToThePlayerButNotLoggedAsAFault) {
    MultiplayerManager& flow = MakeFlow();
    Runner& host = JoinedHost();
    ASSERT_TRUE(server->InGame());
    (void)host.Shutdown();
    ExpectEndedWith(flow, "SHUTDOWN_REASON_HOST_DISCONNECTED");
}

TEST_F(MultiplayerManagerTest, TheMessageOfAnEndStaysUntilThePlayerAnswersWhateverClosesItMeanwhile) {
    MultiplayerManager& flow = MakeFlow();
    Runner& host = JoinedHost();
    (void)host.Shutdown();
    Run(1);
    ASSERT_TRUE(message->IsActive);
    const std::string hostLeft = Term("SHUTDOWN_REASON_HOST_DISCONNECTED");
    // A teleport of the rig closes a dialog, and so does another dialog that opens.
    const std::vector<std::pair<std::string, std::function<void()>>> closers = {
        {"a teleport", [] { Player::Instance->TeleportImmediately(Vec3(3, 0, 0), Quat()); }},
        {"the loading dialog", [] { ModalDialogLoading::Instance->Show(false, false); }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        close();
        EXPECT_FALSE(message->IsActive);
        Run(0.1);
        EXPECT_TRUE(message->IsActive);
        EXPECT_EQ(TextOf("Message"), hostLeft);
        EXPECT_FALSE(Settled(flow));
    }
    // It counts on from where it was rather than anew: ten seconds from the first showing, and a second to come back.
    Run(10.3);
    EXPECT_TRUE(Settled(flow));
    EXPECT_FALSE(message->IsActive);
}

TEST_F(MultiplayerManagerTest, AClientLeftWithoutItsRigInASessionLeavesItIsToldAndGetsARig) {
    MultiplayerManager& flow = MakeFlow();
    Runner& host = JoinedHost();
    ASSERT_TRUE(server->InGame());
    ExpectedErrors errors{"Disconnected from server: Error"};
    // As the rig goes with the player's own object when the host despawns it.
    Player::Instance->DestroyImmediate();
    ExpectEndedWith(flow, "SHUTDOWN_REASON_UNKNOWN_CONNECTION");
    EXPECT_TRUE(host.IsServer());
    EXPECT_FALSE(Player::Instance->AreaBlock.IsLocked());
    host.Owner().SetActive(false);
}

/// Every file of the player's saves, by name, as it stands once every pending save is written.
std::map<std::string, std::string> SavedFiles(const std::filesystem::path& folder) {
    PlayerDataManager::Instance().Flush();
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = engine::ReadFile(entry.path()).value_or("");
    }
    return files;
}

TEST_F(MultiplayerManagerTest, EveryEndOfASessionBringsBackARigThatChangesNoSaveOnTheWay) {
    // The world's origin lies in an arena that this player has never been to; the way back ends in the garden's
    // exterior, which it crossed on its way to the hall.
    Player::Instance->TeleportImmediately(Vec3(0, 0, -100), Quat());
    Run(0.1);
    Spawn(R"({ "name": "Areas", "AreaManager": {} })");
    Spawn(R"({ "name": "Range", "from": "@templates/areas/area",
        "Volume:AreaTriggerCollider": { "m_areaType": "ArcheryInfiniteChaos" },
        "Arrival:TeleportLocation": { "m_location": "ArcheryInfiniteChaos" } })");
    Spawn(R"({ "name": "Exterior", "from": "@templates/areas/area", "position": [0, 0, 100],
        "Volume:AreaTriggerCollider": { "m_areaType": "SocialHubExterior" },
        "Arrival:TeleportLocation": { "m_location": "SocialHubExterior" } })");
    Spawn(
        R"({ "name": "Exit", "position": [0, 0, 102], "TeleportLocation": { "m_location": "SocialHubExteriorExit" } })");
    PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().UnlockArea(AreaType::SocialHubExterior);
    // The player's rig in a session is the session's, and is gone when the flow hears that the session has ended.
    ServerManager::OnSessionEnded->Subscribe(&listener, [](Reason) {
        if (Player::Instance) Player::Instance->DestroyImmediate();
    });
    MultiplayerManager& flow = MakeFlow();
    const std::map<std::string, std::string> before = SavedFiles(DataFolder());
    ASSERT_FALSE(before.empty());

    struct Way {
        std::string name;
        std::function<void(Runner& host)> end;
        std::optional<std::string> message;
        std::optional<std::string> error;  ///< The error line that this end logs.
        float seconds = 15;
    };
    const std::string hostLeft = "SHUTDOWN_REASON_HOST_DISCONNECTED";
    const std::vector<Way> ways = {
        {"the pad's leave", [&](Runner&) { flow.Disconnect(AreaType::SocialHubExteriorExit); }, {}, {}},
        {"the hall's way back", [&](Runner&) { flow.Disconnect(AreaType::SocialHubExterior); }, {}, {}},
        {"the host quitting", [](Runner& host) { (void)host.Shutdown(); }, hostLeft, {}},
        {"the host killed", [](Runner& host) { host.Owner().SetActive(false); }, hostLeft,
         "Disconnected from server due to timeout", 45},
        // A runner that goes with a scene ends the session as if asked to, yet nobody asked.
        {"the session's runner going", [&](Runner&) { Destroy(server->Runner()->Owner()); },
         "SHUTDOWN_REASON_UNKNOWN_CONNECTION", "Disconnected from server: Ok"},
        // Last, since no lobby answers after it: the rig made on the way waits through the attempt's time-out.
        {"a time-out of the next room",
         [&](Runner&) {
             ASSERT_TRUE(engine::net::AppSettings::Global().SetLobbyAddress("127.0.0.1:1"));
             (void)flow.HostPrivate("Elsewhere", std::nullopt, AreaType::SocialHubInterior);
         },
         "SHUTDOWN_REASON_CONNECTION_TIMEOUT", "Disconnected from server: ConnectionTimeout", 60},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::optional<ExpectedErrors> errors;
        if (way.error) errors.emplace({*way.error});
        Runner& host = JoinedHost(way.name);
        ASSERT_TRUE(server->InGame());
        way.end(host);
        bool told = false;
        const auto settled = [&] {
            if (message->IsActive && TextOf("Title") == Term("DISCONNECTED")) {
                told = told || (way.message && TextOf("Message") == Term(*way.message));
            }
            return !server->InGame() && Settled(flow);
        };
        for (int frame = 0; frame < way.seconds * 60 && !settled(); ++frame) Run(1.0 / 60);
        ASSERT_TRUE(settled());
        // The body that arrives meets the area's volume in a physics step or two.
        Run(0.2);
        EXPECT_EQ(told, way.message.has_value());
        EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::SocialHubExterior);
        EXPECT_FALSE(AreaManager::IsUnlocked(AreaType::ArcheryInfiniteChaos));
        EXPECT_EQ(SavedFiles(DataFolder()), before);
        host.Owner().SetActive(false);
    }
    ServerManager::OnSessionEnded->UnsubscribeAll(&listener);
}

TEST_F(MultiplayerManagerTest, UnresponsiveHostShowsTheDialogUntilItAnswersAndATimeOutEndsTheSession) {
    MultiplayerManager& flow = MakeFlow();
    Runner& host = JoinedHost();
    ASSERT_TRUE(server->InGame());

    host.Owner().SetActive(false);
    Run(17.5);
    ASSERT_TRUE(message->IsActive);
    EXPECT_EQ(TextOf("Title"), Term("SERVER_UNRESPONSIVE"));
    host.Owner().SetActive(true);
    Run(2);
    EXPECT_FALSE(message->IsActive);

    // Past the connection's time-out in ticks, the flow ends the session itself, as if the host had gone.
    ExpectedErrors errors{"Disconnected from server due to timeout"};
    host.Owner().SetActive(false);
    ExpectEndedWith(flow, "SHUTDOWN_REASON_HOST_DISCONNECTED", 21);
}

TEST_F(MultiplayerManagerTest, HostingPrivatelyUsesItsCodeAndAConnectInASessionLeavesItFirst) {
    MultiplayerManager& flow = MakeFlow();
    std::vector<Reason> ended;
    ServerManager::OnSessionEnded->Subscribe(&listener, [&](Reason reason) { ended.push_back(reason); });
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 10 && !done(); ++frame) Run(1.0 / 60);
        return done();
    };

    const std::string code = flow.HostPrivate(std::nullopt, std::nullopt, AreaType::SocialHubInterior);
    EXPECT_TRUE(std::regex_match(code, std::regex("0|[1-9][0-9]{0,5}"))) << code;
    ASSERT_TRUE(runUntil([&] { return server->InGame(); }));
    EXPECT_EQ(server->RoomName(), code);
    EXPECT_FALSE(server->IsPublic());
    EXPECT_EQ(flow.CurrentArea(), AreaType::SocialHubInterior);
    Runner& guest = MakeRunner();
    ASSERT_TRUE(Start(guest, Args(StartMode::Client, code)).ok);

    EXPECT_EQ(flow.HostPrivate("Garden", std::nullopt, AreaType::SocialHubInterior), "Garden");
    ASSERT_TRUE(runUntil([&] { return server->RoomName() == "Garden"; }));
    // The player's own leave ends the first session without a word. The room goes with its host, and its guest hears
    // why, which its flow shows as "SHUTDOWN_REASON_HOST_DISCONNECTED".
    EXPECT_EQ(ended, std::vector<Reason>{Reason::Ok});
    EXPECT_FALSE(message->IsActive);
    EXPECT_EQ(guest.GetComponent<RunnerLog>()->shutdowns, std::vector<Reason>{Reason::DisconnectedByPluginLogic});
    ServerManager::OnSessionEnded->UnsubscribeAll(&listener);
}

TEST_F(MultiplayerManagerTest, LocalNetworkRoomIsNamedAfterTheAddressThatTheLobbySeesWithoutAskingTheWeb) {
    MultiplayerManager& flow = MakeFlow();
    flow.ConnectLocalNetwork();
    for (int frame = 0; frame < 60 * 10 && !server->InGame(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(server->InGame());
    EXPECT_EQ(server->RoomName(), "127.0.0.1");
    EXPECT_FALSE(server->IsPublic());
    EXPECT_EQ(flow.CurrentArea(), AreaType::SocialHubInterior);
}

TEST_F(MultiplayerManagerTest, LocalNetworkRoomTakesOnlyAnIPv4AddressFromTheWebWhenOneIsConfigured) {
    TestServer web;
    MultiplayerManager& flow =
        MakeFlow(fmt::format(R"("m_publicAddressUrl": "{}", "m_publicAddressTimeout": 1)", web.Url("/ip")));
    {
        // A service that never answers is given up on.
        ExpectedErrors errors{"public IPv4 address"};
        web.AlwaysReply({.hang = true});
        flow.ConnectLocalNetwork();
        EXPECT_TRUE(StepUntil([&] { return AnswerCame() && errors.Lines().size() == 1; }, 5));
        EXPECT_FALSE(flow.IsConnectingOrDisconnecting());
    }
    for (const std::string answer : {"<html>not an address</html>", "2001:db8::1", "300.1.2.3", "1.2.3"}) {
        ExpectedErrors errors{"public IPv4 address"};
        web.AlwaysReply({.body = answer});
        flow.ConnectLocalNetwork();
        ASSERT_TRUE(StepUntil([&] { return AnswerCame() && errors.Lines().size() == 1; }, 5)) << answer;
        EXPECT_FALSE(flow.IsConnectingOrDisconnecting()) << answer;
    }
    web.AlwaysReply({.body = "203.0.113.7\n"});
    flow.ConnectLocalNetwork();
    EXPECT_TRUE(StepUntil([&] { return AnswerCame() && flow.IsConnectingOrDisconnecting(); }, 5));
}

}  // namespace
}  // namespace orvex
