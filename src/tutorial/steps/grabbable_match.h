#pragma once

#include <string_view>

#include "player/grabbing/grabbable.h"

namespace orvex {

/// Whether `candidate` is the wanted object itself, or bears the wanted tag. Either may be left empty.
inline bool IsWantedGrabbable(const Grabbable& candidate, const Ref<Grabbable>& wanted, std::string_view wantedTag) {
    return wanted == &candidate || (!wantedTag.empty() && candidate.Owner().HasTag(wantedTag));
}

}  // namespace orvex
