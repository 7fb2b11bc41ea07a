/*
 * Keeps one quit dialog reachable through Instance, reports its opening and closing to analytics,
 * and quits from the callback of a screen fade.
 */
#include "ui/dialogs/modal_dialog_quit.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "engine/scene/runtime.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"

namespace orvex {

DESCRIBE_TYPE(ModalDialogQuit) {
    OPERATION(ToggleMenu);
    OPERATION(QuitGame);
}

void ModalDialogQuit::OnCreate() {
    Super::OnCreate();
    // A second dialog destroys its own object and leaves the first one in place.
    if (Instance) return Destroy(Owner());
    Instance = this;
}

void ModalDialogQuit::ToggleMenu() {
    // The check guards only this path; a direct SetActive call goes past it.
    if (CanMenuBeOpenedOrClosed()) SetActive(!IsActive);
}

void ModalDialogQuit::SetActive(bool active) {
    using namespace Analytics;
    Super::SetActive(active);
    active ? AnalyticsService::EmitEvent(Events::QuitMenuOpened{})
           : AnalyticsService::EmitEvent(Events::QuitMenuClosed{});
}

void ModalDialogQuit::QuitGame() { Player::Instance->ScreenFade()->Fade(1, true, {this, &Runtime::RequestQuit}); }

}  // namespace orvex
