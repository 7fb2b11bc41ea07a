#pragma once

#include "core/prelude.h"
#include "engine/ui/controls/dropdown.h"

namespace orvex {

/// A dropdown whose open list closes when the hand's ray clicks beside it.
class VRTextDropdown : public Dropdown {
    DECLARE_TYPE(VRTextDropdown, Dropdown);

private:
    Object& CreateBlocker(Canvas& rootCanvas) override;
};

}  // namespace orvex
