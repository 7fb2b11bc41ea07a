/*
 * Answers finger curl queries with the curls last stored by UpdateFingerCurls, and always reports
 * success.
 */
#include "multiplayer/players/synced_hand_skeleton.h"

#include "engine/reflection/describe.h"

namespace orvex {

DESCRIBE_TYPE(SyncedHandSkeleton) {}

bool SyncedHandSkeleton::GetFingerCurls(FingerCurls& curls) const {
    curls = m_fingerCurls;
    return true;
}

}  // namespace orvex
