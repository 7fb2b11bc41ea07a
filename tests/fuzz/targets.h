#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// Feeds one input to code that reads what it cannot trust. It may log errors, but must neither crash nor throw.
using FuzzTarget = void (*)(std::string_view input);

/// By name, which is also that of the target's folder under `cases/`.
const std::map<std::string_view, FuzzTarget>& FuzzTargets();

/// Inputs to start from beside the kept cases: for a media decoder, a few files as the tools write them, since the
/// repository holds none.
std::vector<std::string> FuzzSeeds(std::string_view target);

}  // namespace orvex
