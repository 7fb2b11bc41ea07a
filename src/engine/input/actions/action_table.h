#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/actions/input_action.h"

namespace engine {

/// A set of devices that are used together.
struct ControlScheme {
    std::string name;
    std::vector<InputDevice> requiredDevices;

    bool IsAvailable() const;
};

/// Named actions and their bindings. While it is enabled, its actions follow the devices at the start of each frame.
class ActionTable {
public:
    explicit ActionTable(std::string name) : m_name(std::move(name)) {}
    ~ActionTable();
    ActionTable(const ActionTable&) = delete;
    ActionTable& operator=(const ActionTable&) = delete;

    const std::string& Name() const { return m_name; }

    /// Throws for a control that no device has. The action lives as long as the table.
    InputAction& Add(std::string map, std::string name, InputAction::Kind kind, std::vector<InputBinding> bindings);
    void AddScheme(ControlScheme scheme) { m_schemes.push_back(std::move(scheme)); }

    /// By "Action" or "Map/Action".
    InputAction* FindAction(std::string_view name);
    /// The first binding to that control, and its action; or two nulls.
    std::pair<InputAction*, const InputBinding*> FindBinding(InputDevice device, std::string_view control);
    std::span<const ControlScheme> Schemes() const { return m_schemes; }

    void Enable();
    /// Cancels the actions in progress.
    void Disable();
    bool IsEnabled() const { return m_enabled; }

    BindingFilter Filter;

private:
    friend class DevicePolling;

    struct Entry {
        Entry(std::string map, std::string name, InputAction::Kind kind, std::vector<InputBinding> bindings)
            : map(std::move(map)), action(std::move(name), kind, std::move(bindings)) {}

        std::string map;
        InputAction action;
    };

    static void UpdateAll(float unscaledDelta);

    std::string m_name;
    std::deque<Entry> m_entries;
    std::vector<ControlScheme> m_schemes;
    bool m_enabled = false;
};

}  // namespace engine
