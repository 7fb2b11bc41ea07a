/*
 * Each change builds a new list and swaps the pointer, so a raise in progress finishes on the list
 * it started with.
 */
#include "core/events/event_triggered.h"

#include <algorithm>

namespace orvex {

void GlobalListeners::Add(const EventTriggered& callback) {
    auto listeners = std::make_shared<List>();
    // Entries whose owner is gone are dropped here, so they don't pile up.
    std::ranges::copy_if(*m_listeners, std::back_inserter(*listeners), &EventTriggered::HasOwner);
    listeners->push_back(callback);
    m_listeners = std::move(listeners);
}

void GlobalListeners::Remove(const EventTriggered& callback) {
    auto listeners = std::make_shared<List>(*m_listeners);
    const auto latest = std::find(listeners->rbegin(), listeners->rend(), callback);
    if (latest == listeners->rend()) return;
    // For a match at index 2, base() is at index 3, hence the step back.
    listeners->erase(std::prev(latest.base()));
    m_listeners = std::move(listeners);
}

void GlobalListeners::Raise(const GameEvent& event) const {
    const std::shared_ptr<const List> snapshot = m_listeners;
    for (const EventTriggered& listener : *snapshot) listener(event);
}

}  // namespace orvex
