#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"

namespace engine {
class Sprite;
}

namespace orvex {

/// A kind of money. Its balance is in the player's wallet.
class CurrencyConfig : public Asset {
    DECLARE_TYPE(CurrencyConfig, Asset);

public:
    /// False, with nothing changed, when the player has too little.
    bool ModifyBalance(int amount);
    int GetBalance() const;

    std::string m_currencyID;  ///< Saved wallets rely on it.
    Ref<Sprite> m_icon;
    LocalisedString m_currencyName;
    LocalisedString m_currencyNamePlural;
};

}  // namespace orvex
