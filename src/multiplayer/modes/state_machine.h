#pragma once

#include <map>
#include <utility>

#include "engine/scene/event.h"

namespace orvex {

/// Hooks run by state number as an integer state changes, for a networked game mode that every peer steps in its
/// network tick. It works on the values read before the hooks run: a change that a hook writes is seen next tick.
class StateMachine {
public:
    struct StateHooks {
        engine::Callback<int> m_onEnter;  ///< With the state it came from.
        engine::Callback<int> m_onExit;   ///< With the state it goes to.
        engine::Callback<> m_onUpdate;
    };

    /// The hooks of `state`, made empty on first use, so that a mode can assign them state by state.
    StateHooks& operator[](int state) { return m_states[state]; }

    /// Runs the update hook of the state that the last update saw as current; then, when the pair differs from the
    /// one it saw, the exit hook of `previousState` and the enter hook of `currentState`.
    void Update(int currentState, int previousState);
    /// As `Update`, for a peer that follows the states of another, which may change more than once between two of its
    /// updates (its device stalled while a state came and went): when `previousState` is neither the state that the
    /// last update saw as current nor `currentState`, the exit hook of the state seen last runs first, with
    /// `previousState`, since it was left all the same. The enter hook of the state missed does not run: what it would
    /// have begun is over.
    void Follow(int currentState, int previousState);

private:
    void Step(int currentState, int previousState, bool following);

    std::map<int, StateHooks> m_states;
    std::pair<int, int> m_previousFrame{0, 0};  ///< (current, previous) at the last update.
};

}  // namespace orvex
