/*
 * Runs one hook over components in a sorted array that keeps its size and positions during a run.
 * Removal leaves a hole, and additions without a hole to return to wait in a second list, which
 * Run merges in before it starts calling.
 */
#include "engine/scene/internal/hook_list.h"

#include <algorithm>

namespace engine {

HookList::Entry* HookList::Find(const Component& component) {
    const RunningOrder order = RunningOrderOf(component);
    const auto entry = std::ranges::lower_bound(m_entries, order, {}, &Entry::order);
    return entry != m_entries.end() && entry->order == order ? &*entry : nullptr;
}

void HookList::Add(Component& component) {
    if (Entry* entry = Find(component)) {
        entry->component = &component;
        // A match is taken to be this component's own hole, so it must not be added while still
        // listed.
        --m_holes;
    } else {
        m_newcomers.push_back({RunningOrderOf(component), &component});
    }
}

void HookList::Remove(Component& component) {
    if (Entry* entry = Find(component)) {
        entry->component = nullptr;
        ++m_holes;
    } else {
        std::erase_if(m_newcomers, [&](const Entry& newcomer) { return newcomer.component == &component; });
    }
}

// Merges from the back, which needs no second buffer.
void HookList::AdmitNewcomers() {
    std::ranges::sort(m_newcomers, {}, &Entry::order);
    std::size_t old = m_entries.size();
    m_entries.resize(old + m_newcomers.size());
    // With old entries 1, 4 and newcomers 2, 5, the places fill as 5, 4, 2 from the end; 1 is
    // already in place when the newcomers run out.
    for (std::size_t place = m_entries.size(); !m_newcomers.empty();) {
        if (old > 0 && m_entries[old - 1].order > m_newcomers.back().order) {
            m_entries[--place] = m_entries[--old];
        } else {
            m_entries[--place] = m_newcomers.back();
            m_newcomers.pop_back();
        }
    }
}

void HookList::Run() {
    // Closing holes costs a full pass, so it waits until they outnumber half the entries: 6 of 10,
    // but not 5.
    if (m_holes > m_entries.size() / 2) {
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.component; });
        m_holes = 0;
    }
    if (!m_newcomers.empty()) AdmitNewcomers();
    for (const Entry& entry : m_entries)
        if (Component* component = entry.component) Guarded(component, m_name, [&] { (component->*m_hook)(); });
}

}  // namespace engine
