/*
 * Operates the controls on its object from code: ShootUI raises the button's click, flips the
 * toggle and reports to analytics where that component exists.
 */
#include "ui/touch/shootable_ui.h"

#include "analytics/triggers/analytics_ui_interaction.h"
#include "core/logging/logging.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {

DESCRIBE_TYPE(ShootableUI) { OPERATION(ShootUI); }

void ShootableUI::OnCreate() {
    if (!GetComponent<Button>() && !GetComponent<Toggle>()) {
        Logging::LogError("ShootableUI:No button or toggle found", this);
    }
}

// An object with both controls gets a click and a flip from the same shot.
void ShootableUI::ShootUI() {
    if (const auto button = GetComponent<Button>()) button->OnClick().Raise();
    if (const auto toggle = GetComponent<Toggle>()) toggle->SetIsOn(!toggle->IsOn());
    if (const auto analytics = GetComponent<Analytics::AnalyticsUIInteraction>()) analytics->FireUIInteraction();
}

}  // namespace orvex
