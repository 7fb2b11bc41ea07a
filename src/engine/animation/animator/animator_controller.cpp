#include "engine/animation/animator/animator_controller.h"

#include <algorithm>

#include "engine/reflection/describe.h"

namespace engine {
namespace {

/// Writes the states' short forms out. A state's end comes last, so that it yields to every other reason to leave.
void CompleteTransitions(AnimatorLayer& layer) {
    for (const AnimatorState& state : layer.states) {
        if (!state.on.tests.empty())
            layer.transitions.push_back({.to = state.name, .when = state.on, .fade = state.fade});
    }
    for (const AnimatorState& state : layer.states) {
        if (state.next.empty()) continue;
        const AnimatorState* next = layer.FindState(state.next);
        layer.transitions.push_back({.from = state.name, .to = state.next, .fade = next ? next->fade : 0});
    }
    for (AnimatorTransition& transition : layer.transitions) {
        if (transition.when.tests.empty() && !transition.exitTime) transition.exitTime = 1;
    }
}

}  // namespace

DESCRIBE_TYPE(AnimatorState) {
    FIELD(name).Required();
    FIELD(clip);
    FIELD(speed);
    FIELD(speedParameter);
    FIELD(timeParameter);
    FIELD(on);
    FIELD(next);
    FIELD(fade);
    FIELD(behaviours);
}

DESCRIBE_TYPE(AnimatorTransition) {
    FIELD(from);
    FIELD(to).Required();
    FIELD(when);
    FIELD(exitTime);
    FIELD(fade);
}

DESCRIBE_TYPE(AnimatorLayer) {
    FIELD(states).Required();
    FIELD(transitions);
    FIELD(weight);
}

DESCRIBE_TYPE(AnimatorController) {
    FIELD_AS("triggers", m_triggers);
    FIELD_AS("bools", m_bools);
    FIELD_AS("floats", m_floats);
    FIELD_AS("states", m_base.states).Required();
    FIELD_AS("transitions", m_base.transitions);
    FIELD_AS("weight", m_base.weight);
    FIELD_AS("layers", m_layers);
}

const AnimatorState* AnimatorLayer::FindState(AnimatorId name) const {
    const auto found = std::ranges::find_if(states, [name](const AnimatorState& state) { return name == state.name; });
    return found != states.end() ? &*found : nullptr;
}

void AnimatorController::OnLoad() {
    for (const std::string& name : m_triggers) m_parameters.push_back({.id = name, .isTrigger = true});
    for (const std::string& name : m_bools) m_parameters.push_back({.id = name});
    for (const auto& [name, value] : m_floats) m_parameters.push_back({.id = name, .value = value});
    CompleteTransitions(m_base);
    for (AnimatorLayer& layer : m_layers) CompleteTransitions(layer);
}

Ref<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    Ref<AnimationClip> ofState;
    for (int index = 0; index < LayerCount(); ++index) {
        for (const AnimatorState& state : Layer(index).states) {
            if (state.clip && state.clip->Name() == name) return state.clip;
            if (!ofState && state.name == name) ofState = state.clip;
        }
    }
    return ofState;
}

void AnimatorController::Check(Faults& faults) const {
    for (int index = 0; index < LayerCount(); ++index) CheckLayer(Layer(index), faults);
}

void AnimatorController::CheckLayer(const AnimatorLayer& layer, Faults& faults) const {
    const auto checkState = [&](const std::string& name) {
        if (!name.empty() && !layer.FindState(name)) faults.push_back(fmt::format("there is no state \"{}\"", name));
    };
    const auto checkParameter = [&](const std::string& name) {
        if (name.empty() || std::ranges::count(m_parameters, AnimatorId(name), &Parameter::id) > 0) return;
        faults.push_back(fmt::format("there is no parameter \"{}\"", name));
    };
    for (const AnimatorState& state : layer.states) {
        checkParameter(state.speedParameter);
        checkParameter(state.timeParameter);
    }
    for (const AnimatorTransition& transition : layer.transitions) {
        checkState(transition.from);
        checkState(transition.to);
        for (const auto& test : transition.when.tests) checkParameter(test.name);
    }
}

}  // namespace engine
