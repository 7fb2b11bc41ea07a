#pragma once

#include "engine/input/headset_state.h"
#include "engine/input/tracked_controller.h"

namespace engine {

/// A headset worn by a test or the scripted player: `auto& script = Headset::Get().Use<ScriptedHeadset>();`.
/// What is set here is seen by the game from the next frame on.
class ScriptedHeadset : public HeadsetBackend {
public:
    /// What the game has asked of one controller's motor since the last `ClearVibrations`.
    struct VibrationRecord {
        int count = 0;  ///< Requests with an amplitude above 0.
        float peakAmplitude = 0;
    };

    explicit ScriptedHeadset(HeadsetType type = HeadsetType::Unknown) : m_state{.name = "Scripted", .type = type} {}

    HeadsetState& Device() { return m_state; }
    TrackedPose& Head() { return m_state.head; }
    ControllerState& Controller(ControllerSide side) { return m_state.controllers[side]; }

    void Press(ControllerSide side, ControllerButton button) { Set(side, button, true); }
    void Release(ControllerSide side, ControllerButton button) { Set(side, button, false); }
    void Set(ControllerSide side, ControllerButton button, bool held);
    void Recentre() { ++m_state.recentreCount; }

    const VibrationRecord& Vibrations(ControllerSide side) const { return m_vibrations[side]; }
    void ClearVibrations() { m_vibrations = {}; }

private:
    /// The clock runs with the frames; a test stands for a stall that the frames' time leaves out by adding to it.
    void Poll(float unscaledDelta) override { m_state.time += unscaledDelta; }
    const HeadsetState& State() const override { return m_state; }
    void Vibrate(ControllerSide side, ControllerVibration vibration) override;

    HeadsetState m_state;
    PerSide<VibrationRecord> m_vibrations;
};

}  // namespace engine
