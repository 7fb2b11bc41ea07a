/*
 * Turns accepted left clicks and submits into one event, dropping them while input is refused.
 */
#include "engine/ui/controls/button.h"

namespace engine {

DESCRIBE_TYPE(Button) {
    FIELD(m_onClick);
    OPERATION(Press);
}

void Button::Press() {
    if (AcceptsInput()) m_onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) Press();
}

}  // namespace engine
