#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Lets a scene answer the arrival of this device's networked rig, by the event list that it authors.
class LocalPlayerSpawnedListener : public Component {
    DECLARE_TYPE(LocalPlayerSpawnedListener, Component);

public:
    void OnLocalPlayerSpawned();

private:
    void OnStart() override;
    void OnDestroy() override;

    EventList<> m_onLocalPlayerSpawned;
};

}  // namespace orvex
