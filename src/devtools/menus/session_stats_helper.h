#pragma once

#include "core/prelude.h"

namespace engine::net {
class NetworkStatsOverlay;
}

namespace orvex {

/// Hands the session's runner to a statistics overlay each time it is enabled, so that a developer panel that is
/// switched on shows the session of that moment.
class SessionStatsHelper : public Component {
    DECLARE_TYPE(SessionStatsHelper, Component);

private:
    void OnEnable() override;

    Ref<engine::net::NetworkStatsOverlay> m_sessionStats;  ///< Optional.
};

}  // namespace orvex
