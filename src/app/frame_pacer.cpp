#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace orvex {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// After a longer stall the game falls behind the clock rather than leaping ahead.
constexpr float kLongestFrame = 0.1F;

}  // namespace

float FramePacer::NextFrame() {
    const auto due = m_frameStart + std::chrono::duration_cast<Clock::duration>(Seconds(kFrameTime));
    const auto now = Clock::now();
    const float taken = Seconds(now - m_frameStart).count();
    m_frameStart = std::max(due, now);
    std::this_thread::sleep_until(due);
    return std::clamp(taken, kFrameTime, kLongestFrame);
}

}  // namespace orvex
