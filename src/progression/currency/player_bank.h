#pragma once

#include <map>
#include <string>

#include "core/saves/player_data_object.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace orvex {

class CurrencyConfig;

/// The player's wallet: a balance for each currency.
class PlayerBank : public PlayerDataObject {
public:
    /// With the new balance.
    static inline PerRun<Event<CurrencyConfig&, int>> OnBalanceModified;

    /// Refuses a change that would leave less than nothing.
    bool ModifyBalance(CurrencyConfig& currency, int amount);
    int GetBalance(const CurrencyConfig& currency);

private:
    SaveFields Fields() override;

    std::map<std::string, int> m_currencyBalances;
};

}  // namespace orvex
