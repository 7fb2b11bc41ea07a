/*
 * Lists what is saved of a leaderboard entry. `SAVED` takes the member's name as the key, so
 * renaming a member changes the document.
 */
#include "core/types/leaderboard_entry.h"

#include "core/saves/save_codec.h"

namespace orvex {

SaveFields LeaderboardEntryExtraData::Fields() { return {SAVED(m_leftHandItem), SAVED(m_rightHandItem)}; }

SaveFields LeaderboardEntry::Fields() {
    return {SAVED(m_userName), SAVED(m_userId), SAVED(m_rank), SAVED(m_score), SAVED(m_extraData)};
}

}  // namespace orvex
