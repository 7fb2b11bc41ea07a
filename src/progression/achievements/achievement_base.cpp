/*
 * Asks the platform whether an achievement is unlocked, and announces a new unlock to listeners
 * before reporting it there.
 */
#include "progression/achievements/achievement_base.h"

#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(AchievementBase) {
    FIELD(m_id);
    OPERATION(Unlock);
}

bool AchievementBase::IsUnlocked() const {
    return !ProviderBase::Instance->AgeRestrictionsEnabled && ProviderBase::Instance->IsAchievementUnlocked(m_id);
}

void AchievementBase::Unlock() {
    // The restriction needs its own test: IsUnlocked answers false under it, which alone would let
    // the unlock through.
    if (ProviderBase::Instance->AgeRestrictionsEnabled || IsUnlocked()) return;
    OnAchievementUnlocked->Raise();
    OnThisAchievementUnlocked.Raise();
    ProviderBase::Instance->UnlockAchievement(m_id);
}

}  // namespace orvex
