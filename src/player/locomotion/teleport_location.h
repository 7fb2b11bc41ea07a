#pragma once

#include <map>
#include <optional>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/component.h"

namespace orvex {

/// The spot at which a teleport to an area arrives. Of two for one area, the one that starts last counts.
class TeleportLocation : public Component {
    DECLARE_TYPE(TeleportLocation, Component);

public:
    struct Data {
        AreaType m_location = AreaType::Unknown;
        Ref<Object> m_locationTransform;
    };

    static void AddTeleportLocation(const Data& location);
    static void RemoveTeleportlocation(AreaType location);
    static std::optional<Data> FindTeleportLocation(AreaType location);

private:
    void OnStart() override { AddTeleportLocation({m_location, &Owner()}); }
    void OnDestroy() override { RemoveTeleportlocation(m_location); }

    static inline PerRun<std::map<AreaType, Data>> s_teleportLocationsDictionary;

    AreaType m_location = AreaType::Unknown;
};

}  // namespace orvex
