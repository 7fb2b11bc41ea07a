/*
 * Runs a list of missions one after another behind the interface of a single mission. The index of
 * the current step is stored as the chain's own progress through the Mission base methods, while
 * the overrides forward to the step. Only the current step is followed, and claiming it is what
 * moves the index on.
 */
#include "progression/missions/mission_incremental.h"

#include <algorithm>

namespace orvex {

DESCRIBE_TYPE(MissionIncremental::Increment) {
    FIELD(m_mission).Required();
    FIELD(m_incrementCompletionValue);
}

DESCRIBE_TYPE(MissionIncremental) { FIELD(m_increments); }

void MissionIncremental::Initialize() {
    Mission::Initialize();
    const auto stepCount = static_cast<float>(m_increments.size());
    // Clamped because the list may be shorter than the saved index: with 3 steps, a saved 5
    // becomes 3, which means finished.
    m_currentIndex = static_cast<int>(std::clamp(Mission::GetCompletionCurrentValue(), 0.0f, stepCount));
    StopFollowing();
    if (IsCurrentIncrementValid()) InitializeCurrentIncrement();
}

Mission& MissionIncremental::InitializeCurrentIncrement() {
    Mission& step = Step();
    if (m_followedStep) return step;

    // Set and subscribed before the step is initialised, since a step may complete during its own
    // Initialize and the handler uses this reference.
    m_followedStep = step;
    step.OnComplete.Subscribe(this, &MissionIncremental::OnCurrentIncrementComplete);
    step.OnUpdate.Subscribe(this, &MissionIncremental::EmitUpdateEvent);
    if (!step.Initialized()) step.Initialize();
    return step;
}

void MissionIncremental::StopFollowing() {
    if (!m_followedStep) return;
    m_followedStep->OnComplete.UnsubscribeAll(this);
    m_followedStep->OnUpdate.UnsubscribeAll(this);
    m_followedStep = nullptr;
}

void MissionIncremental::OnCurrentIncrementComplete() {
    m_followedStep->OnUpdate.UnsubscribeAll(this);
    EmitCompleteEvents();
}

const Mission::MissionReward& MissionIncremental::Reward() const {
    // With 3 steps, indices 0 and 1 give the step's reward, and 2 and 3 the chain's.
    return IsNextIncrementValid() ? Step().Reward() : m_reward;
}

const MissionIncremental::Increment* MissionIncremental::ShownIncrement() const {
    if (m_increments.empty()) return nullptr;
    return IsCurrentIncrementValid() ? &CurrentIncrement() : &m_increments.back();
}

float MissionIncremental::GetCompletionCurrentValue() {
    return ShownIncrement() ? ShownIncrement()->m_mission->GetCompletionCurrentValue() : 0;
}

void MissionIncremental::SetCompletionCurrentValue(float value) {
    if (ShownIncrement()) ShownIncrement()->m_mission->SetCompletionCurrentValue(value);
}

float MissionIncremental::GetCompletionMaxValue() const {
    return ShownIncrement() ? static_cast<float>(ShownIncrement()->m_incrementCompletionValue) : 0;
}

bool MissionIncremental::IsComplete() {
    return IsCurrentIncrementValid() ? InitializeCurrentIncrement().IsComplete() : Mission::IsComplete();
}

bool MissionIncremental::IsCollected() {
    return IsCurrentIncrementValid() ? InitializeCurrentIncrement().IsCollected() : Mission::IsCollected();
}

bool MissionIncremental::IsCompleteNotCollected() {
    return IsCurrentIncrementValid() && InitializeCurrentIncrement().IsCompleteNotCollected();
}

void MissionIncremental::CollectReward() {
    if (!IsCurrentIncrementValid()) return;
    Step().CollectReward();
    // Without this, InitializeCurrentIncrement would take the old step for the current one and
    // return early.
    StopFollowing();
    // Qualified, as the override would write the index into a step's progress.
    Mission::SetCompletionCurrentValue(static_cast<float>(++m_currentIndex));

    if (IsCurrentIncrementValid()) {
        InitializeCurrentIncrement();
        EmitCollectEvents();
    } else {
        Complete();
        Mission::CollectReward();
    }
}

}  // namespace orvex
