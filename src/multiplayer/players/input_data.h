#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/types.h"
#include "player/input/controller_input_base.h"

namespace engine::net {
struct InputRecord;
}

namespace orvex {

/// Marks of a tick's input that make the head and the hands jump to the sent pose instead of blending to it.
enum class InputState : std::int32_t {
    None = 0,
    Teleport = 1,
    SnapTurn = 2,
};
constexpr InputState operator|(InputState a, InputState b) {
    return static_cast<InputState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// How far a head or a hand must move, and turn, from the pose that state holds before others are shown the move:
/// below what anyone could see of another player, above a tracked device's tremble.
inline constexpr float kSteadyMetres = 0.0015F;
inline constexpr float kSteadyDegrees = 0.2F;

/// How far a head or the feet may stand from the scene's origin along each axis, in metres: the session's scenes lie
/// within a few hundred metres of it.
inline constexpr float kSceneExtent = 3000;
/// How far a hand may be from its head, in metres: twice a long arm, and more than a desktop hand reaches.
inline constexpr float kArmReach = 3;

/// A vector as a record carries it: three floats, nothing more.
struct RecordVec3 {
    float x = 0, y = 0, z = 0;

    RecordVec3() = default;
    RecordVec3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: converts as the vector does
    operator Vec3() const { return {x, y, z}; }     // NOLINT
};

/// A rotation as a record carries it: x, y, z, then w.
struct RecordQuat {
    float x = 0, y = 0, z = 0, w = 1;

    RecordQuat() = default;
    RecordQuat(Quat q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT: converts as the rotation does
    operator Quat() const { return {w, x, y, z}; }          // NOLINT
};

/// One hand's part of a tick's input: 76 bytes, little-endian, floats as they are.
struct HandInputData {
    /// Bit n of `m_buttons`.
    enum class Actions : std::int32_t { Interact = 0, Hold = 1, Settings = 2 };

    std::uint32_t m_buttons = 0;
    RecordVec3 m_position;  ///< World space.
    RecordQuat m_rotation;
    FingerCurls m_fingerCurls;
    std::int32_t m_relaxedPose = -1;  ///< In the hand-pose list; -1 for none.
    std::int32_t m_clenchedPose = -1;
    std::uint8_t m_interactingWithUI = 0;
    std::uint8_t m_padding0[3]{};
    /// The grabbable that the hand points at; none when it points at nothing.
    engine::net::NetworkBehaviourId m_selection;
    /// The selection lies within the grab radius, so it is taken without a pull.
    std::uint8_t m_selectionOverlap = 0;
    std::uint8_t m_padding1[3]{};

    bool IsPressed(Actions action) const { return (m_buttons >> static_cast<int>(action) & 1U) != 0; }
    void SetPressed(Actions action, bool pressed);
    bool InteractingWithUI() const { return m_interactingWithUI != 0; }
    void SetInteractingWithUI(bool interacting) { m_interactingWithUI = interacting ? 1 : 0; }
    bool SelectionOverlap() const { return m_selectionOverlap != 0; }
    void SetSelectionOverlap(bool overlap) { m_selectionOverlap = overlap ? 1 : 0; }

    /// Keeps every value: a field that a poll does not write repeats the last one.
    void Reset() {}
    /// Every number is finite.
    bool IsFinite() const;
};

/// What a player sends for one tick: 196 bytes, little-endian, floats as they are.
struct InputData {
    RecordVec3 m_headPosition;  ///< The rig camera, in world space.
    RecordQuat m_headRotation;
    HandInputData m_leftHandInput;
    HandInputData m_rightHandInput;
    RecordVec3 m_feetPosition;  ///< The rig's root, in world space.
    InputState m_inputState = InputState::None;

    /// Every bit of `state` is set.
    bool HasState(InputState state) const;
    void SetState(InputState state, bool value);
    /// Keeps every value: a field that a poll does not write repeats the last one.
    void Reset() {}

    /// The record that a peer sent for a tick. False, with `out` untouched, unless it is exactly one record with every
    /// number finite; its flags of one byte then read 1 for anything nonzero.
    static bool TryRead(const engine::net::InputRecord& record, InputData& out);
};

static_assert(sizeof(FingerCurls) == 20 && std::is_trivially_copyable_v<InputData>);
static_assert(sizeof(HandInputData) == 76 && offsetof(HandInputData, m_position) == 4 &&
              offsetof(HandInputData, m_rotation) == 16 && offsetof(HandInputData, m_fingerCurls) == 32 &&
              offsetof(HandInputData, m_relaxedPose) == 52 && offsetof(HandInputData, m_interactingWithUI) == 60 &&
              offsetof(HandInputData, m_selection) == 64 && offsetof(HandInputData, m_selectionOverlap) == 72);
static_assert(sizeof(InputData) == 196 && offsetof(InputData, m_leftHandInput) == 28 &&
              offsetof(InputData, m_rightHandInput) == 104 && offsetof(InputData, m_feetPosition) == 180 &&
              offsetof(InputData, m_inputState) == 192);

}  // namespace orvex
