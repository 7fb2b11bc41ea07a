#pragma once

#include "core/prelude.h"
#include "multiplayer/session/multiplayer_helper.h"

namespace orvex {

/// Starts a local-network session by itself a second after the first scene has loaded, then removes its object: for
/// developer scenes that should come up online without a click.
class TestMultiplayerAutoHost : public MultiplayerHelper {
    DECLARE_TYPE(TestMultiplayerAutoHost, MultiplayerHelper);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSceneLoaded();
    Routine ConnectSoon();
};

}  // namespace orvex
