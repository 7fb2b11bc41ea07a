/*
 * Turns area changes into holds on the shared mixer. FollowAreas waits for an AreaManager,
 * subscribes, then applies the current area itself, since the player may have entered it before
 * the subscription. Each update goes through AudioMixerManager with this component as the owner.
 */
#include "audio/mixer/area_mixer_snapshot_controller.h"

#include <algorithm>

#include "audio/mixer/audio_mixer_manager.h"
#include "world/areas/area_manager.h"

namespace orvex {

DESCRIBE_TYPE(AreaMixerSnapshotController::AreaSnapshot) {
    FIELD(m_areaType);
    FIELD(m_areaSnapshot);
}

DESCRIBE_TYPE(AreaMixerSnapshotController) {
    FIELD(m_transitionTime);
    FIELD(m_areaSnapshot);
}

void AreaMixerSnapshotController::OnDestroy() {
    AreaManager::OnAreaEntered->Unsubscribe(this, &Self::UpdateAreaSnapshot);
}

Routine AreaMixerSnapshotController::FollowAreas() {
    while (!AreaManager::Instance) co_await NextFrame();
    AreaManager::OnAreaEntered->Subscribe(this, &Self::UpdateAreaSnapshot);
    UpdateAreaSnapshot(AreaManager::Instance->CurrentArea());
}

void AreaMixerSnapshotController::UpdateAreaSnapshot(AreaType area) {
    const auto entry = std::ranges::find(m_areaSnapshot, area, &AreaSnapshot::m_areaType);
    // The first entry for the area decides. An area with no entry, or with an empty snapshot,
    // gives up the hold.
    if (entry != m_areaSnapshot.end() && entry->m_areaSnapshot) {
        AudioMixerManager::SetMixerSnapshot(entry->m_areaSnapshot, this, m_transitionTime);
    } else {
        AudioMixerManager::ReleaseSnapshot(this, m_transitionTime);
    }
}

}  // namespace orvex
