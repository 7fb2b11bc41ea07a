/*
 * Sets the length of its rectangle to the preferred one, separately for each axis that is switched
 * on.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {

DESCRIBE_TYPE(ContentSizeFitter) {
    FIELD(m_fitWidth);
    FIELD(m_fitHeight);
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Mark(Owner()); }

void ContentSizeFitter::Fit(Axis axis) {
    if (!(axis == kHorizontal ? m_fitWidth : m_fitHeight)) return;
    // Serves as the fallback, so an object without content keeps its size.
    const SizeRequest unchanged{.preferred = Rectangle().Size()[axis]};
    Rectangle().SetLength(axis, LayoutRebuilder::RequestOf(Owner(), axis, unchanged).preferred);
}

}  // namespace engine
