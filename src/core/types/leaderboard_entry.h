#pragma once

#include <optional>
#include <string>

#include "core/saves/save_field.h"
#include "core/types/item_types.h"

namespace orvex {

/// What the player held while setting a score.
struct LeaderboardEntryExtraData {
    ItemType m_leftHandItem{};
    ItemType m_rightHandItem{};

    SaveFields Fields();
};

struct LeaderboardEntry {
    std::string m_userName;
    std::string m_userId;  ///< The platform's, in decimal.
    int m_rank = 0;
    int m_score = 0;
    std::optional<LeaderboardEntryExtraData> m_extraData;

    SaveFields Fields();
};

}  // namespace orvex
