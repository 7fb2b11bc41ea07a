#pragma once

#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {

/// Keeps the text on its object at the translation of a term. Without a term it leaves the text alone.
class Localize : public Component {
    DECLARE_TYPE(Localize, Component);

public:
    const std::string& Term() const { return m_term.term; }
    void SetTerm(const std::string& term);
    /// Looks the term up again, enabled or not.
    void OnLocalize();

private:
    void OnEnable() override;
    void OnDisable() override;

    LocalisedString m_term;
};

}  // namespace engine
