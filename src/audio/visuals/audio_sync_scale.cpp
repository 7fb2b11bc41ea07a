/*
 * The beat scale is reached by a routine and the rest scale by per-frame easing, which waits until
 * the routine has ended.
 */
#include "audio/visuals/audio_sync_scale.h"

namespace orvex {

DESCRIBE_TYPE(AudioSyncScale) {
    FIELD(m_beatScale);
    FIELD(m_restScale);
}

void AudioSyncScale::OnBeat() {
    AudioSyncer::OnBeat();
    StartMove(MoveToScale(m_beatScale));
}

void AudioSyncScale::OnFrame() {
    AudioSyncer::OnFrame();
    if (!IsBeat()) Owner().SetLocalScale(Lerp(Owner().LocalScale(), m_restScale, RestStep()));
}

Routine AudioSyncScale::MoveToScale(Vec3 target) {
    const Vec3 start = Owner().LocalScale();
    Vec3 scale = start;
    // The first pass has zero elapsed time and rewrites the start scale, unless `timeToBeat` is 0,
    // when it lands on the target at once.
    for (float elapsed = 0; DistanceSquared(scale, target) >= kArrived;) {
        scale = glm::mix(start, target, BeatProgress(elapsed));
        elapsed += Time::Delta();
        Owner().SetLocalScale(scale);
        co_await NextFrame();
    }
}

}  // namespace orvex
