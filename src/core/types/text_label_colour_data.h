#pragma once

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/reflection/described.h"

namespace orvex::Utils {

/// The colours of a styled text in the world.
struct TextLabelColourData {
    DECLARE_RECORD(TextLabelColourData);

    Color m_gradientTop;
    Color m_gradientBottom;
    Color m_stroke;
    Color m_underlay;
};

}  // namespace orvex::Utils
