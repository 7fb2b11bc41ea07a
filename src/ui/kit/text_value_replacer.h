#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
class TextPanelLabel;
}  // namespace engine

namespace orvex {

/// Replaces a key by a value: in one text, or as a named parameter of all translations.
class TextValueReplacer : public Component, public IParameterSource {
    DECLARE_TYPE(TextValueReplacer, Component, IParameterSource);

public:
    void Replace();
    std::optional<std::string> GetParameterValue(std::string_view paramName) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<TextLabel> m_text;
    Ref<TextPanelLabel> m_textUI;  ///< Used when there is no `m_text`.
    std::string m_replaceKey;
    std::string m_replaceValue;
    bool m_replaceOnLocalize = false;
    bool m_replaceOnAwake = false;
    bool m_replaceOnEnable = false;
};

}  // namespace orvex
