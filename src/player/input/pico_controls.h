#pragma once

#include "core/prelude.h"
#include "engine/input/actions/action_based_controller.h"
#include "engine/input/actions/action_table.h"

namespace orvex {

/// The actions of the second headset family's controllers, for both hands.
class PicoControls : public ActionTable {
public:
    PicoControls();
};

/// Sits on each controller of the second headset family.
class PicoActionBasedController : public ActionBasedController {
    DECLARE_TYPE(PicoActionBasedController, ActionBasedController);
};

}  // namespace orvex
