#pragma once

#include <map>
#include <string_view>

namespace orvex {

/// Feeds one input to code that reads what it cannot trust. It may log errors, but must neither crash nor throw.
using FuzzTarget = void (*)(std::string_view input);

/// By name, which is also that of the target's folder under `cases/`.
const std::map<std::string_view, FuzzTarget>& FuzzTargets();

}  // namespace orvex
