#pragma once

// The interface lives in the core, whose pools use it.
#include "core/types/grabbable_interface.h"  // IWYU pragma: export
