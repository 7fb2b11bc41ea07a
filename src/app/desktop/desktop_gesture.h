#pragma once

#include <string>
#include <vector>

#include "engine/input/desktop_input.h"
#include "engine/input/headset_state.h"

namespace orvex {

/// One row of the key help. Both are terms, though the name of a key may stand for itself.
struct KeyHelpLine {
    std::string keys;
    std::string effect;
};

/// What a gesture is given: the frame's input, and the device as the plain controls have set it.
struct DesktopFrame {
    const engine::DesktopInput& input;
    float delta;                   ///< Unscaled seconds.
    engine::ControllerSide hand;   ///< The one that follows the cursor.
    engine::Vec3 cursorDirection;  ///< From the head, in tracking space.
    engine::HeadsetState& state;
};

/// A movement of the hands that a cursor alone cannot make, such as turning a blade's edge or drawing a bow.
class DesktopGesture {
public:
    virtual ~DesktopGesture() = default;

    /// Called every frame, in the order of adding. The plain controls set the state afresh each time.
    virtual void Apply(const DesktopFrame& frame) = 0;
    virtual std::vector<KeyHelpLine> Help() const { return {}; }
};

}  // namespace orvex
