/*
 * Completes a mission once every member of its list is done. The base class counts, while
 * subclasses supply the number of members, the test for one and the event that calls for a
 * recount. Each event recounts the whole list, so a repeated event cannot count a member twice.
 */
#include "progression/missions/checklist_missions.h"

#include <algorithm>

#include "core/unlockables/unlockable.h"
#include "progression/missions/mission_incremental.h"

namespace orvex {

DESCRIBE_TYPE(MissionChecklist) {}

DESCRIBE_TYPE(MissionTrackOtherMissions) { FIELD(m_missionsToTrack); }

DESCRIBE_TYPE(MissionUnlockables) {
    FIELD(m_unlockables);
    FIELD(m_requireUnlockableSeen);
}

void MissionChecklist::Initialize() {
    Mission::Initialize();
    for (int i = 0; i < MemberCount(); ++i) MemberEvent(i).Subscribe(this, &MissionChecklist::Recount);
    // Picks up members that were done before the subscriptions were made.
    Recount();
}

void MissionChecklist::Recount() {
    int count = 0;
    for (int i = 0; i < MemberCount(); ++i) count += IsMemberDone(i) ? 1 : 0;

    // Stored first, since the listeners read the stored progress.
    const auto progress = static_cast<float>(count);
    // Stored progress only rises: with 3 stored, a count of 2 leaves it at 3. Completion goes by
    // the count itself.
    if (GetCompletionCurrentValue() < progress) SetCompletionCurrentValue(progress);
    if (std::exchange(m_doneCount, count) != count) EmitUpdateEvent();
    CompleteIfConditionsMet();
}

void MissionChecklist::CompleteIfConditionsMet() {
    // An empty list is complete at its first count, as 0 >= 0.
    if (m_doneCount >= MemberCount()) Complete();
}

void MissionChecklist::Complete() {
    Mission::Complete();
    // Runs even if the mission was complete already, which drops the subscriptions that Initialize
    // makes again in a later run.
    for (int i = 0; i < MemberCount(); ++i) MemberEvent(i).UnsubscribeAll(this);
}

void MissionTrackOtherMissions::Initialize() {
    m_doneCount = -1;  // So that even a count of 0 is announced.
    MissionChecklist::Initialize();
}

bool MissionTrackOtherMissions::IsMemberDone(int index) const {
    Mission& member = *m_missionsToTrack[index];
    auto* chain = Cast<MissionIncremental>(&member);
    return chain ? chain->IsFullyComplete() : member.IsComplete();
}

bool MissionTrackOtherMissions::AreMissionsCollected() const {
    return std::ranges::all_of(m_missionsToTrack, &Mission::IsCollected);
}

bool MissionUnlockables::IsMemberDone(int index) const {
    const Unlockable& member = *m_unlockables[index];
    return m_requireUnlockableSeen ? member.HasUnlockBeenSeen(SeenType::Seen) : member.IsUnlocked();
}

Event<>& MissionUnlockables::MemberEvent(int index) const {
    Unlockable& member = *m_unlockables[index];
    // Has to follow the same flag as IsMemberDone, or the recount would come at the wrong moment.
    return m_requireUnlockableSeen ? member.OnUnlockSeen : member.OnUnlock;
}

}  // namespace orvex
