/*
 * Describes a text type that adds no fields to its base.
 */
#include "engine/text/text_panel_label.h"

namespace engine {

DESCRIBE_TYPE(TextPanelLabel) {}

}  // namespace engine
