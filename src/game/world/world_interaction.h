#pragma once

#include <string>

#include "core/events/world_events.h"
#include "core/saves/objects/world_interaction_data.h"

namespace orvex {

/// How the garden's challenges and mini-games tell the saves and analytics of an attempt. Each goes by an id.
namespace WorldInteraction {

using State = GameEventWorldInteractionComplete::InteractionState;

/// Null for one that has never been played.
const WorldInteractionPlayerDataObject::InteractionData* Record(const std::string& id);

void ReportFound(const std::string& id);
void ReportStarted(const std::string& id);
/// Triggers the game event, from which the record is updated. `startTime` is on the unscaled clock.
GameEventWorldInteractionComplete Complete(const std::string& id, const Ref<GameRules>& rules, State state, int score,
                                           float startTime);
/// After `Complete`, so that it includes this attempt.
void ReportEnded(const GameEventWorldInteractionComplete& result);

}  // namespace WorldInteraction

}  // namespace orvex
