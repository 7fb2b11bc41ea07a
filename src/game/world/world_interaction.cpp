/*
 * Looks up saved records by interaction, reports to analytics and announces results. An
 * interaction calls ReportStarted, then Complete, then ReportEnded with what Complete returned;
 * the order matters because the last one reads the saved record again. Nothing here writes that
 * record.
 */
#include "game/world/world_interaction.h"

#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/scene/time.h"

namespace orvex {

namespace WorldInteraction {
namespace {

using Analytics::AnalyticsService;
using InteractionData = WorldInteractionPlayerDataObject::InteractionData;

// Returns a copy, so an interaction with no record yet is reported with default values instead of
// a null.
InteractionData RecordOrZeros(const std::string& id) {
    const InteractionData* record = Record(id);
    return record ? *record : InteractionData();
}

}  // namespace

// Null when the id has no record, which callers must test; RecordOrZeros does it for the reports
// here.
const InteractionData* Record(const std::string& id) {
    return PlayerDataManager::Instance().Get<WorldInteractionPlayerDataObject>().GetInteractionData(id);
}

void ReportFound(const std::string& id) {
    AnalyticsService::EmitEvent(Analytics::Events::WorldInteractionFound{.interactionID = id});
}

// The best score and time are those saved before this attempt.
void ReportStarted(const std::string& id) {
    const InteractionData saved = RecordOrZeros(id);
    AnalyticsService::EmitEvent(Analytics::Events::WorldInteractionStarted{.interactionID = id,
                                                                           .attemptAmount = saved.m_attempts,
                                                                           .bestScore = saved.m_highScore,
                                                                           .bestTime = saved.m_bestTime});
}

GameEventWorldInteractionComplete Complete(const std::string& id, const Ref<GameRules>& rules, State state, int score,
                                           float startTime) {
    GameEventWorldInteractionComplete result;
    result.GameRules = rules;
    result.m_interactionID = id;
    result.m_score = score;
    result.m_completionState = state;
    // The start must come from the same unscaled clock: begun at 12.5 and ended at 40 gives 27.5.
    result.m_time = Time::UnscaledNow() - startTime;
    // Comes last, so that listeners find every field set.
    result.Trigger();
    return result;
}

void ReportEnded(const GameEventWorldInteractionComplete& result) {
    // Read after Trigger has run, so what a listener saved by then is included.
    const InteractionData saved = RecordOrZeros(result.m_interactionID);
    AnalyticsService::EmitEvent(Analytics::Events::WorldInteractionEnded{.interactionID = result.m_interactionID,
                                                                         .completionState = result.m_completionState,
                                                                         .attemptAmount = saved.m_attempts,
                                                                         .score = result.m_score,
                                                                         .time = result.m_time,
                                                                         .bestScore = saved.m_highScore,
                                                                         .bestTime = saved.m_bestTime});
}

}  // namespace WorldInteraction

}  // namespace orvex
