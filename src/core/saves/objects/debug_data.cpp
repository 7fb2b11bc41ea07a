/*
 * Lists the developer settings that are saved, and finds the signed-in user's row in the stored
 * list of made-up leaderboard entries.
 */
#include "core/saves/objects/debug_data.h"

#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"
#include "platform/provider_base.h"

namespace orvex {

SAVE_CLASS(DebugPlayerDataObject);

// A member that is declared in the class but not listed here is not part of the saved record.
SaveFields DebugPlayerDataObject::Fields() {
    return {SAVED(m_arrowTrajectoryEnabled),
            SAVED(m_teleportHand),
            SAVED(m_snapTurnHand),
            SAVED(m_locomotionMode),
            SAVED(m_postProcessingEnabled),
            SAVED(m_renderScale),
            SAVED(m_controllersVibrationsEnabled),
            SAVED(m_poolingConsoleEnabled),
            SAVED(m_multiplayerStatsEnabled),
            SAVED(m_multiplayerEnableBowResimulations),
            SAVED(m_multiplayerEnableGrabbableResimulations),
            SAVED(m_multiplayerEnablePulling),
            SAVED(m_enableFruitBasketSpawning),
            SAVED(m_enableFruitSpawning),
            SAVED(m_enableRackSpawning),
            SAVED(m_networkConditionEnabled),
            SAVED(m_networkConditionMinDelay),
            SAVED(m_networkConditionMaxDelay),
            SAVED(m_networkConditionDelayPeriod),
            SAVED(m_useDebugAgeRestriction),
            SAVED(m_debugAgeRestrictionValue),
            SAVED(m_fakeGlobalLeaderboardEntries),
            SAVED(m_fakeAroundUserLeaderboardEntries)};
}

const LeaderboardEntry* DebugPlayerDataObject::LocalPlayerLeaderboardEntry() const {
    // An absent list and an absent provider both give null, and the provider has to be tested
    // before the loop reads its UserId.
    if (!m_fakeAroundUserLeaderboardEntries || !Platform::ProviderBase::Instance) return nullptr;
    for (const LeaderboardEntry& entry : *m_fakeAroundUserLeaderboardEntries) {
        // The first match wins. The pointer leads into the stored list, so it must not be kept
        // after that list is replaced or this object is destroyed.
        if (entry.m_userId == Platform::ProviderBase::Instance->UserId) return &entry;
    }
    return nullptr;
}

}  // namespace orvex
