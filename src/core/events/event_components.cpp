/*
 * Connects authored content with game events by class name. The listener resolves the name once
 * and is subscribed only while enabled; the trigger resolves it at each call, creates an event and
 * raises it.
 */
#include "core/events/event_components.h"

#include <stdexcept>

#include "core/events/game_event.h"

namespace orvex {
namespace {

std::string MissingConstructor(const Type& type) {
    return fmt::format("{} has no constructor without arguments", type.Name());
}

}  // namespace

DESCRIBE_TYPE(GameEventListener) {
    FIELD(m_event);
    FIELD(m_eventResponse);
}

void GameEventListener::Check(Faults& faults) const { CheckEventName(m_event, faults); }

// The type must be known before OnEnable, and OnDisable relies on the same one.
void GameEventListener::OnCreate() { m_eventType = GameEvent::GetEventType(m_event); }

void GameEventListener::OnEnable() {
    GameEvent::AddEventTypeCallback(m_eventType, EventTriggered::Of<GameEvent>(this, &GameEventListener::Respond));
}

void GameEventListener::OnDisable() {
    // The callback is built anew for removal, so it must name the same object and method as in
    // OnEnable.
    GameEvent::RemoveEventTypeCallback(m_eventType, EventTriggered::Of<GameEvent>(this, &GameEventListener::Respond));
}

DESCRIBE_TYPE(GameEventTrigger) {
    FIELD(m_event);
    OPERATION(TriggerEvent);
}

void GameEventTrigger::TriggerEvent() {
    const Type* type = GameEvent::GetEventType(m_event);
    if (!type) throw std::invalid_argument(fmt::format("there is no game event \"{}\"", m_event));
    if (!type->CanCreate()) throw std::invalid_argument(MissingConstructor(*type));
    // The new event is a temporary that lasts until Trigger returns.
    static_cast<const GameEvent&>(*type->Create()).Trigger();
}

void GameEventTrigger::Check(Faults& faults) const {
    const Type* type = CheckEventName(m_event, faults);
    // The constructor matters only once the name is known to be right.
    if (type && !type->CanCreate()) faults.push_back(MissingConstructor(*type));
}

}  // namespace orvex
