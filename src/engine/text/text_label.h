#pragma once

#include "engine/render/components/renderer.h"
#include "engine/text/text_graphic.h"

namespace engine {

/// A text that stands in the world by itself, readable for a viewer who looks along its +Z.
class TextLabel : public TextGraphic {
    DECLARE_TYPE(TextLabel, TextGraphic);

public:
    /// Disabling it hides the text.
    Renderer& GetRenderer() const;

protected:
    void StartUp() override;

private:
    bool BelongsOnCanvas() const override { return false; }
};

/// Draws the `TextLabel` on its object, with the label's font material. The label adds one itself; content names it
/// only to refer to it or to change its settings.
class TextRenderer : public Renderer {
    DECLARE_TYPE(TextRenderer, Renderer);

public:
    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;
};

}  // namespace engine
