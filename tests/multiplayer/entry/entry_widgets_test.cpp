/*
 * Spawns small scenes written out as text to check two groups of toggles: one writes a region
 * token into the network settings, the other sets what a multiplayer portal asks the session flow
 * for. A test switches a toggle and looks at what comes out at the far end of its wiring. The
 * region tests share the global app settings and set the region before they spawn a board, since
 * the board goes by it when it starts. The mode test puts a recording flow into the session's
 * static and clears it at its end.
 */
#include <string>
#include <tuple>

#include "core/config/game_config.h"
#include "engine/net/network_config.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/entry/multiplayer_region_selector.h"
#include "platform/session.h"
#include "support/scene_test.h"
#include "world/portals/teleport_portal.h"

namespace orvex {
namespace {

using EntryWidgetsTest = SceneTest;

/// The hall's region board: a group of toggles, each wired to its region.
constexpr const char* kRegionBoard = R"({ "name": "Board", "children": [
    { "name": "Toggles", "ToggleGroup": {}, "children": [
        { "name": "Auto", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Selector", "call": "SetRegionAutomatic" }] } },
        { "name": "Asia", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Selector", "call": "SetRegionAsia" }] } },
        { "name": "Korea", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Selector", "call": "SetRegionSouthKorea" }] } },
        { "name": "East", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Selector", "call": "SetRegionUSAEast" }] } }] },
    { "name": "Selector", "MultiplayerRegionSelector": { "m_physicalBoard": "Toggles", "m_regionToggles": [
        { "m_regionToken": "", "m_regionToggle": "Auto" },
        { "m_regionToken": "asia", "m_regionToggle": "Asia" },
        { "m_regionToken": "kr", "m_regionToggle": "Korea" },
        { "m_regionToken": "us", "m_regionToggle": "East" }] } }] })";

TEST_F(EntryWidgetsTest, TheRegionBoardWritesTheTokenOfTheToggleSwitchedOnAndShowsTheCurrentOne) {
    net::AppSettings::Global().m_fixedRegion = "kr";
    Spawn(kRegionBoard);
    Step();
    EXPECT_TRUE(Find<Toggle>("Korea").IsOn()) << "the board starts on the region in use";

    // Korea is on already, so the round begins with another toggle and comes back to Korea last:
    // each step is a real change, and the check below starts from a known token.
    for (const auto& [toggle, token] : {std::tuple{"Asia", "asia"}, {"East", "us"}, {"Auto", ""}, {"Korea", "kr"}}) {
        Find<Toggle>(toggle).SetIsOn(true);
        EXPECT_EQ(net::AppSettings::Global().m_fixedRegion, token) << toggle;
    }
    Find<Toggle>("Korea").SetIsOn(false);
    EXPECT_EQ(net::AppSettings::Global().m_fixedRegion, "kr") << "switching off writes nothing";

    // This selector knows only asia, so with eu in use it has no toggle to match, and it must not
    // fall back to its own token.
    net::AppSettings::Global().m_fixedRegion = "eu";
    Spawn(R"({ "name": "Other", "MultiplayerRegionSelector": { "m_regionToggles": [{ "m_regionToken": "asia" }] } })");
    Step();
    EXPECT_EQ(net::AppSettings::Global().m_fixedRegion, "eu") << "a region that the board lacks stays";
}

TEST_F(EntryWidgetsTest, ABuildWithAFixedRegionHasNoRegionBoard) {
    Content::Define("fixed", R"({ "type": "GameConfig", "m_data": {
        "m_networkOverrides": { "type": "NetworkAppSettingsOverrides", "m_override": { "m_fixedRegion": "eu" } } } })");
    // Loading the config is what makes it the instance, so it comes before the board is spawned.
    const Ref<GameConfig> fixed = Content::Load<GameConfig>("fixed");
    ASSERT_EQ(GameConfig::Instance(), fixed);
    net::AppSettings::Global().m_fixedRegion = "eu";
    Spawn(kRegionBoard);
    Step();
    EXPECT_THROW(Find("Selector"), std::exception);
    EXPECT_THROW(Find("Toggles"), std::exception);
}

TEST_F(EntryWidgetsTest, TheModeTogglesSetWhatThePortalAsksForAndStartPublic) {
    struct Flow : Entity, Platform::ISessionFlow {
        bool IsConnectingOrDisconnecting() const override { return false; }
        std::string Connect(const Platform::ConnectRequest& request) override {
            // A request without a room name is recorded as any, which tells hosting, private any,
            // from joining a named room.
            asked = std::string(request.isPublic ? "public " : "private ") + request.roomName.value_or("any");
            return {};
        }
        void Disconnect(AreaType /*area*/) override {}
        std::string asked;
    } flow;
    Platform::Session::Flow = &flow;
    Spawn(R"({ "name": "Hall", "children": [
        { "name": "Portal", "from": "@templates/hub/parts/multiplayer_portal", "TeleportPortalMultiplayer": { "m_teleportType": "Teleport" } },
        { "name": "Modes", "ToggleGroup": {}, "MultiplayerModeSelector": { "m_portal": "Portal" }, "children": [
            { "name": "Public", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Modes", "call": "SetModePublic" }] } },
            { "name": "Host", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Modes", "call": "SetModeHostPrivate" }] } },
            { "name": "Join", "Toggle": { "m_group": "..", "m_onValueChanged": [{ "target": "Modes", "call": "SetModeJoinPrivate" }] } }] }] })");
    Step();
    auto& portal = Find<TeleportPortalMultiplayer>("Portal");
    // The answer is wiped before each teleport, so a portal that makes no request can't pass on
    // the answer of the last one.
    const auto asked = [&] {
        flow.asked = "nothing";
        portal.Teleport();
        return flow.asked;
    };
    EXPECT_EQ(asked(), "public any");

    // Host comes between two joins: the first change shows that the room name is dropped, the next
    // that it is taken up again.
    for (const auto& [toggle, expected] :
         {std::tuple{"Join", "private 000000"}, {"Host", "private any"}, {"Join", "private 000000"}}) {
        Find<Toggle>(toggle).SetIsOn(true);
        EXPECT_EQ(asked(), expected) << toggle;
    }
    // A group may report the new toggle before the old one lets go.
    auto& modes = Find<MultiplayerModeSelector>("Modes");
    modes.SetModePublic(true);
    modes.SetModeJoinPrivate(false);
    EXPECT_EQ(asked(), "public any");
    // Now the old toggle lets go first, which leaves a moment with no mode on before public comes.
    modes.SetModeJoinPrivate(true);
    modes.SetModeJoinPrivate(false);
    modes.SetModePublic(true);
    EXPECT_EQ(asked(), "public any");
    // The flow is a local of this test, so the static must not go on pointing at it.
    Platform::Session::Flow = nullptr;
}

}  // namespace
}  // namespace orvex
