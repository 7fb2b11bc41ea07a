#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/input/actions/input_binding.h"
#include "engine/scene/event.h"

namespace engine {

/// Narrows down the bindings that count.
struct BindingFilter {
    std::string scheme;                ///< Empty: all bindings.
    std::vector<InputDevice> devices;  ///< Empty: all devices.

    bool Accepts(const InputBinding& binding) const;
};

/// A named thing that the player does, driven by whichever of its bindings is pushed furthest.
class InputAction {
public:
    enum class Kind {
        Button,  ///< Follows its binding's interaction, and ignores a press that began before it was enabled.
        Value,   ///< Performed with each change, and at once if its control is off rest when it is enabled.
    };

    InputAction(std::string name, Kind kind, std::vector<InputBinding> bindings);

    const std::string& Name() const { return m_name; }
    std::span<const InputBinding> Bindings() const { return m_bindings; }
    const InputValue& Value() const { return m_value; }
    bool WasPerformedThisFrame() const { return m_performedThisFrame; }

    Event<const InputAction&> OnStarted;
    Event<const InputAction&> OnPerformed;
    Event<const InputAction&> OnCanceled;

private:
    friend class ActionTable;

    enum class Phase { Waiting, Started, Performed, AwaitingRelease };

    void Enable(const BindingFilter& filter);
    void Disable();
    void Update(const BindingFilter& filter, float unscaledDelta);
    /// Stores the value of the binding that is pushed furthest and returns its interaction.
    InputInteraction Sample(const BindingFilter& filter);
    void UpdateValue(bool changed);
    void UpdatePress(float unscaledDelta);
    void Start();
    void Perform(Phase next);
    void Cancel(Phase next);
    bool IsPressed() const;

    std::string m_name;
    Kind m_kind;
    std::vector<InputBinding> m_bindings;
    InputValue m_value;
    Phase m_phase = Phase::Waiting;
    InputInteraction m_interaction = InputInteraction::Press;  ///< Of the press in progress.
    float m_pressTime = 0;
    bool m_performedThisFrame = false;
};

}  // namespace engine
