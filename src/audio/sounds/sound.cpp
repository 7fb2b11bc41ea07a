/*
 * Describes the properties of a sound, and combines those of a nested sound with its parent's.
 */
#include "audio/sounds/sound.h"

namespace orvex {

DESCRIBE_TYPE(ISound) {}

DESCRIBE_TYPE(ISound::SoundProperties) {
    FIELD(m_volume);
    FIELD(m_pitch);
    FIELD(m_priority);
    FIELD(m_spatialBlend);
    FIELD(m_stereoPan);
    FIELD(m_audioMixerGroup);
    FIELD(m_minRepeatTime);
    FIELD(m_fadeInTime);
    FIELD(m_fadeOutTime);
    FIELD(m_throttle);
    FIELD(m_throttleType);
    FIELD(m_dopplerLevel);
    FIELD(m_spread);
    FIELD(m_volumeRolloff);
    FIELD(m_minDistance);
    FIELD(m_maxDistance);
}

// Each end of a range is multiplied by the parent's same end: a volume of 0.5 to 1 under a parent
// of 0.5 to 0.8 becomes 0.25 to 0.8. Fields not named here keep their own values.
void ISound::SoundProperties::InheritProperties(const SoundProperties& parent) {
    m_volume.m_min *= parent.m_volume.m_min;
    m_volume.m_max *= parent.m_volume.m_max;
    m_pitch.m_min *= parent.m_pitch.m_min;
    m_pitch.m_max *= parent.m_pitch.m_max;
    m_audioMixerGroup = parent.m_audioMixerGroup;
}

}  // namespace orvex
