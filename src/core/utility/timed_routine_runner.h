#pragma once

#include "core/prelude.h"
#include "engine/scene/routine.h"

namespace orvex {

/// A routine that a source provider has started, by which it can later be stopped.
struct TimedRoutineRunner {
    RoutineHandle Routine;
};

/// There is only one kind, so it is passed by value.
using ITimedRoutineWrapper = TimedRoutineRunner;

}  // namespace orvex
