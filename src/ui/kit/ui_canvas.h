#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Marks a screen, and binds its canvas to the player's camera and laser pointer once there is a player.
class UICanvas : public Component {
    DECLARE_TYPE(UICanvas, Component);

private:
    void OnStart() override { StartRoutine(BindToPlayer()); }
    Routine BindToPlayer();
};

}  // namespace orvex
