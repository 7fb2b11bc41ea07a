/*
 * Registers the row's three references, of which only the image is not required.
 */
#include "ui/kit/ui_grade_reward.h"

#include "engine/text/text_panel_label.h"
#include "engine/ui/graphics/image.h"

namespace orvex {

DESCRIBE_TYPE(UIGradeReward) {
    FIELD(m_grade).Required();
    FIELD(m_amount).Required();
    FIELD(m_image);
}

}  // namespace orvex
