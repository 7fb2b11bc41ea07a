/*
 * Lets an unlockable asset act on its saved state, which it doesn't hold itself: each call goes to
 * the unlocks save object under `m_id`. When that object accepts a change, the matching event is
 * raised and then analytics is told. A refused change does neither.
 */
#include "core/unlockables/unlockable.h"

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/saves/player_data_manager.h"

namespace orvex {
namespace {

UnlocksPlayerDataObject& Unlocks() { return PlayerDataManager::Instance().Get<UnlocksPlayerDataObject>(); }

}  // namespace

DESCRIBE_TYPE(Unlockable) {
    FIELD(m_id);
    FIELD(m_analyticsEnabled);
    FIELD(m_unlockedByDefault);
    FIELD(m_name);
    OPERATION(PerformUnlock);
}

bool Unlockable::Unlock() {
    // The save object is updated before the event, so listeners that query the state find the
    // unlock already recorded.
    if (!Unlocks().UnlockItem(m_id)) return false;
    OnUnlock.Raise();
    Report(false);
    return true;
}

bool Unlockable::IsUnlocked() const { return Unlocks().IsUnlocked(m_id); }

bool Unlockable::SetUnlockSeen(SeenType flags) {
    if (!Unlocks().SetUnlockSeen(m_id, flags)) return false;
    OnUnlockSeen.Raise();
    Report(true);
    return true;
}

bool Unlockable::HasUnlockBeenSeen(SeenType flags) const { return Unlocks().HasUnlockBeenSeen(m_id, flags); }

const UnlocksPlayerDataObject::UnlockData* Unlockable::GetUnlockData() const { return Unlocks().GetUnlockData(m_id); }

void Unlockable::Report(bool seen) const {
    // One event type serves both reports: `seen` is false for an unlock and true for a newly seen
    // flag.
    if (m_analyticsEnabled)
        Analytics::AnalyticsService::EmitEvent(Analytics::Events::Unlockable{.id = m_id, .seen = seen});
}

}  // namespace orvex
