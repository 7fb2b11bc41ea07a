#pragma once

namespace engine {

enum class LoopType { Restart, BackAndForth };

inline constexpr int kEndlessLoops = -1;

}  // namespace engine
