/*
 * Checks how a player's settings, weapons, unlocks and avatar choices travel from the owner's
 * saves to the host and on to every peer. The owner sends, the host checks and stores, and
 * replication shows the result to all, so most tests write on one runner and read on another after
 * running frames. Much of it concerns bad input: values out of range, calls for another player's
 * records, broken uploads and floods of them. Such input must leave the stored data as it was or
 * within its limits, cost few log lines, and in a flood end the sender's connection.
 */
#include "multiplayer/players/player_data.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/saves/objects/customization_data.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/runner.h"
#include "engine/system/log.h"
#include "multiplayer/players/networked_player_avatar.h"
#include "multiplayer/players/player_data_receiver.h"
#include "player_session.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using engine::net::Runner;

// Holds the builders of raw uploads, which can give a false length, and a reader that turns the
// table of unlocks into plain strings to compare.
class PlayerDataTest : public PlayerSessionTest {
protected:
    PlayerDataTest() {
        // The game's player, without the avatar, which needs a catalogue of choices: these tests look at the data.
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player",
            "SyncedPlayerAvatar": { "remove": true }, "NetworkPlayer": { "m_avatar": null },
            "PersonalSpaceInvader": { "m_playerAvatar": null } })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
    }

    // Lists the ids in the table's own order and skips entries whose value is false, so an id that
    // is present but locked does not count.
    static std::vector<std::string> UnlocksOf(const PlayerData& data) {
        std::vector<std::string> ids;
        for (const auto& [id, unlocked] : data.Unlocks.Entries()) {
            if (unlocked) ids.push_back(id.ToString());
        }
        return ids;
    }
    static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
    // Puts a four-byte total, lowest byte first, before the text. The total counts those four
    // bytes too, so "a|b|" needs 8. It is a parameter and not computed, so that a test can send a
    // wrong one.
    static std::vector<std::uint8_t> WithLength(std::uint32_t total, std::string_view text) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                                        static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24)};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    static PlayerData::CustomizationData Choice(CustomizationArea area, std::string_view name) {
        return {area, CustomizationType::Colour, PlayerData::ItemId(name)};
    }
};

TEST_F(PlayerDataTest, TheOwnersSettingsAndWeaponsReachEveryPeer) {
    // Saved before the session starts, so the values must get to the peers from what the owner
    // sends on joining.
    auto& settings = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    settings.SetFlipMovementHands(true);
    settings.SetMovementSpeed(2.5f);
    settings.SetLocomotionMode(LocomotionMode::Dash);
    // Only the right hand gets one; the left must arrive as an empty id and not as a copy of the
    // right.
    PlayerDataManager::Instance().Get<InventoryPlayerDataObject>().SetItemAsSelected(
        ItemType::Sai, InventorySlot::RightHand, "sai_jade");
    StartSession(1);

    for (Runner* viewer : runners) {
        const PlayerData& data = PlayerPart<PlayerData>(*viewer, Client());
        EXPECT_TRUE(data.PlayerSettings.Get().FlipMovementHands());
        EXPECT_EQ(data.PlayerSettings.Get().m_movementSpeed, 2.5f);
        EXPECT_EQ(data.PlayerSettings.Get().m_locomotionMode, LocomotionMode::Dash);
        EXPECT_EQ(data.Inventory.Get().m_saiAssignment.m_rightHand.ToString(), "sai_jade");
        EXPECT_EQ(data.Inventory.Get().m_saiAssignment.m_leftHand.ToString(), "");
    }

    // A change that the host writes is announced on every peer.
    int announced = 0;
    PlayerData& seen = PlayerPart<PlayerData>(Client(), Client());
    // Subscribed after the first settings have arrived, so the count covers only the change made
    // below.
    seen.OnChanged.Subscribe(&listener, [&](const PlayerData::PlayerSetting&) { ++announced; });
    settings.SetMovementSpeed(1);
    PlayerPart<PlayerData>(Client(), Client()).UpdatePlayerSettingOnServer();
    Run(1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(PlayerPart<PlayerData>(Host(), Client()).PlayerSettings.Get().m_movementSpeed, 1);
}

TEST_F(PlayerDataTest, OnlyThePlayerOrTheHostMayChangeThePlayersRecords) {
    StartSession(1);
    // The client's view of the host's player, so the three calls below come from someone who
    // neither owns the records nor is the host.
    PlayerData& hostsPlayer = PlayerPart<PlayerData>(Client(), Host());
    PlayerData::PlayerSetting forged;
    forged.m_movementSpeed = 99;
    hostsPlayer.RpcUpdatePlayerSetting(forged);
    hostsPlayer.RpcUpdatePlayerAvatarInfo(Choice(CustomizationArea::Eye, "eye_red"));
    hostsPlayer.RpcUpdateInventory(PlayerData::PlayerInventory{});
    // Gives the calls time to arrive, because a check made too early would pass even if the host
    // accepted them.
    Run(1);
    const PlayerData& truth = PlayerPart<PlayerData>(Host(), Host());
    EXPECT_NE(truth.PlayerSettings.Get().m_movementSpeed, 99);
    EXPECT_EQ(PlayerPart<NetworkedPlayerAvatar>(Host(), Host()).PlayerCustomizationData.Count(), 0);

    // The host may write anyone's.
    forged.m_movementSpeed = 2;
    // The sender is now the host and the record belongs to the client, so the call must go through
    // and come back to its owner.
    PlayerPart<PlayerData>(Host(), Client()).RpcUpdatePlayerSetting(forged);
    Run(1);
    EXPECT_EQ(PlayerPart<PlayerData>(Client(), Client()).PlayerSettings.Get().m_movementSpeed, 2);
}

TEST_F(PlayerDataTest, APlayersOwnSettingsReachThePeersOnlyWithinTheirRanges) {
    StartSession(1);
    PlayerData& own = PlayerPart<PlayerData>(Client(), Client());
    PlayerData::PlayerSetting forged;
    // Three kinds of bad value: modes that are no member of their enum fall back to a fixed mode,
    // numbers beyond the range go to its nearest end, and the flag 7 becomes 1.
    forged.m_locomotionMode = static_cast<LocomotionMode>(2147483647);
    forged.m_bowPullingRange = static_cast<PullingRange>(99);
    forged.m_rotationMode = static_cast<RotationMode>(-5);
    forged.m_rotationSpeed = -2000000000;
    // Huge but still a finite float, so it is brought down to the maximum and not refused as the
    // values further down are.
    forged.m_movementSpeed = 3e38F;
    forged.m_flipMovementHands = 7;
    own.RpcUpdatePlayerSetting(forged);
    Run(1);
    for (Runner* viewer : runners) {
        const PlayerData::PlayerSetting seen = PlayerPart<PlayerData>(*viewer, Client()).PlayerSettings.Get();
        EXPECT_EQ(seen.m_locomotionMode, LocomotionMode::Continuous);
        EXPECT_EQ(seen.m_bowPullingRange, PullingRange::NotSet);
        EXPECT_EQ(seen.m_rotationMode, RotationMode::Snap);
        EXPECT_EQ(seen.m_rotationSpeed, PlayerData::PlayerSetting::kMinRotationSpeed);
        EXPECT_EQ(seen.m_movementSpeed, PlayerData::PlayerSetting::kMaxMovementSpeed);
        EXPECT_EQ(seen.m_flipMovementHands, 1u);
    }

    // A speed that is no number is refused whole: the peers keep the last settings. A flood of such calls costs a
    // line of the host's log a second.
    std::vector<std::string> lines;
    // Lives until the end of the test and keeps only the lines about refused settings, so other
    // logging cannot upset the count.
    const engine::LogListener log([&lines](engine::LogLevel /*level*/, std::string_view line) {
        if (line.find("Refused settings") != std::string_view::npos) lines.emplace_back(line);
    });
    // Sixty calls at thirty a second make two seconds of flood; even calls carry NaN and odd ones
    // infinity.
    for (int call = 0; call < 60; ++call) {
        PlayerData::PlayerSetting notANumber;
        notANumber.m_movementSpeed =
            call % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        // A valid mode next to the bad speed. If it showed up on a peer, the refusal would have
        // been only partial.
        notANumber.m_locomotionMode = LocomotionMode::Blink;
        own.RpcUpdatePlayerSetting(notANumber);
        Run(1.0 / 30);
    }
    Run(1);
    EXPECT_LE(lines.size(), 4u);
    ASSERT_FALSE(lines.empty());
    // The line has to say how many refusals it stands for, so that those not logged one by one are
    // still accounted for.
    EXPECT_NE(lines.back().find(" times in the last "), std::string::npos) << lines.back();
    for (Runner* viewer : runners) {
        const PlayerData::PlayerSetting seen = PlayerPart<PlayerData>(*viewer, Client()).PlayerSettings.Get();
        EXPECT_EQ(seen.m_movementSpeed, PlayerData::PlayerSetting::kMaxMovementSpeed);
        EXPECT_EQ(seen.m_locomotionMode, LocomotionMode::Continuous);
    }
}

TEST_F(PlayerDataTest, TheHostReassemblesAnUnlockUpload) {
    // Each id is followed by a bar, the last one too: 4 bytes of length and 4 of "a|b|" give 8.
    EXPECT_EQ(PlayerData::EncodeUnlockUpload({"a", "b"}), WithLength(8, "a|b|"));

    // The pieces go to the host in order, and `stored` is the table expected after the last of
    // them.
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> pieces;
        std::vector<std::string> stored;
    };
    // In the second case 12 is 4 for the length plus 8 of text, which comes as 4, 3 and 1 bytes. A
    // piece too short for a length, or with an impossible total, is dropped, and the next piece
    // starts a new upload. An upload that runs past its total is dropped whole: 8 leaves room for
    // 4 bytes, but "x" and "y|z|" bring 5.
    const std::vector<Case> cases = {
        {"in one piece", {WithLength(8, "a|b|")}, {"a", "b"}},
        {"with a short last piece", {WithLength(12, "bow_"), Bytes("y|c"), Bytes("|")}, {"bow_y", "c"}},
        {"with empty parts", {WithLength(11, "|a||b|"), Bytes("|")}, {"a", "b"}},
        {"after a short first piece", {Bytes("ab"), WithLength(6, "a|")}, {"a"}},
        {"after a total no table holds", {WithLength(0x7fffffff, "a|"), WithLength(6, "b|")}, {"b"}},
        {"not from a total below its own length", {WithLength(2, "a|")}, {"old"}},
        {"not from one that runs past its length", {WithLength(8, "x"), Bytes("y|z|")}, {"old"}},
        {"after one that ran past its length", {WithLength(8, "x"), Bytes("y|z|"), WithLength(6, "d|")}, {"d"}},
    };
    StartSession(1);
    PlayerData& data = PlayerPart<PlayerData>(Host(), Client());
    for (const Case& test : cases) {
        // A known table to start from, so that "old" still there means nothing was stored. All
        // cases share one receiver, so a half-finished upload left by one would spoil the next.
        data.SetHostUnlockedWeapons({"old"});
        for (const auto& piece : test.pieces) data.OnWeaponsUnlockDataReceived(piece);
        EXPECT_EQ(UnlocksOf(data), test.stored) << test.name;
    }
}

TEST_F(PlayerDataTest, RefusedUploadsCostALineASecondAndAFloodOfThemLetsTheClientGo) {
    StartSession(2);
    Runner& liar = Client(0);
    std::vector<std::string> lines;
    const engine::LogListener log([&lines](engine::LogLevel /*level*/, std::string_view line) {
        if (line.find("unlock upload") != std::string_view::npos || line.find("Let ") == 0) lines.emplace_back(line);
    });
    // On the host, each kind of upload that it refuses, a few times a second: counted and logged, and the player stays.
    PlayerData& data = PlayerPart<PlayerData>(Host(), liar);
    // Five pieces but four refusals: the fourth is a proper beginning, and the fifth overruns it.
    // Twenty rounds of four give the 80 counted below.
    const std::vector<std::vector<std::uint8_t>> refused = {
        Bytes("ab"), WithLength(0x7fffffff, "a|"), WithLength(2, "a|"), WithLength(8, "x"), Bytes("y|z|xxxxx")};
    for (int round = 0; round < 20; ++round) {
        for (const auto& upload : refused) data.OnWeaponsUnlockDataReceived(upload);
        // A quarter of a second for each round spreads the twenty over five seconds, slow enough
        // that the client must not be let go.
        Run(0.25);
    }
    EXPECT_EQ(Host().Statistics().Refused(engine::net::RefusalReason::BadData), 80u);
    EXPECT_TRUE(liar.IsRunning());
    // Five seconds can touch six one-second windows, for each of the four kinds.
    EXPECT_LE(lines.size(), 4u * 6) << "a line a second for each kind at most";

    // Through the runner, uploads of a player whom the host does not know (here: no player table at all), thousands of
    // them as fast as they go: the client is let go, and the log has a few lines of it.
    Host().Owner().AddComponent<PlayerDataReceiver>();
    Run(0.1);
    // The first half's lines are dropped, so the limit of three below is for the flood alone.
    lines.clear();
    const std::vector<std::uint8_t> upload = PlayerData::EncodeUnlockUpload({"bow_willow"});
    // Up to 6000 uploads within one second, ending as soon as the client is let go. The result of
    // a send is ignored because the connection may end in the middle of a batch.
    for (int frame = 0; frame < 60 && liar.IsRunning(); ++frame) {
        for (int i = 0; i < 100; ++i) (void)liar.SendReliableDataToServer(upload);
        Run(1.0 / 60);
    }
    Run(1);
    EXPECT_FALSE(liar.IsRunning());
    EXPECT_EQ(Host().Statistics().playersLetGo, 1u);
    EXPECT_LE(lines.size(), 3u) << ::testing::PrintToString(lines);
    // Built from the sender's own id, to make sure that the log says whose upload it was.
    const std::string notFound = "did not find player:" + std::to_string(liar.LocalPlayer().raw);
    EXPECT_GE(std::ranges::count_if(lines, [&](const std::string& line) { return line.find(notFound) != line.npos; }),
              1)
        << "the line names the player that the host did not find: " << ::testing::PrintToString(lines);
    EXPECT_TRUE(Client(1).IsRunning()) << "the fair player stays";
}

TEST_F(PlayerDataTest, TheHostStoresItsOwnIdsOnlyForAPlayerObject) {
    // An object made outside any session, so there is no player behind its data.
    Object& lone = Object::Create("Lone");
    PlayerData& data = lone.AddComponent<PlayerData>();
    // Declared before the call, so that the error which the call must log is expected and does not
    // fail the test.
    const engine::ExpectedErrors refused{"did not find player something is wrong"};
    data.SetHostUnlockedWeapons({"bow_willow"});
}

TEST_F(PlayerDataTest, TheTableKeepsTheFirstIdsThatFit) {
    StartSession(0);
    std::vector<std::string> ids;
    // Five ids more than the table holds, numbered in order so that it is plain which were left
    // out.
    for (int i = 0; i < PlayerData::kMaxUnlocks + 5; ++i) ids.push_back("item_" + std::to_string(i));
    PlayerData& data = PlayerPart<PlayerData>(Host(), Host());
    data.SetHostUnlockedWeapons(ids);
    EXPECT_EQ(data.Unlocks.Count(), PlayerData::kMaxUnlocks);
    // Numbers start at 0, so item_0 to item_52 are the 53 that fit, and item_53 is the first one
    // dropped.
    EXPECT_TRUE(data.Unlocks.ContainsKey(PlayerData::ItemId("item_52")));
    EXPECT_FALSE(data.Unlocks.ContainsKey(PlayerData::ItemId("item_53")));

    // The longest upload of a full table is still one that the host takes.
    std::vector<std::string> longest(PlayerData::kMaxUnlocks, std::string(128, 'x'));
    // Each id costs 128 characters and a bar: 53 * 129 + 4 = 6841 bytes. If the limit were lower,
    // a full table of long ids could not be uploaded.
    EXPECT_EQ(PlayerData::EncodeUnlockUpload(longest).size(),
              static_cast<std::size_t>(PlayerData::kMaxUnlockUploadBytes));
}

TEST_F(PlayerDataTest, AvatarChoicesKeepOneEntryForEachAreaAndType) {
    StartSession(1);
    NetworkedPlayerAvatar& avatar = PlayerPart<NetworkedPlayerAvatar>(Host(), Client());
    // Removes whatever the player sent on joining, so that the list holds only the choices made
    // here.
    avatar.PlayerCustomizationData.Clear();
    avatar.UpdateCustomizationDataList(Choice(CustomizationArea::Eye, "eye_green"));
    // The same area and type as the line before, so it replaces the green entry in place; Skin is
    // a new area and is added after it.
    avatar.UpdateCustomizationDataList(Choice(CustomizationArea::Eye, "eye_amber"));
    avatar.UpdateCustomizationDataList(Choice(CustomizationArea::Skin, "skin_sand"));
    Run(0.5);
    const std::vector<PlayerData::CustomizationData> expected = {Choice(CustomizationArea::Eye, "eye_amber"),
                                                                 Choice(CustomizationArea::Skin, "skin_sand")};
    for (Runner* viewer : runners) {
        EXPECT_EQ(PlayerPart<NetworkedPlayerAvatar>(*viewer, Client()).PlayerCustomizationData.Values(), expected);
    }

    const engine::ExpectedErrors refused{"UpdateAvatar should only be run on server returning"};
    PlayerPart<NetworkedPlayerAvatar>(Client(), Client())
        .UpdateCustomizationDataList(Choice(CustomizationArea::Hair, "hair_red"));
    // Still the two entries from the host: the refused call must not change even the client's own
    // copy.
    EXPECT_EQ(PlayerPart<NetworkedPlayerAvatar>(Client(), Client()).PlayerCustomizationData.Count(), 2);
}

TEST_F(PlayerDataTest, ABurstOfAvatarChangesIsSentOnceAfterTheLast) {
    auto& saved = PlayerDataManager::Instance().Get<CustomizationPlayerDataObject>();
    saved.SetOrCreateCustomizationData(CustomizationArea::Eye, CustomizationType::Colour, "eye_green");
    StartSession(1);
    const auto hostSees = [&] {
        return PlayerPart<NetworkedPlayerAvatar>(Host(), Client()).PlayerCustomizationData.Values();
    };
    ASSERT_EQ(hostSees(), std::vector{Choice(CustomizationArea::Eye, "eye_green")}) << "the first goes at once";

    saved.SetOrCreateCustomizationData(CustomizationArea::Eye, CustomizationType::Colour, "eye_amber");
    PlayerDataManager::Instance().Save(saved);
    // The second change comes two seconds after the first, while the first is still waiting to be
    // sent.
    Run(2);
    saved.SetOrCreateCustomizationData(CustomizationArea::Skin, CustomizationType::Colour, "skin_sand");
    PlayerDataManager::Instance().Save(saved);
    Run(2.5);
    // 4.5 s after the first change but 2.5 s after the last, and the host still has neither, so
    // each change starts the wait again.
    EXPECT_EQ(hostSees(), std::vector{Choice(CustomizationArea::Eye, "eye_green")});
    // Now 3.5 s have passed since the last change, the wait is over, and both changes arrive
    // together.
    Run(1);
    EXPECT_EQ(hostSees(),
              (std::vector{Choice(CustomizationArea::Eye, "eye_amber"), Choice(CustomizationArea::Skin, "skin_sand")}));
}

}  // namespace
}  // namespace orvex
