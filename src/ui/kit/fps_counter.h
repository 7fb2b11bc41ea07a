#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/render/components/renderer.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace orvex {

/// Shows the frame rate in the window's upper left corner, and never in a headset. A development aid.
class FPSCounter : public Renderer {
    DECLARE_TYPE(FPSCounter, Renderer);

public:
    const std::string& Label() const { return m_label; }

    void Draw(DrawList& list) override;
    Bounds WorldBounds() const override;

private:
    void OnStart() override;
    void OnLateFrame() override;
    Routine Measure();

    std::string m_label;
    float m_count = 0;
    Ref<TextLabel> m_text;  ///< Its own renderer is off: this one decides which views show it.
};

}  // namespace orvex
