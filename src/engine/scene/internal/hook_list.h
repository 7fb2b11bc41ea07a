#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Sorts components by their type's order, then by age.
using RunningOrder = std::pair<int, EntityId>;

inline RunningOrder RunningOrderOf(const Component& component) { return {component.GetType().Order(), component.Id()}; }

/// The components that one per-frame hook is called on, in running order. They may come and go during a run.
class HookList {
public:
    HookList(void (Component::*hook)(), const char* name) : m_hook(hook), m_name(name) {}

    /// A newcomer waits for the next run; one that left lately gets its place back.
    void Add(Component& component);
    void Remove(Component& component);
    void Run();

private:
    struct Entry {
        RunningOrder order;
        Component* component = nullptr;  ///< Null once removed.
    };

    Entry* Find(const Component& component);
    void AdmitNewcomers();

    void (Component::*m_hook)();
    const char* m_name;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_newcomers;
    std::size_t m_holes = 0;
};

}  // namespace engine
