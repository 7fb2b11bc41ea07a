/*
 * Turns sampled control values into started, performed and canceled events. Each Update samples
 * the strongest accepted binding; Value actions then react to changes, while Button actions run
 * through phases that depend on the interaction of the binding that began the press. Start,
 * Perform and Cancel set the new phase before they raise their event.
 */
#include "engine/input/actions/input_action.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr float kPressPoint = 0.5f;
constexpr float kHoldSeconds = 0.4f;
constexpr float kTapSeconds = 0.2f;

}  // namespace

bool BindingFilter::Accepts(const InputBinding& binding) const {
    return (scheme.empty() || scheme == binding.scheme) &&
           (devices.empty() || std::ranges::count(devices, binding.device) > 0);
}

InputAction::InputAction(std::string name, Kind kind, std::vector<InputBinding> bindings)
    : m_name(std::move(name)), m_kind(kind), m_bindings(std::move(bindings)) {
    for (const InputBinding& binding : m_bindings) {
        // A trial read exposes an unknown control name. Keyboard bindings pass whatever their
        // control is called.
        if (binding.Read()) continue;
        throw std::invalid_argument(
            fmt::format("The action {} is bound to \"{}\", which no controller has", m_name, binding.control));
    }
}

void InputAction::Enable(const BindingFilter& filter) {
    if (m_kind != Kind::Button) return;
    Sample(filter);
    // A button that is already down is parked until UpdatePress sees it released. Value actions
    // skip this, so a control off rest shows up as a change in the next Update.
    if (IsPressed()) m_phase = Phase::AwaitingRelease;
}

void InputAction::Disable() {
    m_value = {};
    m_performedThisFrame = false;
    // In AwaitingRelease the press was canceled before or never started, so no event is due.
    if (m_phase == Phase::Started || m_phase == Phase::Performed) Cancel(Phase::Waiting);
    m_phase = Phase::Waiting;
}

void InputAction::Update(const BindingFilter& filter, float unscaledDelta) {
    m_performedThisFrame = false;
    const InputValue previous = m_value;
    const InputInteraction interaction = Sample(filter);
    if (m_kind == Kind::Value) {
        UpdateValue(m_value != previous);
    } else if (m_phase != Phase::Waiting) {
        UpdatePress(unscaledDelta);
    } else if (IsPressed()) {
        m_interaction = interaction;
        Start();
        if (interaction == InputInteraction::Press) Perform(Phase::Performed);
    }
}

InputInteraction InputAction::Sample(const BindingFilter& filter) {
    m_value = {};
    InputInteraction interaction = InputInteraction::Press;
    for (const InputBinding& binding : m_bindings) {
        if (!filter.Accepts(binding)) continue;
        const InputValue value = binding.Read().value_or(InputValue{});
        // Only a strictly larger value takes over: on a tie the binding listed first wins, and
        // with all at rest the interaction stays Press.
        if (value.Magnitude() <= m_value.Magnitude()) continue;
        m_value = value;
        interaction = binding.interaction;
    }
    return interaction;
}

// Going from 0 to 0.3 starts and performs in one update, 0.3 to 0.6 performs again, and a return
// to 0 cancels.
void InputAction::UpdateValue(bool changed) {
    if (!changed) return;
    if (m_value.Magnitude() == 0) return Cancel(Phase::Waiting);
    if (m_phase == Phase::Waiting) Start();
    Perform(Phase::Performed);
}

void InputAction::UpdatePress(float unscaledDelta) {
    m_pressTime += unscaledDelta;
    const bool undecided = m_phase == Phase::Started;
    const bool tapping = undecided && m_interaction == InputInteraction::Tap;
    if (IsPressed()) {
        if (tapping && m_pressTime > kTapSeconds) Cancel(Phase::AwaitingRelease);
        // Only a Hold gets here undecided, as Press performs in the update that starts it.
        if (undecided && !tapping && m_pressTime >= kHoldSeconds) Perform(Phase::Performed);
    } else if (m_phase == Phase::AwaitingRelease) {
        // This press has already been dealt with, so its release raises nothing.
        m_phase = Phase::Waiting;
    } else if (tapping && m_pressTime <= kTapSeconds) {
        // The releasing frame counts too: 0.19 s held plus a last frame of 0.02 s makes 0.21 s,
        // which cancels the tap instead.
        Perform(Phase::Waiting);
    } else {
        Cancel(Phase::Waiting);
    }
}

void InputAction::Start() {
    m_phase = Phase::Started;
    m_pressTime = 0;
    OnStarted.Raise(*this);
}

void InputAction::Perform(Phase next) {
    m_phase = next;
    m_performedThisFrame = true;
    OnPerformed.Raise(*this);
}

void InputAction::Cancel(Phase next) {
    m_phase = next;
    OnCanceled.Raise(*this);
}

bool InputAction::IsPressed() const { return m_value.Magnitude() >= kPressPoint; }

}  // namespace engine
