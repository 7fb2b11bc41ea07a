#include <filesystem>
#include <map>

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "core/saves/player_data_manager.h"
#include "engine/system/files.h"
#include "engine/text/localize.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/players/local_player.h"
#include "platform/session.h"
#include "player/locomotion/teleport_location.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/portals/teleport_portal.h"

// A guest's session ends three ways: its host leaves the public room to host a private one, the guest leaves by the
// hall's way back, and its host quits. Each time the guest must be told why when it did not choose the end, stand in
// the garden on a rig of its own, and find its saves as they were, whatever the wait behind the dialog.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using enum AreaType;
using Saves = std::map<std::string, std::string>;

constexpr float kSecondsForTheHost = 900;  ///< Of the wall's clock: the host walks through the garden first.
constexpr float kSecondsToBeTold = 45;
constexpr float kNearTheArrival = 1.5f;  ///< Metres.

/// Every save file as it stands once the game has written what it holds. A session's start and end rightly change the
/// platform's own record of who plays and what it does, which is no save of the player's.
Saves ReadSaves(const GameRun& run) {
    PlayerDataManager::Instance().Flush();
    Saves saves;
    for (const auto& entry : std::filesystem::directory_iterator(run.Options().dataFolder)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != "platform.json")
            saves[entry.path().filename().string()] = ReadFile(entry.path()).value_or("");
    }
    return saves;
}

void RequireTheSameSaves(const GameRun& run, const Saves& before, std::string_view after) {
    const Saves now = ReadSaves(run);
    for (const auto& [name, text] : now) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != text)
            throw PlayFailure(fmt::format("expected that {} changes no save, but {} became {}", after, name, text));
    }
    for (const auto& [name, text] : before)
        Require(now.contains(name), fmt::format("{} keeps the save {}", after, name));
}

bool IsOnScreen(std::string_view term) {
    const ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get();
    return dialog && dialog->IsActive &&
           std::ranges::any_of(dialog->Owner().GetComponentsInChildren<Localize>(),
                               [&](const Ref<Localize>& text) { return text->Term() == term; });
}

/// Waits until the player stands at `area`'s arrival on a rig of its own, out of the session and its sequences. With
/// a term, the player must have been shown it first, and a picture is taken of it.
void BackInTheGarden(GameRun& run, AreaType area, std::optional<std::string_view> told, std::string_view stage) {
    if (told) {
        run.WaitUntil(fmt::format("the player is told {}", *told), [&] { return IsOnScreen(*told); }, kSecondsToBeTold);
        // Past the fade, which clears a second after the dialog shows.
        run.Wait(1.5f);
        run.Screenshot(fmt::format("{}-told", stage));
    }
    run.WaitUntil(
        fmt::format("the player stands at {}, playing alone", EnumName(area)),
        [&] {
            const std::optional<TeleportLocation::Data> arrival = TeleportLocation::FindTeleportLocation(area);
            return arrival && Player::Instance && !FindComponent<LocalPlayer>() && !Platform::Session::InGame() &&
                   !Platform::Session::IsConnectingOrDisconnecting() &&
                   Length(ProjectOnPlane(HeadPose(run).position - arrival->m_locationTransform->Position(), kUp)) <
                       kNearTheArrival;
        },
        kSecondsToBeTold);
    // What the rig's arrival saves is written by now.
    run.Wait(1);
    run.Screenshot(stage);
}

/// Walks a networked rig into one of the hall's portals, which ends the session and takes that rig away mid-step.
void WalkOutThrough(GameRun& run, const TeleportPortal& portal) {
    const Vec3 before = portal.Owner().TransformPoint(kForward * -2.0f);
    const Vec3 middle = portal.Owner().TransformPoint(kForward * -0.1f);
    try {
        WalkTo(run, before);
        WalkTo(run, middle);
    } catch (const std::exception&) {
        if (!Platform::Session::IsConnectingOrDisconnecting()) throw;
    }
}

void Host(GameRun& run) {
    StartAsReturningPlayer(run);
    GoTo(run, SocialHubInterior);
    WalkInto(run, Nearest<TeleportPortalMultiplayer>("MultiplayerPortal"));
    run.WaitUntil("the host is in a public room", IsInSession, 90);
    Require(Platform::Session::Current->IsPublic() && !Platform::Session::Current->IsClient(),
            "the first to come hosts the public room");
    run.Peer().Tell("public", "");
    run.Hear(1, "joined", kSecondsForTheHost);
    run.Wait(3);

    // To a private room of its own, which ends the public one for its guest.
    Toggle& hostPrivate = ModeToggle("SetModeHostPrivate");
    // The board is read from its -Z side.
    WalkTo(run, Nearest<MultiplayerModeSelector>().Owner().TransformPoint(kForward * -1.2f));
    LookAt(run, hostPrivate.Owner().Position());
    Click(run, hostPrivate.Owner());
    run.WaitUntil("the portal is set to host a private room", [&] { return hostPrivate.IsOn(); }, 3);
    WalkOutThrough(run, Nearest<TeleportPortalMultiplayer>("MultiplayerPortal"));
    run.WaitUntil(
        "the host is in its private room", [] { return IsInSession() && !Platform::Session::Current->IsPublic(); }, 90);
    run.Peer().Tell("invite", LocalInvitePanel::InviteArgument(Platform::InviteData::Create()));

    // The guest comes and goes, then comes again; the host quits while it is there.
    run.Hear(1, "again", kSecondsForTheHost);
    run.Wait(3);
    run.Quit();
}

void Guest(GameRun& run) {
    run.Hear(0, "public", kSecondsForTheHost);
    StartAsReturningPlayer(run);
    GoTo(run, SocialHubInterior);
    const Saves before = ReadSaves(run);
    WalkInto(run, Nearest<TeleportPortalMultiplayer>("MultiplayerPortal"));
    run.WaitUntil("the guest has joined the host's public room", IsInSession, 90);
    Require(Platform::Session::Current->IsClient() && Platform::Session::Current->IsPublic(),
            "the guest is a guest of the public room");
    run.Peer().Tell("joined", "");
    BackInTheGarden(run, SocialHubExteriorExit, "SHUTDOWN_REASON_HOST_DISCONNECTED", "host-went-private");
    RequireTheSameSaves(run, before, "a host who leaves for a private room");

    JoinByInvite(run, kSecondsForTheHost);
    const Saves joined = ReadSaves(run);
    WalkOutThrough(run, Nearest<TeleportPortalMultiplayer>("WayBack"));
    BackInTheGarden(run, SocialHubExterior, std::nullopt, "left-by-the-way-back");
    RequireTheSameSaves(run, joined, "leaving by the hall's way back");

    JoinByInvite(run, kSecondsForTheHost);
    const Saves again = ReadSaves(run);
    run.Peer().Tell("again", "");
    BackInTheGarden(run, SocialHubExteriorExit, "SHUTDOWN_REASON_HOST_DISCONNECTED", "host-quit");
    RequireTheSameSaves(run, again, "a host who quits");
}

}  // namespace

PLAY_TOGETHER("ends", 2, "End a guest's session each way and find its saves as they were") {
    run.MeasureEveryFrame(true);
    run.Peer().IsHost() ? Host(run) : Guest(run);
}
