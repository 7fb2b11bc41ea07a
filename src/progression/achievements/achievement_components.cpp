/*
 * Lets scene objects start a list of achievements or unlock a single one.
 */
#include "progression/achievements/achievement_components.h"

#include "progression/achievements/achievement_base.h"

namespace orvex {

DESCRIBE_TYPE(AchievementHolder) {
    FIELD(m_achievements);
    OPERATION(InitializeAllAchievements);
}

DESCRIBE_TYPE(AchievementUnlocker) {
    FIELD(m_achievement).Required();
    FIELD(m_useCounter);
    FIELD(m_wantedCount);
    OPERATION(UnlockAchievement);
}

void AchievementHolder::InitializeAllAchievements() {
    for (const Ref<AchievementBase>& achievement : m_achievements) achievement->Initialize();
}

void AchievementUnlocker::UnlockAchievement() {
    if (m_achievement->IsUnlocked()) return;
    // With a wanted count of 3, the calls that make it 1 and 2 return here and the third unlocks.
    // A count of 0 or 1 unlocks on the first call.
    if (m_useCounter && ++m_currentCount < m_wantedCount) return;
    m_achievement->Unlock();
}

}  // namespace orvex
