#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/multiplayer_region_selector.h"
#include "multiplayer/entry/ui_invite_button.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/player_board.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"
#include "support/game/start_up_test.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "world/areas/area_manager.h"
#include "world/portals/teleport_portal.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// The game as it starts, with the player taken to the Social Hall.
class HallContentTest : public StartUpTest {
public:
    HallContentTest() {
        Launch();
        EXPECT_TRUE(StepUntil([] { return ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
        Platform::ProviderBase::OnPlatformProviderInitialized->Raise();
        EXPECT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
        Step(2);
        for (const Ref<TeleportPortal>& portal : FindComponents<TeleportPortal>()) {
            if (portal->Destination() == AreaType::SocialHubInterior) portal->Teleport();
        }
        EXPECT_TRUE(StepUntil([] { return AreaManager::Instance->CurrentArea() == AreaType::SocialHubInterior; }, 30));
        Step(2);
    }
    static std::string ModeShown() {
        return Find("MultiplayerPortal").FindDescendant("Mode")->GetComponent<TextGraphic>()->Text();
    }
};

TEST_F(HallContentTest, TheHallHasTheWayIntoASessionItsBoardsAndTheSessionsSystems) {
    EXPECT_TRUE(ServerManager::Instance && MultiplayerManager::Instance) << "the first scene brings them";
    EXPECT_TRUE(Platform::Session::Current && Platform::Session::Flow);

    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PUBLIC")) << "a portal starts public";
    Find("HostPrivate").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PRIVATE"));
    EXPECT_FALSE(Find("Public").GetComponent<Toggle>()->IsOn());
    Find("Public").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(ModeShown(), Localisation::Translate("HUB_PUBLIC"));

    EXPECT_TRUE(Find("Automatic").GetComponent<Toggle>()->IsOn()) << "the region board shows the region in use";
    Find("Japan").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(engine::net::AppSettings::Global().m_fixedRegion, "jp");

    const Ref<UIInviteButton> invite = FindComponent<UIInviteButton>();
    ASSERT_TRUE(invite);
    EXPECT_TRUE(invite->GetComponentInParent<PlayerBoard>()) << "the invite button knows the board's rows";
}

}  // namespace
}  // namespace orvex
