#include "multiplayer/modes/state_machine.h"

namespace orvex {

void StateMachine::Update(int currentState, int previousState) { Step(currentState, previousState, false); }

void StateMachine::Follow(int currentState, int previousState) { Step(currentState, previousState, true); }

void StateMachine::Step(int currentState, int previousState, bool following) {
    // Copies: a hook may assign the hooks of a state that had none, which adds to the map.
    const int seen = m_previousFrame.first;
    if (const auto found = m_states.find(seen); found != m_states.end()) {
        const engine::Callback<> onUpdate = found->second.m_onUpdate;
        onUpdate();
    }
    if (std::pair{currentState, previousState} == m_previousFrame) return;
    // A state came and went between two updates: the one seen last was left all the same.
    if (following && previousState != seen && currentState != seen) {
        if (const auto found = m_states.find(seen); found != m_states.end()) {
            const engine::Callback<int> onExit = found->second.m_onExit;
            onExit(previousState);
        }
    }
    if (const auto found = m_states.find(previousState); found != m_states.end()) {
        const engine::Callback<int> onExit = found->second.m_onExit;
        onExit(currentState);
    }
    if (const auto found = m_states.find(currentState); found != m_states.end()) {
        const engine::Callback<int> onEnter = found->second.m_onEnter;
        onEnter(previousState);
    }
    m_previousFrame = {currentState, previousState};
}

}  // namespace orvex
