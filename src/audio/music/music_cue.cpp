/*
 * Chooses where a track starts: at the authored first point until PlayCount rises above 0, then at
 * a random one of the later points, or at sample 0 if there are none.
 */
#include "audio/music/music_cue.h"

#include "engine/math/random.h"

namespace orvex {

DESCRIBE_TYPE(MusicCue) {
    FIELD(m_volume);
    FIELD(m_audioMixerGroup);
    FIELD(m_firstPlaySampleCountStartPoint);
    FIELD(m_possibleSampleCountStartPoints);
}

int MusicCue::PickStartPoint() const {
    if (PlayCount <= 0) return m_firstPlaySampleCountStartPoint;
    const std::vector<int>& points = m_possibleSampleCountStartPoints;
    return points.empty() ? 0 : points[RandomIndex(points.size())];
}

}  // namespace orvex
