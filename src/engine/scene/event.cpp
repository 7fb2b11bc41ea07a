/*
 * Keeps the handler list of an event consistent while handlers subscribe, unsubscribe or destroy
 * the event in the middle of a raise. Raises in progress walk the list by index, so removal then
 * only marks entries, and erasing waits until no raise is running.
 */
#include "engine/scene/event.h"

#include <algorithm>

#include "engine/scene/event_list.h"

namespace engine {

EventBase::~EventBase() {
    // Nested raises are linked outwards, and each must learn that the event is gone before it
    // touches the list again.
    for (Raising* raising = m_raising; raising; raising = raising->m_outer) raising->m_event = nullptr;
}

bool EventBase::HasHandlers() const {
    return std::ranges::any_of(m_handlers,
                               [](const Handler& handler) { return handler.owner && handler.removedAt == kPresent; });
}

void EventBase::Add(const Handler& handler) {
    // An event that is never raised would otherwise keep every dead handler.
    if (!m_raising && m_handlers.size() == m_handlers.capacity()) DropStale();
    m_handlers.push_back(handler);
}

void EventBase::Remove(const Handler& wanted) {
    // Searches from the back to find the latest match. Comparing the whole buffer works because a
    // Handler zeroes the bytes its function does not fill.
    const auto found = std::find_if(m_handlers.rbegin(), m_handlers.rend(), [&](const Handler& handler) {
        return handler.owner.Id() == wanted.owner.Id() && handler.removedAt == kPresent &&
               handler.thunk == wanted.thunk && std::ranges::equal(handler.function, wanted.function);
    });
    if (found == m_handlers.rend()) return;
    MarkRemoved(*found);
    if (!m_raising) DropStale();
}

void EventBase::UnsubscribeAll(const Entity* owner) {
    for (Handler& handler : m_handlers)
        if (owner && handler.owner.Id() == owner->Id()) MarkRemoved(handler);
    if (!m_raising) DropStale();
}

void EventBase::Clear() {
    for (Handler& handler : m_handlers) MarkRemoved(handler);
    if (!m_raising) DropStale();
}

void EventBase::MarkRemoved(Handler& handler) {
    // A handler removed during raise 3 gets 3, so raise 3 still calls it but a nested raise 4 does
    // not. The minimum keeps the first removal if it is marked again.
    handler.removedAt = std::min(handler.removedAt, m_raises);
    m_hasStale = true;
}

void EventBase::DropStale() {
    std::erase_if(m_handlers, [](const Handler& handler) { return !handler.owner || handler.removedAt != kPresent; });
    m_hasStale = false;
}

void AuthoredCall::Call(std::span<const Value> eventArguments) const {
    Entity* const entity = target.Get();
    if (!entity || !operation) return;
    try {
        operation->call(*entity, constants.empty() ? eventArguments : constants);
    } catch (...) {
        // Fetches the target again, as the operation may have destroyed it; the report accepts
        // null.
        ReportException(target.Get(), "a call from an event list");
    }
}

}  // namespace engine
