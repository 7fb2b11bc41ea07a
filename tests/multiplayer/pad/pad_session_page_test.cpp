/*
 * Checks two pages of the pad: the settings page, which must show the saved personal-space choice
 * and store a change of it, and the session page, whose leave button must start the way out of the
 * hub. The first needs only the platform and a local pad. The second needs the dialogs, a rig, the
 * session manager and the connection flow, and its two halves run in order, because the button is
 * ignored while the flow is busy.
 */
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/pad/pad_settings_menu_synced.h"
#include "multiplayer/pad/player_pad_network_helper.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/session_test.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"

namespace orvex {
namespace {

SettingsPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

using PadSettingsPageTest = Platform::PlatformTest;

TEST_F(PadSettingsPageTest, PersonalSpaceSwitchShowsAndStoresTheSavedSetting) {
    StartPlatform();
    // Set before the pad spawns, so the switch has a known value to show when it starts.
    Saved().SetDisableSpaceInvaders(false);
    Spawn(R"({ "from": "@templates/multiplayer/pad/local_pad" })");
    Step(2);
    auto& toggle = *Find("PersonalSpace").Find("Control")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle.IsOn());

    Saved().SetDisableSpaceInvaders(true);
    // The page does not have to notice a save by itself; here it is told to read again.
    Find<PadSettingsMenuSynced>().LoadSavedValues();
    EXPECT_TRUE(toggle.IsOn());
    // Clears the mark that the setter above may have left, so that a dirty object afterwards could
    // only come from loading.
    Saved().SetIsDirty(false);
    Find<PadSettingsMenuSynced>().LoadSavedValues();
    EXPECT_FALSE(Saved().IsDirty()) << "loading writes nothing";

    toggle.SetIsOn(false);
    EXPECT_FALSE(Saved().DisableSpaceInvaders());
    EXPECT_TRUE(Saved().IsDirty());
}

/// The connection flow with the platform, the dialogs, the session manager and a single-player rig.
class PadSessionPageTest : public SessionTest {
protected:
    PadSessionPageTest() {
        Spawn(R"({ "from": "@templates/audio/audio" })");
        StartPlatform();
        Spawn(R"({ "from": "@templates/player/rig" })");
        Spawn(R"({ "from": "@templates/dialogs/loading" })");
        Spawn<ModalDialogMultiplayer>(R"({ "from": "@templates/dialogs/message" })");
        server = &MakeManager();
        flow = &Spawn<MultiplayerManager>(R"({ "name": "Flow", "MultiplayerManager": {} })");
        Run(0.1);
    }

    bool RunUntil(const std::function<bool()>& done) {
        // At most 600 frames, which is ten seconds of session time.
        for (int frame = 0; frame < 60 * 10 && !done(); ++frame) Run(1.0 / 60);
        return done();
    }

    ServerManager* server = nullptr;
    MultiplayerManager* flow = nullptr;
};

TEST_F(PadSessionPageTest, LeaveButtonAsksTheFlowForTheHubsExitUnlessItIsBusy) {
    auto& page = Spawn<PlayerPadNetworkHelper>(R"({ "name": "Page", "PlayerPadNetworkHelper": {} })");
    page.Disconnect();
    // Checked without a frame in between: the flow must be busy at once, so that a second press
    // cannot slip in.
    EXPECT_TRUE(flow->IsConnectingOrDisconnecting());
    EXPECT_EQ(flow->CurrentArea(), AreaType::SocialHubExteriorExit);
    // The first exit has to finish, or the hosting below would meet a busy flow.
    ASSERT_TRUE(RunUntil([&] { return !flow->IsConnectingOrDisconnecting(); }));

    (void)flow->HostPrivate(std::nullopt, std::nullopt, AreaType::SocialHubInterior);
    ASSERT_TRUE(RunUntil([&] { return server->InGame(); }));
    ASSERT_TRUE(flow->IsConnectingOrDisconnecting()) << "it waits for a networked rig that this test has not";
    page.Disconnect();
    Run(0.5);
    EXPECT_EQ(flow->CurrentArea(), AreaType::SocialHubInterior) << "a press during a connect asks nothing";
    EXPECT_TRUE(server->InGame());
}

}  // namespace
}  // namespace orvex
