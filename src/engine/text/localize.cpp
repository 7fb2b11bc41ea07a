/*
 * Writes the translation of its term into the `TextGraphic` on the same object when it is enabled,
 * when the term is set, and at each `Localisation::OnLocalize` while it is enabled.
 */
#include "engine/text/localize.h"

#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"

namespace engine {

DESCRIBE_TYPE(Localize) {
    // After the parameter sources that are enabled with it.
    type.SetOrder(100);
    FIELD(m_term);
    OPERATION(SetTerm);
    OPERATION(OnLocalize);
}

void Localize::OnEnable() {
    Localisation::OnLocalize->Subscribe(this, &Localize::OnLocalize);
    // The event may have been raised while this was not subscribed.
    OnLocalize();
}

void Localize::OnDisable() { Localisation::OnLocalize->Unsubscribe(this, &Localize::OnLocalize); }

void Localize::SetTerm(const std::string& term) {
    m_term.term = term;
    OnLocalize();
}

void Localize::OnLocalize() {
    if (const auto text = GetComponent<TextGraphic>(); text && !m_term.IsEmpty()) text->SetText(m_term.Text());
}

}  // namespace engine
