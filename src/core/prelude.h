#pragma once

namespace engine {}

/// The game. It speaks the engine's vocabulary without qualification.
namespace orvex {
using namespace engine;
}  // namespace orvex
