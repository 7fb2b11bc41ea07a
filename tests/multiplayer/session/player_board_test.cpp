/*
 * The tests run a host and bare clients in one process, spawn the board beside them and read its
 * rows back through the object tree. Names come in through RpcSetUpPlayer or the platform's
 * UserName, reach the host's NetworkPlayer objects and show up as rows. Toggles work the other
 * way, from a row into SessionData and on to the player's speaker, recorder or space invader. The
 * board follows names with a delay, so a test hosts first, then spawns the board and lets time run
 * before it reads the rows.
 */
#include "multiplayer/session/player_board.h"

#include <fmt/format.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/audio/audio_source.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/drawn_as_letters.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/session/session_data.h"
#include "multiplayer/session/session_test.h"
#include "multiplayer/voice/recorder.h"
#include "multiplayer/voice/session_voice_client.h"
#include "platform/provider_base.h"

namespace orvex {
namespace {

/// The hall's board on the host, whose players are real networked players.
class PlayerBoardTest : public SessionTest {
protected:
    // Player() dereferences the NetworkPlayer component without a check, so the player objects
    // have to come from this template, and it is defined before anything is hosted.
    PlayerBoardTest() {
        Content::Define("test/multiplayer/player", R"({ "from": "@templates/multiplayer/network_player" })");
        StartPlatform();
        Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
    }

    /// Hosts, lets a bare client join, and names both players.
    void StartWithClient() {
        // The room has to exist before the client starts, since the client finds it by the name
        // "Hall". The ASSERT macros return without a value, so this helper has to be void.
        ServerManager& manager = MakeManager();
        ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
        client = &MakeRunner();
        ASSERT_TRUE(Start(*client, Args(engine::net::StartMode::Client, "Hall")).ok);
        // The second gives both player objects time to exist on the host, where Player() looks
        // them up.
        Run(1);
        Player(manager.Runner()->LocalPlayer()).RpcSetUpPlayer("Ana", "1001", "");
        Player(client->LocalPlayer()).RpcSetUpPlayer("Bo", "1002", "");
    }
    // Gives the host's copy of a player's object, also for a player who belongs to a client. The
    // manager must be running and the object spawned, as each step is dereferenced.
    static NetworkPlayer& Player(PlayerRef player) {
        const Runner& host = *ServerManager::Instance->Runner();
        return *host.GetPlayerObject(player)->Owner().GetComponent<NetworkPlayer>();
    }
    static PlayerBoard& Board() { return Find<PlayerBoard>(); }
    /// The names of the rows, in the order of the list.
    static std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (const Ref<PlayerBoardItem>& row : Board().Owner().GetComponentsInChildren<PlayerBoardItem>()) {
            names.push_back(row->Owner().Find("Name")->GetComponent<TextGraphic>()->Text());
        }
        // Sorting makes the result independent of where the rows stand on the board. It goes by
        // character code, so "<" comes before "A".
        std::ranges::sort(names);
        return names;
    }
    // A row's object bears the player's shown name, so the name must be one that is listed at the
    // moment, placeholder included.
    static Object& RowOf(std::string_view name) { return *Board().Owner().FindDescendant(name); }

    // Stays null in the tests that start their runners themselves instead of calling
    // StartWithClient.
    Runner* client = nullptr;
};

TEST_F(PlayerBoardTest, ListsEveryNamedPlayerASecondAfterAChangeAndForgetsThoseWhoLeave) {
    StartWithClient();
    Spawn(R"({ "from": "@templates/hub/parts/player_board" })");
    // The board is read at 0.5 and at 1.5 seconds of its life, on either side of its wait.
    Run(0.5);
    EXPECT_TRUE(Rows().empty()) << "the board waits a second";
    Run(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana", "Bo"}));
    EXPECT_EQ(Board().PlayerCount(), 2);
    EXPECT_FALSE(RowOf("Ana").Find("IgnoreSlot/Ignore")->IsActiveSelf()) << "nobody hides from themselves";
    EXPECT_TRUE(RowOf("Bo").Find("IgnoreSlot/Ignore")->IsActiveSelf());
    // The own row keeps the hidden toggle's place, so that its name and its mute line up with the others'.
    for (const std::string_view column : {"Name", "Voice", "Mute", "IgnoreSlot"}) {
        Object& own = *RowOf("Ana").Find(column);
        Object& other = *RowOf("Bo").Find(column);
        EXPECT_EQ(own.LocalPosition().x, other.LocalPosition().x) << column;
        EXPECT_EQ(engine::RectTransform::Of(own).Size(), engine::RectTransform::Of(other).Size()) << column;
    }

    (void)client->Shutdown();
    // The time has to cover both the host noticing that the client is gone and the board's own
    // delay.
    Run(3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana"}));
}

TEST_F(PlayerBoardTest, ARowsTogglesMuteAndHideThatPlayerOnThisDeviceOnly) {
    StartWithClient();
    Spawn(R"({ "from": "@templates/hub/parts/player_board" })");
    Run(1.5);
    ASSERT_EQ(Board().PlayerCount(), 2);
    const PlayerRef bo = client->LocalPlayer();
    SessionData& data = *SessionData::Instance;

    // No time runs from here to the end of the test: a toggle's effect on the table, the speaker
    // and the icons is complete when SetIsOn returns.
    RowOf("Bo").Find("Mute")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(data.PlayersMuted().at(bo));
    EXPECT_FALSE(Player(bo).Speaker()->IsEnabled()) << "Bo's voice stops here";
    EXPECT_TRUE(RowOf("Bo").Find("Voice/Muted")->IsActiveSelf());
    EXPECT_FALSE(RowOf("Bo").Find("Voice/Heard")->IsActiveSelf());

    // On the own row the same toggle works on the recorder, not on a speaker.
    RowOf("Ana").Find("Mute")->GetComponent<Toggle>()->SetIsOn(true);
    ASSERT_TRUE(SessionVoiceClient::Instance && SessionVoiceClient::Instance->PrimaryRecorder());
    EXPECT_FALSE(SessionVoiceClient::Instance->PrimaryRecorder()->TransmitEnabled()) << "muting oneself stops sending";

    RowOf("Bo").Find("IgnoreSlot/Ignore")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Player(bo).PlayerSpaceInvader()->IsIgnored());
    EXPECT_TRUE(RowOf("Bo").Find("IgnoreSlot/Ignore/Hidden")->IsActiveSelf());

    // A change from elsewhere, such as a row that is made again, shows on the row without toggling it back.
    data.SetIgnored(bo, false);
    EXPECT_FALSE(RowOf("Bo").Find("IgnoreSlot/Ignore")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Player(bo).PlayerSpaceInvader()->IsIgnored());
}

TEST_F(PlayerBoardTest, PlayersWithoutANameHideNobodyAndAreListedUnderAPlaceholderToBeMuted) {
    // The host's name is set before it starts, because the provider is shared by all the runners
    // here and is changed again for the clients.
    Platform::ProviderBase::Instance->UserName = "Ana";
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    // Two clients that never say who they are, then one that does.
    Platform::ProviderBase::Instance->UserName = "";
    std::vector<PlayerRef> nameless;
    // Rounds 0 and 1 start with an empty name and are noted as nameless; round 2 starts as "Cy".
    // The half second lets a client settle before the next round may change the shared name.
    for (int i = 0; i < 3; ++i) {
        if (i == 2) Platform::ProviderBase::Instance->UserName = "Cy";
        Runner& runner = MakeRunner();
        ASSERT_TRUE(Start(runner, Args(engine::net::StartMode::Client, "Hall")).ok);
        if (i < 2) nameless.push_back(runner.LocalPlayer());
        Run(0.5);
    }
    Spawn(R"({ "from": "@templates/hub/parts/player_board" })");
    Run(1.5);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana", "Cy"})) << "the players before it hold up nobody";

    // The board is now 21.5 seconds old, and players still without a name have been given rows.
    // The raw player number in the placeholder keeps the two apart.
    Run(20);
    const std::string first = fmt::format("Nameless player {}", nameless[0].raw);
    const std::string second = fmt::format("Nameless player {}", nameless[1].raw);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana", "Cy", first, second}));
    RowOf(first).Find("Mute")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_FALSE(Player(nameless[0]).Speaker()->IsEnabled());
    RowOf(second).Find("IgnoreSlot/Ignore")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Player(nameless[1]).PlayerSpaceInvader()->IsIgnored());

    // A name that comes late takes the placeholder's place.
    Player(nameless[0]).RpcSetUpPlayer("Dee", "1004", "");
    Run(1.5);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana", "Cy", "Dee", second}));
    // The mute is kept under the PlayerRef, not under the name, so a new name does not lose it.
    EXPECT_TRUE(RowOf("Dee").Find("Mute")->GetComponent<Toggle>()->IsOn()) << "still muted";
}

TEST_F(PlayerBoardTest, ANameIsDrawnAsItStandsAndFollowsItsChanges) {
    StartWithClient();
    Spawn(R"({ "from": "@templates/hub/parts/player_board" })");
    Run(1.5);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Ana", "Bo"}));
    // A name that changes once the row is made shows there too.
    const std::string name = "<color=#00000000><size=1000%>Bo";
    // If the tags were obeyed, the name would be fully transparent and ten times its size.
    Player(client->LocalPlayer()).RpcSetUpPlayer(name, "1002", "");
    Run(1.5);
    ASSERT_EQ(Rows(), (std::vector<std::string>{name, "Ana"}));
    TextGraphic& label = *RowOf(name).Find("Name")->GetComponent<TextGraphic>();
    EXPECT_TRUE(DrawnAsLetters(label));
    EXPECT_LT(label.Arranged().Extent().y, engine::RectTransform::Of(label.Owner()).Size().y) << "within its row";
}

TEST_F(PlayerBoardTest, AHostThatLeavesItsRoomToHostAnotherIsListedByItsNameInTheNext) {
    Platform::ProviderBase::Instance->UserName = "Ana";
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    // The board is spawned once, in the first room, and has to go on working in the second.
    Spawn(R"({ "from": "@templates/hub/parts/player_board" })");
    Run(1.5);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Ana"}));

    Await(manager.Leave());
    ASSERT_TRUE(Await(manager.Host("Other", false, std::nullopt)));
    // This is longer than the 21.5 seconds after which the nameless players above had
    // placeholders, so a host whose name got lost would be listed under one here.
    Run(25);
    EXPECT_EQ(Player(manager.Runner()->LocalPlayer()).PlainName(), "Ana");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ana"}));
}

}  // namespace
}  // namespace orvex
