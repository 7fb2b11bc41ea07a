/*
 * Pairs a text with the renderer that draws it in the world. The label sees to it at start-up that
 * its object has a `TextRenderer`, which looks the label up again for each drawing and each query
 * of its bounds.
 */
#include "engine/text/text_label.h"

#include "engine/ui/graphics/ui_batcher.h"

namespace engine {

DESCRIBE_TYPE(TextLabel) {}

void TextLabel::StartUp() {
    TextGraphic::StartUp();
    GetRenderer();
}

// An existing renderer is used as it is, so settings made in content survive.
Renderer& TextLabel::GetRenderer() const {
    const auto renderer = GetComponent<TextRenderer>();
    return renderer ? *renderer : Owner().AddComponent<TextRenderer>();
}

DESCRIBE_TYPE(TextRenderer) {}

void TextRenderer::Draw(DrawList& list) {
    const auto label = GetComponent<TextLabel>();
    if (label) UiBatcher::Draw(list, label->FontMaterial(), std::array{Ref<Graphic>(label)});
}

Bounds TextRenderer::WorldBounds() const {
    // Without a label the bounds start out as a default `Bounds`.
    const auto label = GetComponent<TextLabel>();
    return (label ? label->Geometry().GetBounds() : Bounds{}).Transformed(Owner().LocalToWorld());
}

}  // namespace engine
