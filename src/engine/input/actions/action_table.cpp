/*
 * Stores named actions with their bindings and updates those of all enabled tables. Enable puts a
 * table on a list shared by the whole run, Disable and the destructor null its slot, and UpdateAll
 * walks the list and removes the nulls at the end.
 */
#include "engine/input/actions/action_table.h"

#include <algorithm>

#include "engine/scene/per_run.h"

namespace engine {
namespace {

/// A table that leaves is nulled, since a handler may disable one in the middle of the update.
PerRun<std::vector<ActionTable*>> s_enabledTables;

void Unlist(ActionTable* table) { std::ranges::replace(*s_enabledTables, table, nullptr); }

}  // namespace

bool ControlScheme::IsAvailable() const { return std::ranges::all_of(requiredDevices, IsConnected); }

ActionTable::~ActionTable() {
    // Only unlists the table: unlike Disable, this raises no cancel events.
    if (m_enabled) Unlist(this);
}

InputAction& ActionTable::Add(std::string map, std::string name, InputAction::Kind kind,
                              std::vector<InputBinding> bindings) {
    // A deque does not move its elements when it grows at the end, so references and pointers
    // handed out earlier stay valid.
    InputAction& action = m_entries.emplace_back(std::move(map), std::move(name), kind, std::move(bindings)).action;
    if (m_enabled) action.Enable(Filter);
    return action;
}

InputAction* ActionTable::FindAction(std::string_view name) {
    const size_t slash = name.find('/');
    const bool anyMap = slash == std::string_view::npos;
    // "Pose/Position" finds "Position" in the map "Pose" only; plain "Position" takes the first
    // match in any map.
    const std::string_view actionName = anyMap ? name : name.substr(slash + 1);
    for (Entry& entry : m_entries) {
        if (entry.action.Name() == actionName && (anyMap || entry.map == name.substr(0, slash))) return &entry.action;
    }
    return nullptr;
}

std::pair<InputAction*, const InputBinding*> ActionTable::FindBinding(InputDevice device, std::string_view control) {
    for (Entry& entry : m_entries) {
        for (const InputBinding& binding : entry.action.Bindings()) {
            if (binding.device == device && binding.control == control) return {&entry.action, &binding};
        }
    }
    return {};
}

void ActionTable::Enable() {
    if (std::exchange(m_enabled, true)) return;
    s_enabledTables->push_back(this);
    for (Entry& entry : m_entries) entry.action.Enable(Filter);
}

void ActionTable::Disable() {
    if (!std::exchange(m_enabled, false)) return;
    Unlist(this);
    for (Entry& entry : m_entries) entry.action.Disable();
}

void ActionTable::UpdateAll(float unscaledDelta) {
    std::vector<ActionTable*>& tables = *s_enabledTables;
    // The count is fixed up front, so a table enabled by a handler waits for the next update.
    // Indexing also survives a reallocation of the list.
    for (size_t i = 0, count = tables.size(); i < count; ++i) {
        // The slot is tested again for each action, because the previous action's handler may have
        // nulled it.
        for (size_t entry = 0; tables[i] && entry < tables[i]->m_entries.size(); ++entry) {
            tables[i]->m_entries[entry].action.Update(tables[i]->Filter, unscaledDelta);
        }
    }
    std::erase(tables, nullptr);
}

}  // namespace engine
