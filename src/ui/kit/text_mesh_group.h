#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
class TextLabel;
}  // namespace engine

namespace orvex {

/// Shows and hides several texts in the world at once, leaving the text components as they are.
class TextMeshGroup : public Component {
    DECLARE_TYPE(TextMeshGroup, Component);

public:
    void SetTextVisualsActive(bool active);
    /// Refills both lists with everything below it, inactive or not.
    void GetAllChildText();

private:
    void OnStart() override;

    std::vector<Ref<TextLabel>> m_textMeshes;
    std::vector<Ref<Renderer>> m_meshRenderers;
    bool m_disableAfterFirstInitialize = false;
};

}  // namespace orvex
