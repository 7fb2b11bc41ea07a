/*
 * Takes a mission through active, complete and collected, with those states kept in the save under
 * its ID and not in the asset. Each step writes the save before it raises the mission's events, so
 * listeners that ask for the state find the new one. Completing gives no reward: CollectReward
 * does that, and the reward may activate further missions.
 */
#include "progression/missions/mission.h"

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/saves/objects/missions_data.h"
#include "core/unlockables/unlockable.h"
#include "progression/achievements/achievement_base.h"
#include "progression/currency/currency_config.h"
#include "progression/missions/mission_manager.h"
#include "progression/player_area.h"

namespace orvex {

DESCRIBE_TYPE(Mission::MissionReward) {
    FIELD(m_giveCurrency);
    FIELD(m_currency);
    FIELD(m_amount);
    FIELD(m_giveUnlock);
    FIELD(m_unlockable);
    FIELD(m_activateMission);
    FIELD(m_missions);
    FIELD(m_unlockAchievement);
    FIELD(m_achievement);
}

DESCRIBE_TYPE(Mission) {
    FIELD(m_id);
    FIELD(m_isActive);
    FIELD(m_name);
    FIELD(m_description);
    FIELD(m_completionType);
    FIELD(m_isHidden);
    FIELD(m_areaRestriction);
    FIELD(m_reward);
    OPERATION(Complete);
    OPERATION(SetActive);
}

void Mission::MissionReward::GiveReward(bool currency, bool unlockables, bool missions, bool achievements) const {
    // A part is given only when the caller asks for it, its switch is on and its target is set.
    if (currency && m_giveCurrency && m_currency) m_currency->ModifyBalance(m_amount);
    if (unlockables && m_giveUnlock && m_unlockable) m_unlockable->Unlock();
    if (missions && m_activateMission) {
        for (const Ref<Mission>& mission : m_missions) {
            if (mission) mission->SetActive(true);
        }
    }
    if (achievements && m_unlockAchievement && m_achievement) m_achievement->Unlock();
}

// Every state query goes through here, so none may be made before MissionManager's instance
// exists.
MissionsPlayerDataObject& Mission::Saved() { return MissionManager::Instance->MissionPlayerDataObject(); }

void Mission::Initialize() {
    // The field is only the starting value. It is written straight to the save, so no activation
    // event is raised for it.
    if (m_isActive && !IsActive()) Saved().SetActive(m_id);
    m_isInitialized = true;
}

bool Mission::IsActive() const { return Saved().IsActive(m_id); }

bool Mission::IsComplete() { return Saved().IsComplete(m_id); }

bool Mission::IsCollected() { return Saved().IsCollected(m_id); }

float Mission::GetCompletionCurrentValue() { return Saved().GetCompletionValue(m_id); }

void Mission::SetCompletionCurrentValue(float value) { Saved().SetCompletionValue(m_id, value); }

float Mission::GetCompletionPercent() {
    const float max = GetCompletionMaxValue();
    // A fraction, not a percentage: 3 of 12 gives 0.25. Missions that are not incremental report 0
    // even when complete, and a maximum of 0 avoids the division.
    return m_completionType == CompletionType::Incremental && max != 0 ? GetCompletionCurrentValue() / max : 0;
}

bool Mission::IsLockedByAreaRestriction() const { return !IsPlayerWithin(m_areaRestriction); }

void Mission::SetActive(bool toActive) {
    Saved().SetActive(m_id);
    OnMissionActivated->Raise(toActive, *this);
    OnActivated.Raise(toActive);
}

void Mission::Complete() {
    // Keeps the events and the analytics to one completion, however often a checklist or another
    // caller reports it.
    if (IsComplete()) return;
    Saved().SetComplete(m_id);
    EmitCompleteEvents();
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::MissionCompleted{.missionID = m_id});
}

void Mission::CollectReward() {
    // Given before the events, so listeners to the collection find the prize already unlocked.
    m_reward.GiveReward(true, true, true, true);
    Saved().SetCollected(m_id);
    EmitCollectEvents();
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::MissionCollected{.missionID = m_id});
}

void Mission::ReevaluateReward() {
    // Leaves out the currency, which would add up: a reward of 100 would pay another 100 at each
    // call.
    if (IsCollected()) m_reward.GiveReward(false, true, true, true);
}

void Mission::EmitCompleteEvents() {
    OnMissionCompleted->Raise(*this);
    OnComplete.Raise();
}

void Mission::EmitCollectEvents() {
    OnCollect.Raise();
    OnMissionCollected->Raise(*this);
}

void Mission::Check(Faults& faults) const {
    // The ID is the key to all saved state, so missions with an empty one would share their
    // progress.
    if (m_id.empty()) faults.emplace_back("A mission needs an m_id.");
}

}  // namespace orvex
