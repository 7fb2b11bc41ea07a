/*
 * Opens, closes and places a floating panel by switching its own object on and off, and shows
 * messages on it that vanish after a delay. Opening and changing the distance share
 * `TurnOnDebugMenu`, which reads the head's pose at that moment; the panel does not follow the
 * head afterwards.
 */
#include "devtools/menus/debug_menu_display.h"

#include "devtools/menus/debug_menu.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(DebugMenuDisplay) {
    FIELD(m_distanceFromPlayer);
    FIELD(m_heightOffSet);
    FIELD(m_debugMessage).Required();
    FIELD(m_timeBeforeMessageDisappear);
    OPERATION(ToggleDebugMenu);
    OPERATION(TurnOnDebugMenu);
    OPERATION(ShowDebugMessage);
    OPERATION(SetDistanceFromPlayer);
}

void DebugMenuDisplay::ToggleDebugMenu() {
    if (Owner().IsActive()) {
        Owner().SetActive(false);
    } else {
        TurnOnDebugMenu();
    }
}

void DebugMenuDisplay::TurnOnDebugMenu() {
    Owner().SetActive(true);
    const Ref<Player>& player = Player::Instance;
    // Without a player or camera the panel still opens, in the pose it last had.
    if (!player || !player->Camera()) return;
    const Object& head = player->Camera()->Owner();
    Vec3 forward = head.Forward();
    // Dropping the vertical part keeps the panel upright and at full distance when the player
    // looks up or down: a forward of (0.6, -0.8, 0) becomes (1, 0, 0).
    forward.y = 0;
    forward = Normalized(forward);
    Owner().SetPose(head.Position() + forward * m_distanceFromPlayer + kUp * m_heightOffSet, LookRotation(forward));
}

void DebugMenuDisplay::SetDistanceFromPlayer(float metres) {
    m_distanceFromPlayer = metres;
    // A closed panel only remembers the distance and uses it when next opened.
    if (Owner().IsActive()) TurnOnDebugMenu();
}

void DebugMenuDisplay::ShowDebugMessage(const std::string& message) {
    DEBUG_MENU_LOG(Console, message);
    m_debugMessage->SetText(message);
    // The earlier timer must be stopped, or it would blank the new text. With a delay of 2
    // seconds, messages at 0 and 1.5 seconds clear at 3.5, not at 2.
    m_hideMessage.Stop();
    m_hideMessage = StartRoutine(HideMessage());
}

Routine DebugMenuDisplay::HideMessage() {
    co_await Seconds(m_timeBeforeMessageDisappear);
    m_debugMessage->SetText("");
}

}  // namespace orvex
