#pragma once

#include "core/prelude.h"
#include "engine/math/shapes.h"

namespace orvex::Extensions {

/// The position of `indent` is the inset of the first corner, and its size the total inset of each axis.
inline Rect Indent(Rect rect, Rect indent) {
    return {rect.x + indent.x, rect.y + indent.y, rect.width - indent.width, rect.height - indent.height};
}

inline Rect Indent(Rect rect, float left, float right, float top, float bottom) {
    return Indent(rect, {left, top, left + right, top + bottom});
}

inline Rect Offset(Rect rect, float left, float top) { return Indent(rect, {left, top, 0, 0}); }
inline Rect Width(Rect rect, float width) { return {rect.x, rect.y, width, rect.height}; }
inline Rect WidthPercent(Rect rect, float percent) { return Width(rect, rect.width * percent); }

}  // namespace orvex::Extensions
