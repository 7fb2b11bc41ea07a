#pragma once

#include "core/prelude.h"
#include "core/types/area_type.h"

namespace orvex {

/// The pad's button that leaves the session.
class PlayerPadNetworkHelper : public Component {
    DECLARE_TYPE(PlayerPadNetworkHelper, Component);

public:
    /// Leaves the session for `m_disconnectAreaDestination`, with the fade and the loading of leaving. Nothing while
    /// a connect or a leave is under way.
    void Disconnect();

private:
    AreaType m_disconnectAreaDestination = AreaType::SocialHubExteriorExit;
};

}  // namespace orvex
