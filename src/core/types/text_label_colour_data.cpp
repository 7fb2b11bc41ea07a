/*
 * Describes the four colours of a styled text to the engine's reflection.
 */
#include "core/types/text_label_colour_data.h"

#include "engine/reflection/describe.h"

namespace orvex::Utils {

DESCRIBE_TYPE(TextLabelColourData) {
    FIELD(m_gradientTop);
    FIELD(m_gradientBottom);
    FIELD(m_stroke);
    FIELD(m_underlay);
}

}  // namespace orvex::Utils
