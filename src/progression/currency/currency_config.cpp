/*
 * Forwards a currency's balance calls to the PlayerBank in the player's save data, passing itself
 * to say which balance is meant, so the asset stores no amount.
 */
#include "progression/currency/currency_config.h"

#include "core/saves/player_data_manager.h"
#include "engine/render/assets/sprite.h"
#include "progression/currency/player_bank.h"

namespace orvex {

DESCRIBE_TYPE(CurrencyConfig) {
    FIELD(m_currencyID);
    FIELD(m_icon);
    FIELD(m_currencyName);
    FIELD(m_currencyNamePlural);
}

bool CurrencyConfig::ModifyBalance(int amount) {
    return PlayerDataManager::Instance().Get<PlayerBank>().ModifyBalance(*this, amount);
}

int CurrencyConfig::GetBalance() const { return PlayerDataManager::Instance().Get<PlayerBank>().GetBalance(*this); }

}  // namespace orvex
