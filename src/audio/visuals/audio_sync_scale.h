#pragma once

#include "audio/visuals/audio_syncer.h"

namespace orvex {

/// Pulses its object's scale on each beat.
class AudioSyncScale : public AudioSyncer {
    DECLARE_TYPE(AudioSyncScale, AudioSyncer);

public:
    void OnBeat() override;

private:
    void OnFrame() override;
    Routine MoveToScale(Vec3 target);

    Vec3 m_beatScale;
    Vec3 m_restScale;
};

}  // namespace orvex
