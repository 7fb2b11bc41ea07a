/*
 * Stops a routine through its handle; an empty handle gets a warning and nothing more.
 */
#include "audio/providers/audio_source_provider.h"

#include "engine/system/log.h"

namespace orvex {

void IAudioSourceProvider::StopRoutine(const ITimedRoutineWrapper& routine) {
    if (!routine.Routine) return LogWarning("A missing routine was asked to stop.");
    routine.Routine.Stop();
}

}  // namespace orvex
