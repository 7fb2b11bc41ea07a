/*
 * Keeps a label in step with one currency while enabled: enabling writes the balance at once, and
 * later balance events count towards the new total.
 */
#include "progression/currency/currency_ui_display.h"

#include "engine/animation/tween/tweens.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/player_bank.h"

namespace orvex {

DESCRIBE_TYPE(CurrencyUIDisplay) {
    FIELD(m_currency).Required();
    FIELD(m_currencyText).Required();
    FIELD(m_currencyIcon).Required();
    FIELD(m_tickDuration);
}

void CurrencyUIDisplay::OnEnable() {
    Show(m_currency->GetBalance());
    m_currencyIcon->SetSprite(m_currency->m_icon);
    PlayerBank::OnBalanceModified->Subscribe(this, &CurrencyUIDisplay::UpdateUI);
}

void CurrencyUIDisplay::OnDisable() {
    PlayerBank::OnBalanceModified->Unsubscribe(this, &CurrencyUIDisplay::UpdateUI);
    // A count left running would overwrite the balance that the next enabling shows.
    Tweens::Kill(*this);
}

void CurrencyUIDisplay::UpdateUI(CurrencyConfig& currency, int newTotal) {
    // The event is raised for every currency, so the others are filtered out here.
    if (m_currency != &currency) return;
    // Starts from the number on show: if a count from 0 to 100 has reached 40 when 120 comes in,
    // the new one runs from 40.
    Tweens::Int(*this, m_currentAmount, newTotal, m_tickDuration, [this](int amount) { Show(amount); });
}

void CurrencyUIDisplay::Show(int amount) {
    m_currentAmount = amount;
    m_currencyText->SetText(std::to_string(amount));
}

}  // namespace orvex
