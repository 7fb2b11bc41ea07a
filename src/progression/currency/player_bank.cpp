/*
 * Keeps the saved balances by currency ID, and announces each accepted change to listeners and
 * analytics.
 */
#include "progression/currency/player_bank.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"
#include "progression/currency/currency_config.h"

namespace orvex {

SAVE_CLASS(PlayerBank, SaveClass::Place::Last);

SaveFields PlayerBank::Fields() { return {SAVED(m_currencyBalances)}; }

bool PlayerBank::ModifyBalance(CurrencyConfig& currency, int amount) {
    // Added in 64 bits so that the sum cannot overflow; it is then capped, so 2147483000 plus 1000
    // becomes 2147483647.
    const std::int64_t sum = std::int64_t{GetBalance(currency)} + amount;
    if (sum < 0) return false;

    const int balance = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    Change(m_currencyBalances[currency.m_currencyID], balance);
    OnBalanceModified->Raise(currency, balance);
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::CurrencyUpdated{
        .currencyID = currency.m_currencyID, .updateAmount = amount, .currentAmount = balance});
    return true;
}

// Indexing the map adds a balance of 0 for a currency not met before, which is why this method is
// not const.
int PlayerBank::GetBalance(const CurrencyConfig& currency) { return m_currencyBalances[currency.m_currencyID]; }

}  // namespace orvex
