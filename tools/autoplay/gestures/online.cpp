/*
 * Plays both sides of a meeting in a private room. The host goes through the portal, waits until
 * it is in a session, and only then passes the invite to the other peers. A joining peer waits for
 * that text, hands it to its run before the game starts, and checks that it has come into the room
 * the invite names. Both sides judge their arrival by the same session test. At the end the host
 * can outstay the others by waiting for their word that they have ended.
 */
#include "autoplay/gestures/online.h"

#include "autoplay/gestures/journey.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/entry/ui_invite_button.h"
#include "multiplayer/players/local_player.h"
#include "platform/session.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/portals/teleport_portal.h"

namespace orvex::autoplay {

using enum AreaType;

bool IsInSession() {
    return Platform::Session::InGame() && !Platform::Session::IsConnectingOrDisconnecting() && Player::Instance &&
           FindComponent<LocalPlayer>();
}

Toggle& ModeToggle(std::string_view operation) {
    // Matches by the operation that a toggle calls, so the first toggle with such a call wins.
    // Calls without an operation are passed over, and no match fails the play rather than giving
    // null.
    for (const Ref<Toggle>& toggle : FindComponents<Toggle>()) {
        for (const AuthoredCall& call : toggle->OnValueChanged().calls)
            if (call.operation && call.operation->name == operation) return *toggle;
    }
    throw PlayFailure(fmt::format("expected that a toggle of the hall calls {}", operation));
}

void HostThroughThePortal(GameRun& run, bool byTheButton) {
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
    // Checked before the invite goes out, so that no peer is sent to a public room or to one that
    // this game merely joined.
    Require(!Platform::Session::Current->IsPublic() && !Platform::Session::Current->IsClient(),
            "the host hosts a private room");
    run.Peer().Tell("invite", byTheButton ? InviteByTheButton(run)
                                          : LocalInvitePanel::InviteArgument(Platform::InviteData::Create()));
}

std::string InviteByTheButton(GameRun& run) {
    const Object& button = Nearest<UIInviteButton>().Owner();
    // A board is read from its -Z side.
    const Vec3 front = button.Position() - ProjectOnPlane(button.Forward(), kUp) * 1.3f;
    WalkTo(run, Vec3(front.x, 0, front.z));
    LookAt(run, button.Position());
    Click(run, button);
    const LocalInvitePanel& panel = Nearest<LocalInvitePanel>();
    std::optional<std::string> command;
    run.WaitUntil(
        "the invite panel shows how a friend comes in",
        [&] {
            // Read again on each poll: the wait ends only when there is a command and the dialog
            // is active, so the command may be dereferenced afterwards.
            command = panel.GetParameterValue(LocalInvitePanel::kCommandParameter);
            const ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get();
            return command && dialog && dialog->IsActive;
        },
        5);
    run.Wait(0.5f);
    run.Screenshot("invite-panel");
    constexpr std::string_view kCommand = "orvex --invite ";
    Require(command->starts_with(kCommand), fmt::format("the panel's command \"{}\" is a game's invite", *command));
    const std::vector<Ref<Button>> buttons =
        ModalDialogMultiplayer::Instance->Owner().GetComponentsInChildren<Button>();
    // Must come before `front()`, which is undefined on an empty vector.
    Require(!buttons.empty(), "the invite panel has a button");
    Click(run, buttons.front()->Owner());
    run.WaitUntil("the invite panel closes", [] { return !ModalDialogMultiplayer::Instance->IsActive; }, 5);
    // Cuts off the program and option: "orvex --invite Room@x" would give "Room@x".
    return command->substr(kCommand.size());
}

void JoinByInvite(GameRun& run, float secondsForTheRoom) {
    const std::string invite = run.Hear(0, "invite", secondsForTheRoom);
    // The invite has to be set before `Start`, as the game is to start with it.
    run.SetInvite(invite);
    PrepareReturningPlayer(run);
    run.Start();
    run.WaitUntil("the invite takes the player into the host's room", IsInSession, 120);
    Require(Platform::Session::Current->IsClient() &&
                invite.substr(0, invite.find('@')) == Platform::Session::Current->RoomName(),
            "the player has joined the room of the invite");
}

void HostStaysUntilTheOthersHaveEnded(GameRun& run, float seconds) {
    if (!run.Peer().IsHost()) return;
    // The host is peer 0, so the count begins at 1. The waits follow one another and each has the
    // full `seconds`: with three peers, up to twice that.
    for (int peer = 1; peer < run.Peer().Count(); ++peer)
        run.WaitUntil(
            fmt::format("peer {} has ended its play", peer), [&] { return run.Peer().HasEnded(peer); }, seconds);
}

}  // namespace orvex::autoplay
