/*
 * Checks when invite buttons can be pressed, in a session whose online services are local. The
 * fixture records each opened invite panel, and the single test moves through the states in order:
 * before hosting, the first seconds of the run, free, resting after a click, and a full board.
 * Each state depends on the time already run, so the steps cannot be reordered.
 */
#include "engine/scene/time.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/entry/ui_invite_button.h"
#include "multiplayer/session/session_test.h"
#include "platform/online/local_online_services.h"

namespace orvex {
namespace {

class InviteButtonTest : public SessionTest {
protected:
    InviteButtonTest() {
        Platform::LocalOnlineServices::OnInvitePanelOpened->Subscribe(
            &listener, [this](const Platform::InviteData& invite) { panels.push_back(invite); });
    }
    // The event is static and outlives the fixture, so the subscription, whose callback writes to
    // panels, must end here.
    ~InviteButtonTest() override { Platform::LocalOnlineServices::OnInvitePanelOpened->UnsubscribeAll(&listener); }

    /// An invite button on a player board, and one on its own.
    void SpawnButtons() {
        Spawn(
            R"({ "name": "Board", "PlayerBoard": { "m_content": "Rows", "m_playerBoardItem": "@templates/hub/parts/player_board_row" },
            "children": [{ "name": "Rows" },
              { "name": "OnBoard", "UIInviteButton": {}, "children": [{ "name": "Label", "TextGraphic": {} }] }] })");
        Spawn(R"({ "name": "Alone", "UIInviteButton": {}, "children": [{ "name": "Label", "TextGraphic": {} }] })");
    }
    static UIInviteButton& Button(std::string_view name) { return Find<UIInviteButton>(name); }
    // Also checks that the label's alpha agrees with the state: 1 when the button can be pressed
    // and 0.5 when not.
    static bool Works(std::string_view name) {
        const bool interactable = Button(name).IsInteractable();
        const float alpha = Button(name).Owner().Find("Label")->GetComponent<TextGraphic>()->GetColor().a;
        EXPECT_EQ(alpha, interactable ? 1.0f : 0.5f) << name;
        return interactable;
    }

    std::vector<Platform::InviteData> panels;
};

TEST_F(InviteButtonTest, RestsAfterStartUpAndAnyClickAndWhileTheBoardIsFull) {
    StartPlatform().SceneLoaded();
    ServerManager& manager = MakeManager();
    SpawnButtons();
    Step();
    EXPECT_TRUE(Button("Alone").IsInteractable()) << "nothing changes before the session manager is initialised";

    ASSERT_TRUE(Await(manager.Host(std::nullopt, false, std::nullopt)));
    // The check after the next step means something only while the run is younger than 5 s.
    EXPECT_LT(Time::UnscaledNow(), 5);
    Step();
    EXPECT_FALSE(Works("Alone") || Works("OnBoard")) << "in the first seconds of the run";
    Run(5);
    EXPECT_TRUE(Works("Alone") && Works("OnBoard"));

    Button("OnBoard").Press();
    ASSERT_EQ(panels.size(), 1U);
    EXPECT_EQ(panels[0].m_roomName, manager.RoomName());
    Step();
    EXPECT_FALSE(Works("Alone") || Works("OnBoard")) << "a click rests every invite button";
    Run(5.1);
    EXPECT_TRUE(Works("Alone") && Works("OnBoard"));

    // With a limit of zero, the board counts as full even without a row.
    manager.SetConfiguredPlayerCount(0);
    Step();
    EXPECT_FALSE(Works("OnBoard")) << "its board has as many rows as a session may have players";
    EXPECT_TRUE(Works("Alone"));
}

}  // namespace
}  // namespace orvex
