#include "support/game/start_up_test.h"

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/scene_loading.h"
#include "engine/render/components/camera.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "support/expected_errors.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/areas/area_manager.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using Platform::InviteData;
using Platform::ProviderBase;

struct CountingFlow : Entity, Platform::ISessionFlow {
    CountingFlow() { Platform::Session::Flow = this; }
    bool IsConnectingOrDisconnecting() const override { return isBusy; }
    std::string Connect(const Platform::ConnectRequest& request) override {
        return rooms.emplace_back(*request.roomName);
    }
    void Disconnect(AreaType /*area*/) override {}

    bool isBusy = false;
    std::vector<std::string> rooms;
};

void ExpectFreeInTheGarden() {
    const Player& player = *Player::Instance;
    for (const FeatureLock* lock : {&player.SaveDataBlock, &player.GrabBlock, &player.LocomotionBlock,
                                    &player.UIInteractionBlock, &player.SnapTurnBlock, &player.SettingsButtonBlock}) {
        EXPECT_FALSE(lock->IsLocked()) << lock->ToString();
    }
    EXPECT_EQ(player.Camera()->CullingMask(), player.DefaultCameraCullingMask);
    EXPECT_EQ(player.ScreenFade()->CurrentAlpha(), 0);
    EXPECT_EQ(FindComponents<ScreenFade>(Inactive::Include).size(), 1);
    EXPECT_FALSE(ProviderBase::Instance->HighPerformanceModeGPU.IsLocked());
    EXPECT_FALSE(ModalDialog::Current);
    EXPECT_EQ(Scene::Active().Name(), "main");
    EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::Dojo);
}

TEST_F(StartUpTest, ANewPlayerSeesTheFilmOnceAndCanThenTeleportAboutTheGarden) {
    std::string order;
    SceneLoader::OnSceneLoadComplete->Subscribe(&listener, [&order] { order += "loaded "; });
    SceneLoader::OnFinishedIntro->Subscribe(&listener, [&order] { order += "finished"; });
    Launch();
    ASSERT_TRUE(
        StepUntil([] { return ModalDialog::Current && ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
    ProviderBase::OnPlatformProviderInitialized->Raise();
    PlayThroughIntro();
    EXPECT_EQ(order, "loaded finished");
    EXPECT_GT(Time::Now(), 40);
    ExpectFreeInTheGarden();

    headset->Controller(ControllerSide::Left).stick = {0, 1};
    Step(10);
    headset->Controller(ControllerSide::Left).stick = {0, 0};
    StepSeconds(1);
    EXPECT_GT(Player::Instance->HeadPosition().z, 2);

    StartRuntime();
    Launch();
    PlayThroughIntro();
    EXPECT_LT(Time::Now(), 12);
    ExpectFreeInTheGarden();
}

TEST_F(StartUpTest, BeginsWhenThePlatformWasReadyFirst) {
    StartPlatform();
    ASSERT_TRUE(LoadScene("start"));
    EXPECT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
}

TEST_F(StartUpTest, AnInviteCutsAReturningPlayersIntroShortAndIsTakenOnlyOnce) {
    CountingFlow flow;
    Launch();
    ASSERT_TRUE(StepUntil(ProviderBase::IsReady));
    PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().SetIntroSequenceSeen(true);
    ProviderBase::Instance->SetInvite(InviteData::Create("EARLY", false, {}));
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedIntro; }));
    EXPECT_TRUE(ModalDialogMultiplayer::Instance->IsActive) << "the tutorial is not done";
    EXPECT_TRUE(ProviderBase::Instance->HasInvite());
    StepSeconds(9.2F);
    ExpectFreeInTheGarden();

    SceneLoader::Instance->m_playerIsInOpenWorld = true;
    flow.isBusy = true;
    ProviderBase::Instance->SetInvite(InviteData::Create("FIRST", false, {}));
    ProviderBase::Instance->SetInvite(InviteData::Create("SECOND", false, {}));
    Step(2);
    flow.isBusy = false;
    Step(2);
    EXPECT_EQ(flow.rooms, std::vector<std::string>{"SECOND"});
    EXPECT_FALSE(ProviderBase::Instance->HasInvite());
}

TEST_F(StartUpTest, AreaTeleportsSwapScenesAndAMissingSceneDoesNotHangThem) {
    Launch();
    PlayThroughIntro();
    const auto goTo = [this](AreaType area) {
        Player::Instance->Teleport(area);
        EXPECT_TRUE(StepUntil([] { return !Player::Instance->IsTeleporting(); }));
        return AreaManager::Instance->CurrentArea();
    };
    EXPECT_EQ(goTo(AreaType::DojoInterior), AreaType::DojoInterior);
    EXPECT_EQ(goTo(AreaType::SocialHubInterior), AreaType::SocialHubInterior);
    EXPECT_FALSE(Scene::Find("main"));
    goTo(AreaType::Dojo);
    EXPECT_FALSE(Scene::Find("social_hub_interior"));
    ExpectFreeInTheGarden();

    const ExpectedErrors errors{"Cannot load the scene \"nowhere\""};
    SceneConfig& scenes = *SceneLoader::Instance->SceneConfig;
    scenes.GetSceneData(SceneType::SocialHubInterior)->m_sceneName = "nowhere";
    const Task<> load = scenes.Load();
    EXPECT_LT(scenes.LoadPercent, 1);
    EXPECT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(scenes.LoadPercent, 1);
}

}  // namespace
}  // namespace orvex
