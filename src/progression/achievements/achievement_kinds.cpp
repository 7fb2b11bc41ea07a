/*
 * Connects achievements to what they watch: game events, a statistic or a list of unlockables.
 * Initialize subscribes, the callback tests the condition, and the Unlock overrides call the base
 * before they drop the subscriptions. The statistic kind never unlocks anything itself; it passes
 * values on to the platform.
 */
#include "progression/achievements/achievement_kinds.h"

#include <algorithm>

#include "core/unlockables/unlockable.h"
#include "game/levels/game_rules.h"
#include "platform/provider_base.h"
#include "progression/rules_filter.h"
#include "progression/stats/stats_manager.h"

namespace orvex {

DESCRIBE_TYPE(AchievementEvent) {
    FIELD(m_gameRules);
    FIELD(m_gameEventConditions);
}

DESCRIBE_TYPE(AchievementStat) { FIELD(m_statConfig).Required(); }

DESCRIBE_TYPE(AchievementUnlockables) { FIELD(m_unlockables); }

void AchievementEvent::Initialize() {
    if (!IsUnlocked()) GameEvent::OnEventTriggered->Subscribe(this, &AchievementEvent::GameEventTriggered);
}

void AchievementEvent::GameEventTriggered(const GameEvent& event) {
    if (!PassesRulesFilter(event, m_gameRules)) return;
    // One that is already unlocked goes to Unlock as well: the base then does nothing, but the
    // override ends the subscription.
    if (IsUnlocked() || m_gameEventConditions.IsConditionMet(event)) Unlock();
}

void AchievementEvent::Unlock() {
    AchievementBase::Unlock();
    GameEvent::OnEventTriggered->Unsubscribe(this, &AchievementEvent::GameEventTriggered);
}

void AchievementStat::Initialize() {
    const Ref<Stat> stat = StatsManager::Instance()->GetStat(m_statConfig);
    // A statistic that the manager does not know leaves this achievement without updates.
    if (stat) stat->OnValueChanged.Subscribe(this, &AchievementStat::OnStatChanged);
}

void AchievementStat::OnStatChanged(Stat& stat) {
    Platform::ProviderBase& platform = *Platform::ProviderBase::Instance;
    if (!platform.AgeRestrictionsEnabled) platform.SetStat(m_id, CeilToInt(stat.Value()));
}

void AchievementUnlockables::Initialize() {
    if (IsUnlocked()) return;
    for (const Ref<Unlockable>& member : m_unlockables) member->OnUnlock.Subscribe(this, &Self::OnUnlocked);
    // Members unlocked earlier raise no further event for this, so the list is tested once right
    // away. An empty list passes the test.
    OnUnlocked();
}

void AchievementUnlockables::OnUnlocked() {
    if (std::ranges::all_of(m_unlockables, &Unlockable::IsUnlocked)) Unlock();
}

void AchievementUnlockables::Unlock() {
    AchievementBase::Unlock();
    for (const Ref<Unlockable>& member : m_unlockables) member->OnUnlock.UnsubscribeAll(this);
}

}  // namespace orvex
