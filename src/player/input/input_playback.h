#pragma once

#include "core/prelude.h"
#include "engine/scene/per_run.h"

namespace orvex {

struct InputPlayback {
    /// While a developer's recording drives the rig, live input leaves it alone.
    static inline PerRun<bool> IsPlaying{false};
};

}  // namespace orvex
