/*
 * Keeps results per interaction id by listening to two game events for as long as the object
 * lives. A completion event counts an attempt and may improve the records, while a progress event
 * adds an element to the interaction's list. Either one creates the record of an id not met before
 * and marks the object dirty, so that the store writes it.
 */
#include "core/saves/objects/world_interaction_data.h"

#include "core/collections/list_operations.h"
#include "core/events/world_events.h"
#include "core/saves/objects/game_levels_data.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

using Complete = GameEventWorldInteractionComplete;
using Progressed = GameEventWorldInteractionProgressed;

SAVE_CLASS(WorldInteractionPlayerDataObject);

SaveFields WorldInteractionPlayerDataObject::Fields() { return {SAVED(m_interactionData)}; }

SaveFields WorldInteractionPlayerDataObject::InteractionData::Fields() {
    return {SAVED(m_attempts), SAVED(m_highScore), SAVED(m_bestTime), SAVED(m_interactedElements)};
}

WorldInteractionPlayerDataObject::WorldInteractionPlayerDataObject() {
    GameEvent::AddEventTypeCallback<Complete>(this, &WorldInteractionPlayerDataObject::OnInteractionComplete);
    GameEvent::AddEventTypeCallback<Progressed>(this, &WorldInteractionPlayerDataObject::OnInteractionProgressed);
}

// Takes off exactly what the constructor added, so that no event reaches a destroyed object.
WorldInteractionPlayerDataObject::~WorldInteractionPlayerDataObject() {
    GameEvent::RemoveEventTypeCallback<Complete>(this, &WorldInteractionPlayerDataObject::OnInteractionComplete);
    GameEvent::RemoveEventTypeCallback<Progressed>(this, &WorldInteractionPlayerDataObject::OnInteractionProgressed);
}

auto WorldInteractionPlayerDataObject::GetInteractionData(const std::string& id) const -> const InteractionData* {
    return FindRecord(m_interactionData, id);
}

void WorldInteractionPlayerDataObject::OnInteractionComplete(const Complete& event) {
    InteractionData& data = m_interactionData[event.m_interactionID];
    // Each event counts as an attempt, whatever its outcome. This `Change` also marks the object
    // dirty for the plain assignments below.
    Change(data.m_attempts, data.m_attempts + 1);
    if (event.m_completionState != Complete::InteractionState::Completed) return;

    // With 300 stored, a score of 250 changes nothing.
    data.m_highScore = std::max(data.m_highScore, event.m_score);
    data.m_bestTime = BestTime(data.m_bestTime, event.m_time);
}

void WorldInteractionPlayerDataObject::OnInteractionProgressed(const Progressed& event) {
    std::vector<int>& elements = m_interactionData[event.m_interactionID].m_interactedElements;
    if (!Utils::Contains(elements, event.m_interactionElement)) elements.push_back(event.m_interactionElement);
    // `push_back` goes around `Change`, so the flag is set by hand, even for an element already
    // listed.
    SetIsDirty(true);
}

}  // namespace orvex
