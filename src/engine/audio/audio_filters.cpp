/*
 * Describes the cut-off fields that AudioSource reads for each voice.
 */
#include "engine/audio/audio_filters.h"

namespace engine {

DESCRIBE_TYPE(AudioLowPassFilter) { FIELD(m_cutOffFrequency); }

DESCRIBE_TYPE(AudioHighPassFilter) { FIELD(m_cutOffFrequency); }

}  // namespace engine
