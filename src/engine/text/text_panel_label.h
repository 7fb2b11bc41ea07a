#pragma once

#include "engine/text/text_graphic.h"

namespace engine {

/// A text on a canvas.
class TextPanelLabel : public TextGraphic {
    DECLARE_TYPE(TextPanelLabel, TextGraphic);
};

}  // namespace engine
