/*
 * Writes a random tip into the text and, where there is a layout group, lets it run briefly to fit
 * the new text.
 */
#include "ui/screens/level_select/ui_tips.h"

#include "core/collections/non_repeating_random.h"
#include "core/events/world_events.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/layout/layout_group.h"

namespace orvex {

DESCRIBE_TYPE(UITips) {
    FIELD(m_strings).Required();
    FIELD(m_tipText).Required();
    OPERATION(ShowNextTip);
    OPERATION(OnLocalize);
}

void UITips::OnCreate() { Localisation::OnLocalize->Subscribe(this, &UITips::OnLocalize); }

void UITips::ShowNextTip() {
    StartRoutine(ShowTip());
    // Only a requested tip raises this event; enabling and language changes start the routine
    // directly.
    GameEventNextTipRequested().Trigger();
}

Routine UITips::ShowTip() {
    m_tipText->SetText(m_strings->GetRandomValue().Text());
    const Ref<LayoutGroup> layout = GetComponent<LayoutGroup>();
    if (!layout) co_return;
    layout->SetEnabled(true);
    // The layout needs some time switched on to take in the new text, and then rests until the
    // next tip.
    co_await Seconds(0.2f);
    layout->SetEnabled(false);
}

}  // namespace orvex
