#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class CurrencyConfig;

/// Shows the balance of one currency, and counts to each new one.
class CurrencyUIDisplay : public Component {
    DECLARE_TYPE(CurrencyUIDisplay, Component);

public:
    void UpdateUI(CurrencyConfig& currency, int newTotal);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Show(int amount);

    Ref<CurrencyConfig> m_currency;
    Ref<TextGraphic> m_currencyText;
    Ref<Image> m_currencyIcon;
    float m_tickDuration = 0.5f;  ///< Seconds.
    int m_currentAmount = 0;
};

}  // namespace orvex
