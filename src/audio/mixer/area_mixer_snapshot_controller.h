#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace orvex {

/// Holds the snapshot of the area that the player is in, if that area has one. Its last hold outlives it.
class AreaMixerSnapshotController : public Component {
    DECLARE_TYPE(AreaMixerSnapshotController, Component);

public:
    struct AreaSnapshot {
        DECLARE_RECORD(AreaSnapshot);

        AreaType m_areaType = AreaType::Unknown;
        Ref<AudioMixerSnapshot> m_areaSnapshot;
    };

private:
    void OnStart() override { StartRoutine(FollowAreas()); }
    void OnDestroy() override;

    Routine FollowAreas();
    void UpdateAreaSnapshot(AreaType area);

    float m_transitionTime = 1;
    std::vector<AreaSnapshot> m_areaSnapshot;
};

}  // namespace orvex
