/*
 * Keeps a list of callbacks for each event class and delivers a triggered event to the list of its
 * exact class, then to the global listeners. Event names in content are resolved against the
 * reflected classes derived from GameEvent.
 */
#include "core/events/game_event.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "core/utility/type_utils.h"

namespace orvex {
namespace {

/// A list is never removed, so a reference to one outlasts any callback.
PerRun<std::unordered_map<const Type*, std::vector<EventTriggered>>> s_eventTypeTriggeredEvents;

// Gathered on the first call and then fixed, so the type search runs once.
const std::vector<const Type*>& EventTypes() {
    static const std::vector<const Type*> types = Utils::GetTypesInheritedFrom(TypeOf<GameEvent>());
    return types;
}

void RequireClass(const Type* type) {
    if (!type) throw std::invalid_argument("a game-event callback needs an event class");
}

// Looks without creating, so triggering an event that nobody has subscribed to adds no map and no
// empty list.
std::vector<EventTriggered>* FindCallbacks(const Type* type) {
    auto* lists = s_eventTypeTriggeredEvents.IfCreated();
    if (!lists) return nullptr;
    const auto found = lists->find(type);
    return found == lists->end() ? nullptr : &found->second;
}

}  // namespace

DESCRIBE_TYPE(GameEvent) {}

const Type* GameEvent::GetEventType(std::string_view name) {
    const auto found = std::ranges::find(EventTypes(), name, &Type::Name);
    return found == EventTypes().end() ? nullptr : *found;
}

void GameEvent::AddEventTypeCallback(const Type* type, const EventTriggered& callback) {
    RequireClass(type);
    (*s_eventTypeTriggeredEvents)[type].push_back(callback);
}

void GameEvent::RemoveEventTypeCallback(const Type* type, const EventTriggered& callback) {
    RequireClass(type);
    std::vector<EventTriggered>* callbacks = FindCallbacks(type);
    if (!callbacks) return;
    // Takes the earliest equal entry, where GlobalListeners takes the latest. A callback added
    // twice must be removed twice.
    const auto first = std::ranges::find(*callbacks, callback);
    if (first != callbacks->end()) callbacks->erase(first);
}

void GameEvent::Trigger() const {
    const std::vector<EventTriggered>* callbacks = FindCallbacks(&GetType());
    // The size is read afresh on each pass. If A in A, B, C removes itself, B moves to index 0
    // while i becomes 1, so C is called next.
    for (std::size_t i = 0; callbacks && i < callbacks->size(); ++i) {
        const EventTriggered callback = (*callbacks)[i];  // A copy: the call may move the list's storage.
        callback(*this);
    }
    OnEventTriggered->Raise(*this);
}

const Type* CheckEventName(std::string_view name, Faults& faults) {
    if (const Type* type = GameEvent::GetEventType(name)) return type;
    std::vector<std::string_view> names;
    // The names are needed for the suggestion alone, so they are collected only after a miss.
    for (const Type* type : EventTypes()) names.push_back(type->Name());
    faults.push_back(fmt::format("there is no game event \"{}\"{}", name, SuggestName(name, names)));
    return nullptr;
}

}  // namespace orvex
