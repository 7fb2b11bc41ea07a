/*
 * Switches a list of renderers on and off together. Only m_meshRenderers is acted on; m_textMeshes
 * serves to collect the texts' renderers.
 */
#include "ui/kit/text_mesh_group.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/text/text_label.h"

namespace orvex {

DESCRIBE_TYPE(TextMeshGroup) {
    FIELD(m_textMeshes);
    FIELD(m_meshRenderers);
    FIELD(m_disableAfterFirstInitialize);
    OPERATION(SetTextVisualsActive);
    OPERATION(GetAllChildText);
}

void TextMeshGroup::OnStart() {
    if (m_disableAfterFirstInitialize) SetTextVisualsActive(false);
}

void TextMeshGroup::SetTextVisualsActive(bool active) {
    for (const Ref<Renderer>& renderer : m_meshRenderers) {
        // Empty entries in the list are skipped.
        if (renderer) renderer->SetEnabled(active);
    }
}

void TextMeshGroup::GetAllChildText() {
    m_textMeshes = GetComponentsInChildren<TextLabel>(Inactive::Include);
    const auto meshes = GetComponentsInChildren<MeshRenderer>(Inactive::Include);
    // This replaces the old contents, so it must come before the texts' renderers are appended
    // below.
    m_meshRenderers.assign(meshes.begin(), meshes.end());
    for (const Ref<TextLabel>& text : m_textMeshes) m_meshRenderers.emplace_back(text->GetRenderer());
}

}  // namespace orvex
