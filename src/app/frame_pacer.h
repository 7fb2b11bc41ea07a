#pragma once

#include <chrono>

namespace orvex {

/// Holds frames to the headset's rate on a desktop, where nothing else does.
class FramePacer {
public:
    static constexpr float kFrameTime = 1.0F / 72;

    /// Waits until the next frame is due and gives the seconds that it stands for. While the game keeps up that is
    /// exactly `kFrameTime`, so that each frame has one physics step.
    float NextFrame();

private:
    std::chrono::steady_clock::time_point m_frameStart = std::chrono::steady_clock::now();
};

}  // namespace orvex
