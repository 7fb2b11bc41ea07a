#pragma once

#include <cstdint>

namespace engine {

namespace detail {

struct Clocks {
    double now = 0;
    double unscaledNow = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float physicsStep = 1.0f / 72;
    std::uint64_t frame = 0;
    bool inPhysicsStep = false;
};

}  // namespace detail

/// The scaled and unscaled clocks, in seconds since the run began. They stand still during a frame. The audio clock
/// belongs to the sound engine.
class Time {
public:
    static float Now() { return static_cast<float>(s_clocks.now); }
    static float UnscaledNow() { return static_cast<float>(s_clocks.unscaledNow); }
    static double PreciseNow() { return s_clocks.now; }
    static double PreciseUnscaledNow() { return s_clocks.unscaledNow; }

    /// The scaled length of this frame, which may be 0; within a physics step, the length of that step.
    static float Delta() { return s_clocks.inPhysicsStep ? s_clocks.physicsStep : s_clocks.delta; }
    static float UnscaledDelta() { return s_clocks.unscaledDelta; }

    static float Scale() { return s_clocks.scale; }
    /// Takes effect from the next frame.
    static void SetScale(float scale) { s_clocks.scale = scale > 0 ? scale : 0; }

    /// In scaled seconds. No steps run while it is 0.
    static float PhysicsStep() { return s_clocks.physicsStep; }
    static void SetPhysicsStep(float seconds) { s_clocks.physicsStep = seconds > 0 ? seconds : 0; }
    static bool InPhysicsStep() { return s_clocks.inPhysicsStep; }

    /// 1 in the first frame.
    static std::uint64_t FrameCount() { return s_clocks.frame; }

private:
    friend class Runtime;

    static inline detail::Clocks s_clocks;
};

}  // namespace engine
