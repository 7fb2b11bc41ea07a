#include "engine/animation/sequencer/sequence.h"

#include <algorithm>

namespace engine {

DESCRIBE_TYPE(SequenceClip) {
    FIELD_AS("start", m_start);
    FIELD_AS("duration", m_duration);
}

DESCRIBE_TYPE(SequenceTrack) {
    FIELD_AS("target", m_target);
    FIELD_AS("clips", m_clips);
}

DESCRIBE_TYPE(Sequence) {
    FIELD_AS("tracks", m_tracks);
    FIELD_AS("length", m_length);
}

void Sequence::OnLoad() {
    // Entries that failed to load.
    std::erase(m_tracks, nullptr);
    for (const auto& track : m_tracks) {
        std::erase(track->m_clips, nullptr);
        for (const auto& clip : track->m_clips) m_length = std::max(m_length, clip->End());
    }
}

}  // namespace engine
