/*
 * Fills a modal dialog with a logo, a percentage and a title that is either fixed or changes at
 * random. The Show overloads all go through the first one, which stops any cycling before the
 * dialog opens; the title or a new cycle is set after that. Hiding the dialog ends the cycle too.
 */
#include "ui/dialogs/modal_dialog_loading.h"

#include "engine/math/random.h"
#include "engine/text/text_graphic.h"

namespace orvex {

DESCRIBE_TYPE(ModalDialogLoading) {
    FIELD(m_logo).Required();
    FIELD(m_title).Required();
    FIELD(m_percentage).Required();
    FIELD(m_termsLoading);
    FIELD(m_termsMatchmaking);
    FIELD(m_termsSetupScene);
    FIELD(m_termsInitVoice);
}

void ModalDialogLoading::OnCreate() {
    Super::OnCreate();
    Instance = this;
}

void ModalDialogLoading::Show(bool showPercent, bool showLogo) {
    m_logo->SetActive(showLogo);
    m_percentage->Owner().SetActive(showPercent);
    // Needed before a new cycle: SetRandomTitles ignores a start while a routine is running, so
    // the old terms would go on.
    SetRandomTitles(false);
    SetActive(true);
}

void ModalDialogLoading::Show(const std::string& term, bool showPercent, bool showLogo) {
    Show(showPercent, showLogo);
    SetTitle(term);
}

void ModalDialogLoading::Show(const Terms& terms, bool showPercent, bool showLogo) {
    Show(showPercent, showLogo);
    SetTitle(terms);
}

void ModalDialogLoading::Show(const Terms& terms, float timeToNextTitle, bool showPercent, bool showLogo) {
    Show(showPercent, showLogo);
    SetRandomTitles(true, terms, timeToNextTitle);
}

void ModalDialogLoading::SetActive(bool active) {
    Super::SetActive(active);
    // Tests IsActive and not the argument, because a listener to the closing may have opened this
    // dialog again.
    if (!IsActive) SetRandomTitles(false);
}

void ModalDialogLoading::SetTitle(const LocalisedString& title) { m_title->SetText(title.Text()); }

void ModalDialogLoading::SetTitle(const Terms& terms) {
    // An empty list leaves the present title as it is.
    if (!terms.empty()) SetTitle(terms[RandomIndex(terms.size())]);
}

void ModalDialogLoading::SetRandomTitles(bool active, const Terms& terms, float timeToNextTitle) {
    if (!active) {
        m_randomTitlesRoutine.Stop();
    } else if (!m_randomTitlesRoutine) {
        m_randomTitlesRoutine = StartRoutine(SetRandomTitlesRoutine(terms, timeToNextTitle));
    }
}

// Takes the terms by value: the coroutine outlives the call that starts it, and a reference to the
// caller's list could dangle after the first wait.
Routine ModalDialogLoading::SetRandomTitlesRoutine(Terms terms, float timeToNextTitle) {
    while (true) {
        SetTitle(terms);
        co_await Seconds(timeToNextTitle);
    }
}

void ModalDialogLoading::SetProgress(float progress) {
    const int percentage = RoundToInt(progress * 100);
    // Writes the text only when the rounded number changes: 0.426 gives 43%, and 0.43 after it
    // writes nothing. The initial -1 lets a first 0 through.
    if (std::exchange(m_lastPercentage, percentage) != percentage) m_percentage->SetText(Format("{0}%", percentage));
}

}  // namespace orvex
