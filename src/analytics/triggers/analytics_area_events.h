#pragma once

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/component.h"

namespace orvex::Analytics {

/// Reports the areas that the player enters and leaves. A scene binds it to the area manager's event lists.
class AnalyticsAreaEvents : public Component {
    DECLARE_TYPE(AnalyticsAreaEvents, Component);

public:
    void OnAreaEnter(AreaType area);
    /// To be called before the time of entering the next area is noted.
    void OnAreaExit(AreaType area);
};

}  // namespace orvex::Analytics
