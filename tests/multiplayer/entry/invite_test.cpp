/*
 * Raises the local platform's invite event by hand and reads the text of the dialog that opens.
 * The message must follow the invite's data: code and region for a private room, no join command
 * for a public one.
 */
#include "engine/text/text_graphic.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "platform/online/local_online_services.h"
#include "support/game/rig_test.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"

namespace orvex {
namespace {

using InviteTest = RigTest;

TEST_F(InviteTest, TheLocalPanelGivesAPrivateRoomsCodeAndTheCommandThatJoinsIt) {
    Spawn(R"({ "from": "@templates/dialogs/message" })");
    Spawn(R"({ "name": "Panel", "LocalInvitePanel": {} })");
    Step();
    const auto message = [] { return Find<TextGraphic>("Message").Text(); };

    Platform::InviteData invite = Platform::InviteData::Create("482913", false, "eu");
    Platform::LocalOnlineServices::OnInvitePanelOpened->Raise(invite);
    Step();
    EXPECT_TRUE(ModalDialogMultiplayer::Instance->IsActive);
    EXPECT_THAT(message(), testing::HasSubstr("482913"));
    EXPECT_THAT(message(), testing::HasSubstr("orvex --invite 482913@eu"));

    ModalDialogMultiplayer::Instance->Accept();
    EXPECT_FALSE(ModalDialogMultiplayer::Instance->IsActive);
    invite.m_region = "";
    Platform::LocalOnlineServices::OnInvitePanelOpened->Raise(invite);
    // This needs EndsWith: the earlier text with "@eu" also contains this command, so a substring
    // check would pass on a stale message. No Step runs after Raise, so the panel must write its
    // text within the event.
    EXPECT_THAT(message(), testing::EndsWith("orvex --invite 482913")) << "the joiner's own region is the host's";

    Platform::LocalOnlineServices::OnInvitePanelOpened->Raise(Platform::InviteData::Create("Hall", true, ""));
    EXPECT_THAT(message(), testing::Not(testing::HasSubstr("--invite"))) << "a public room has no code";
}

}  // namespace
}  // namespace orvex
