#pragma once

#include "core/utility/timed_routine_runner.h"

namespace orvex {

class OwnedAudioSource;

/// Lends sounds the sources that they play on, and runs their fades and re-triggers.
class IAudioSourceProvider : public Interface {
public:
    /// Empty when none is free.
    virtual Ref<OwnedAudioSource> GetAudioSource() = 0;
    virtual ITimedRoutineWrapper StartRoutine(Routine routine) = 0;
    /// Warns of a handle whose routine is not running.
    virtual void StopRoutine(const ITimedRoutineWrapper& routine);
};

}  // namespace orvex
