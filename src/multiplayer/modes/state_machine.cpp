#include "multiplayer/modes/state_machine.h"

namespace orvex {

void StateMachine::Update(int currentState, int previousState) {
    // Copies: a hook may assign the hooks of a state that had none, which adds to the map.
    if (const auto found = m_states.find(m_previousFrame.first); found != m_states.end()) {
        const engine::Callback<> onUpdate = found->second.m_onUpdate;
        onUpdate();
    }
    if (std::pair{currentState, previousState} == m_previousFrame) return;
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
