#pragma once

#include <string_view>

#include "autoplay/gestures/body.h"
#include "engine/ui/controls/toggle.h"

namespace orvex::autoplay {

/// In a session that has started, on its networked rig, and no longer connecting.
bool IsInSession();
/// The toggle whose change calls the mode selector's operation of that name, as a player reads it off its label.
Toggle& ModeToggle(std::string_view operation);

/// From a returning player's start: walks to the Social Hall, chooses "Host a private room" on its board and goes
/// through the portal, then tells the other peers what the invite panel tells the host to pass on to a friend. With
/// `byTheButton`, the host opens that panel with the player board's "Invite a friend" and reads it there.
void HostThroughThePortal(GameRun& run, bool byTheButton = false);
/// Opens the invite panel with the player board's button, closes it again as its own button does, and gives what it
/// told the host to pass on: the argument of `orvex --invite`.
std::string InviteByTheButton(GameRun& run);
/// Starts as a friend's game started with `--invite` does, with what the host told, and waits to be in its room.
void JoinByInvite(GameRun& run, float secondsForTheRoom);
/// On the host, waits until every other peer's play has ended: a host that ended first would end their session.
void HostStaysUntilTheOthersHaveEnded(GameRun& run, float seconds);

}  // namespace orvex::autoplay
