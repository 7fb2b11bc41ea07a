#pragma once

namespace orvex {

/// A controller's buttons, by role.
enum class LogicalButton { InteractUI, Interact, Pause, Settings, Hold, Thumbstick };

}  // namespace orvex
