#include "autoplay/gestures/online.h"

#include "autoplay/gestures/journey.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/players/local_player.h"
#include "platform/session.h"
#include "world/portals/teleport_portal.h"

namespace orvex::autoplay {

using enum AreaType;

bool IsInSession() {
    return Platform::Session::InGame() && !Platform::Session::IsConnectingOrDisconnecting() && Player::Instance &&
           FindComponent<LocalPlayer>();
}

Toggle& ModeToggle(std::string_view operation) {
    for (const Ref<Toggle>& toggle : FindComponents<Toggle>()) {
        for (const AuthoredCall& call : toggle->OnValueChanged().calls)
            if (call.operation && call.operation->name == operation) return *toggle;
    }
    throw PlayFailure(fmt::format("expected that a toggle of the hall calls {}", operation));
}

void HostThroughThePortal(GameRun& run) {
    StartAsReturningPlayer(run);
    GoTo(run, SocialHubInterior);
    Toggle& hostPrivate = ModeToggle("SetModeHostPrivate");
    // The board is read from its -Z side.
    const Object& board = Nearest<MultiplayerModeSelector>().Owner();
    WalkTo(run, board.TransformPoint(kForward * -1.2f));
    LookAt(run, hostPrivate.Owner().Position());
    Click(run, hostPrivate.Owner());
    run.WaitUntil("the portal is set to host a private room", [&] { return hostPrivate.IsOn(); }, 3);
    run.Screenshot("host-private");
    WalkInto(run, Nearest<TeleportPortalMultiplayer>("MultiplayerPortal"));
    run.WaitUntil("the host is in its own room", IsInSession, 90);
    Require(!Platform::Session::Current->IsPublic() && !Platform::Session::Current->IsClient(),
            "the host hosts a private room");
    run.Peer().Tell("invite", LocalInvitePanel::InviteArgument(Platform::InviteData::Create()));
}

void JoinByInvite(GameRun& run, float secondsForTheRoom) {
    const std::string invite = run.Hear(0, "invite", secondsForTheRoom);
    run.SetInvite(invite);
    PrepareReturningPlayer(run);
    run.Start();
    run.WaitUntil("the invite takes the player into the host's room", IsInSession, 120);
    Require(Platform::Session::Current->IsClient() &&
                invite.substr(0, invite.find('@')) == Platform::Session::Current->RoomName(),
            "the player has joined the room of the invite");
}

}  // namespace orvex::autoplay
