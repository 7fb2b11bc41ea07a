/*
 * Remembers the fraction it was last given and passes it on to the image as it is.
 */
#include "ui/screens/game/ui_progress_bar.h"

#include "engine/ui/graphics/image.h"

namespace orvex {

DESCRIBE_TYPE(UIProgressBar) {
    FIELD(m_progress);
    FIELD(m_bar).Required();
    OPERATION(SetProgress);
}

void UIProgressBar::SetProgress(float progress) {
    m_progress = progress;
    m_bar->SetFillAmount(progress);
}

}  // namespace orvex
