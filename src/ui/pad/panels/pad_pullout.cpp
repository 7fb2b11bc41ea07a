#include "ui/pad/panels/pad_pullout.h"

#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"

namespace orvex {

DESCRIBE_TYPE(PadPullout) {
    FIELD(m_animator).Required();
    FIELD(m_uiOffset);
    OPERATION(FinishClosing);
}

void PadPullout::SetOpen(bool open) {
    if (open == m_isOpen) return;
    m_isOpen = open;
    m_animator->SetEnabled(true);
    // Of two switches in one frame, the later must win.
    m_animator->ResetTrigger(open ? AnimatorStringIds::Close : AnimatorStringIds::Open);
    m_animator->SetTrigger(open ? AnimatorStringIds::Open : AnimatorStringIds::Close);
}

}  // namespace orvex
