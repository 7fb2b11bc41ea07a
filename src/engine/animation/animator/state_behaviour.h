#pragma once

#include "engine/reflection/described.h"

namespace engine {

class Animator;

/// Code on a state of a controller. Every animator that uses the controller shares it, so it keeps no state.
class StateBehaviour : public Described {
    DECLARE_TYPE(StateBehaviour, Described);

public:
    /// After the state's first pose is written.
    virtual void OnStateEnter(Animator& animator) = 0;
};

}  // namespace engine
