/*
 * Offers one key and value in two ways: Replace writes the value into a text, and the localisation
 * system can ask for it by name while the component is enabled.
 */
#include "ui/kit/text_value_replacer.h"

#include "engine/localisation/format.h"
#include "engine/text/text_label.h"
#include "engine/text/text_panel_label.h"

namespace orvex {

DESCRIBE_TYPE(TextValueReplacer) {
    FIELD(m_text);
    FIELD(m_textUI);
    FIELD(m_replaceKey).Required();
    FIELD(m_replaceValue);
    FIELD(m_replaceOnLocalize);
    FIELD(m_replaceOnAwake);
    FIELD(m_replaceOnEnable);
    OPERATION(Replace);
}

void TextValueReplacer::OnCreate() {
    if (m_replaceOnAwake) Replace();
}

void TextValueReplacer::OnEnable() {
    if (m_replaceOnLocalize) Localisation::AddParameterSource(*this);
    if (m_replaceOnEnable) Replace();
}

void TextValueReplacer::OnDisable() {
    if (m_replaceOnLocalize) Localisation::RemoveParameterSource(*this);
}

void TextValueReplacer::Replace() {
    const Ref<TextGraphic> text = m_text ? Ref<TextGraphic>(m_text) : Ref<TextGraphic>(m_textUI);
    // This edits the text as it stands. Once the key has been replaced, a later call finds nothing
    // to change unless the text holds the key again.
    if (text) text->SetText(ReplaceAll(text->Text(), m_replaceKey, m_replaceValue));
}

std::optional<std::string> TextValueReplacer::GetParameterValue(std::string_view paramName) const {
    // Any other name gets no value.
    return paramName == m_replaceKey ? std::optional(m_replaceValue) : std::nullopt;
}

}  // namespace orvex
