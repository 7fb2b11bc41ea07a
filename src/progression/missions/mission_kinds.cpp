/*
 * Implements missions that watch for their own completion: by game events, a statistic, the levels
 * of setlists or an unlocked area. Each Initialize runs the base first, then hooks the mission to
 * its source, and the handler calls Complete when the goal is met. The statistic and setlist kinds
 * also evaluate at once, so progress made earlier counts. Their Complete overrides stop the
 * listening after the base has done its part.
 */
#include "progression/missions/mission_kinds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "game/levels/level_setlist.h"
#include "progression/missions/mission_manager.h"
#include "progression/rules_filter.h"
#include "progression/stats/stats_manager.h"

namespace orvex {
namespace {

bool MeetsRequirement(const Level& level, const MissionSetlists& mission) {
    using enum MissionSetlists::CompletionRequirement;
    switch (mission.m_requirement) {
        case AllAttempted: return level.IsAttempted();
        case AllPassed: return level.IsComplete();
        // Lower indices are better grades: with a minimum of 2, grades 0, 1 and 2 count and 3 does
        // not.
        case AllMinimumGrade: return level.GetGradeAchieved() <= mission.m_minimumGradeIndex;
    }
    throw std::invalid_argument("unknown completion requirement");
}

}  // namespace

DESCRIBE_TYPE(MissionEvent) {
    FIELD(m_incrementOnEvent);
    FIELD(m_neededCompletionAmount);
    FIELD(m_gameRules);
    FIELD(m_gameEventConditions);
    FIELD(m_isGoldenFruitMission);
}

DESCRIBE_TYPE(MissionStat) {
    FIELD(m_statConfig).Required();
    FIELD(m_statRanges);
}

DESCRIBE_TYPE(MissionSetlists) {
    FIELD(m_setlists);
    FIELD(m_requirement);
    FIELD(m_minimumGradeIndex);
}

DESCRIBE_TYPE(MissionAreaUnlock) { FIELD(m_areaType); }

void MissionEvent::Initialize() {
    Mission::Initialize();
    if (!IsComplete()) GameEvent::OnEventTriggered->Subscribe(this, &MissionEvent::GameEventTriggered);
}

void MissionEvent::GameEventTriggered(const GameEvent& event) {
    // An arrow that is in flight when the program ends reports its death after the manager has gone.
    if (!MissionManager::Instance || !PassesRulesFilter(event, m_gameRules)) return;
    if (!m_gameEventConditions.IsConditionMet(event) || IsLockedByAreaRestriction()) return;
    // With 3 needed, the first two matching events only raise the count, and the third goes on to
    // Complete. Without the flag, the first match completes the mission.
    if (m_incrementOnEvent) {
        SetCompletionCurrentValue(GetCompletionCurrentValue() + 1);
        EmitUpdateEvent();
        if (GetCompletionCurrentValue() < GetCompletionMaxValue()) return;
    }
    Complete();
}

void MissionEvent::Complete() {
    Mission::Complete();
    GameEvent::OnEventTriggered->Unsubscribe(this, &MissionEvent::GameEventTriggered);
}

void MissionStat::Initialize() {
    Mission::Initialize();
    const Ref<StatsManager> manager = StatsManager::Instance();
    m_stat = manager ? manager->GetStat(m_statConfig) : nullptr;
    if (!m_stat) {
        return Logging::LogError(fmt::format("Missing stat on {} {} !!! {}", Name(), m_statConfig->ID(),
                                             manager ? manager->DebugName() : ""),
                                 this);
    }
    // Catches up with the present value. This may complete the mission, and Complete clears
    // m_stat, so the subscription below is made only while the mission is incomplete.
    OnStatChanged();
    if (!IsComplete()) m_stat->OnValueChanged.Subscribe(this, &MissionStat::OnStatChanged);
}

void MissionStat::OnStatChanged() {
    const float value = m_stat->Value();
    // Progress never falls here, and the raw value decides completion: at 2.3 with a top of 3,
    // progress is stored as 3 but the mission goes on.
    if (value > GetCompletionCurrentValue()) SetCompletionCurrentValue(std::ceil(value));
    if (value >= m_statRanges.m_min && value >= m_statRanges.m_max) {
        Complete();
    } else {
        EmitUpdateEvent();
    }
}

void MissionStat::Complete() {
    Mission::Complete();
    // Null if the statistic was not found, and after an earlier completion.
    if (m_stat) m_stat->OnValueChanged.UnsubscribeAll(this);
    m_stat = nullptr;
}

float MissionStat::GetCompletionMaxValue() const { return std::trunc(m_statRanges.m_max); }

void MissionSetlists::Initialize() {
    Mission::Initialize();
    // Starting from the saved progress makes Evaluate write only when the count differs from it.
    m_currentReqValue = GetCompletionCurrentValue();
    // Set before Evaluate, which may complete the mission and clear it again.
    m_isListening = true;
    GameEvent::AddEventTypeCallback<GameEventSetlistUpdated>(this, &MissionSetlists::SetlistUpdated);
    Evaluate();
}

float MissionSetlists::GetCompletionMaxValue() const {
    std::size_t levels = 0;
    // A level that is in two setlists counts twice, here and in SetTrackedValue, so the two totals
    // agree.
    for (const Ref<LevelSetlist>& setlist : m_setlists) levels += setlist->m_levels.size();
    return static_cast<float>(levels);
}

void MissionSetlists::SetlistUpdated(const GameEventSetlistUpdated& event) {
    if (m_isListening && Utils::Contains(m_setlists, event.Setlist)) Evaluate();
}

void MissionSetlists::Evaluate() {
    if (SetTrackedValue()) SetCompletionValue(m_currentReqValue);
    CompleteIfConditionsMet();
}

bool MissionSetlists::SetTrackedValue() {
    float count = 0;
    for (const Ref<LevelSetlist>& setlist : m_setlists) {
        for (const Ref<Level>& level : setlist->m_levels) count += MeetsRequirement(*level, *this) ? 1 : 0;
    }
    return std::exchange(m_currentReqValue, count) != count;
}

void MissionSetlists::SetCompletionValue(float value) {
    if (GetCompletionCurrentValue() == value) return;
    SetCompletionCurrentValue(std::min(value, GetCompletionMaxValue()));
    EmitUpdateEvent();
}

void MissionSetlists::CompleteIfConditionsMet() {
    // Without any levels both sides are 0, so the first evaluation completes the mission.
    if (m_currentReqValue >= GetCompletionMaxValue()) Complete();
}

void MissionSetlists::Complete() {
    Mission::Complete();
    // The callback stays: removing it during its event would make the next listener miss that event.
    m_isListening = false;
}

void MissionAreaUnlock::Initialize() {
    Mission::Initialize();
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<AreaUnlocksPlayerDataObject>(
        this, &MissionAreaUnlock::AreaUnlocked);
}

void MissionAreaUnlock::AreaUnlocked(AreaUnlocksPlayerDataObject& areas) {
    // The object covers all areas, so the mission's own is looked up each time.
    if (areas.IsAreaUnlocked(m_areaType)) Complete();
}

}  // namespace orvex
