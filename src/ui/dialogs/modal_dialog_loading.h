#pragma once

#include <string>
#include <vector>

#include "engine/localisation/localised_string.h"
#include "ui/dialogs/modal_dialog.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

/// Shown while scenes load or a session is joined: a title, and optionally the logo and a percentage.
class ModalDialogLoading : public ModalDialog {
    DECLARE_TYPE(ModalDialogLoading, ModalDialog);

public:
    using Terms = std::vector<LocalisedString>;

    static inline PerRun<Ref<ModalDialogLoading>> Instance;

    /// Keeps the title that it had.
    void Show(bool showPercent, bool showLogo);
    void Show(const std::string& term, bool showPercent, bool showLogo);
    void Show(const Terms& terms, bool showPercent, bool showLogo);
    void Show(const Terms& terms, float timeToNextTitle, bool showPercent, bool showLogo);
    void SetActive(bool active) override;

    void SetTitle(const std::string& term) { SetTitle(LocalisedString{term}); }
    void SetTitle(const LocalisedString& title);
    /// One of them, at random.
    void SetTitle(const Terms& terms);
    /// Titles that are already cycling go on as they are.
    void SetRandomTitles(bool active, const Terms& terms = {}, float timeToNextTitle = 0);
    /// From 0 to 1.
    void SetProgress(float progress);

    Terms m_termsLoading{{"LOADING"}};
    Terms m_termsMatchmaking{{"LOADING"}};
    Terms m_termsSetupScene{{"LOADING"}};
    Terms m_termsInitVoice{{"LOADING"}};

private:
    void OnCreate() override;
    Routine SetRandomTitlesRoutine(Terms terms, float timeToNextTitle);

    Ref<Object> m_logo;
    Ref<TextGraphic> m_title;
    Ref<TextGraphic> m_percentage;

    RoutineHandle m_randomTitlesRoutine;
    int m_lastPercentage = -1;
};

}  // namespace orvex
