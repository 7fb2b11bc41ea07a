/*
 * Packs and checks the input a player sends for a tick. Buttons and states are set and cleared as
 * single bits, and `TryRead` turns a peer's record into an `InputData` only after its numbers have
 * passed the finite check.
 */
#include "multiplayer/players/input_data.h"

#include <cmath>
#include <initializer_list>

#include "engine/math/scalar.h"
#include "engine/net/network_input.h"

namespace orvex {

namespace {

bool Finite(std::initializer_list<float> values) {
    for (float value : values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

bool Finite(const RecordVec3& v) { return Finite({v.x, v.y, v.z}); }
bool Finite(const RecordQuat& q) { return Finite({q.x, q.y, q.z, q.w}); }

}  // namespace

void HandInputData::SetPressed(Actions action, bool pressed) {
    // The action's value is the bit's index: `Settings` is 2, so its mask is 1 << 2 = 4.
    const std::uint32_t bit = 1U << static_cast<int>(action);
    m_buttons = pressed ? m_buttons | bit : m_buttons & ~bit;
}

bool HandInputData::IsFinite() const {
    const FingerCurls& c = m_fingerCurls;
    return Finite(m_position) && Finite(m_rotation) &&
           Finite({c.m_thumbCurl, c.m_indexCurl, c.m_middleCurl, c.m_ringCurl, c.m_pinkyCurl});
}

bool InputData::HasState(InputState state) const {
    const auto bits = static_cast<std::int32_t>(state);
    // A combined state needs all its bits: `Teleport | SnapTurn` is 3, and a record holding only 1
    // gives 1 & 3 = 1, so false. `None` is true for any record.
    return (static_cast<std::int32_t>(m_inputState) & bits) == bits;
}

void InputData::SetState(InputState state, bool value) {
    const auto bits = static_cast<std::int32_t>(state);
    const auto current = static_cast<std::int32_t>(m_inputState);
    m_inputState = static_cast<InputState>(value ? current | bits : current & ~bits);
}

bool InputData::TryRead(const engine::net::InputRecord& record, InputData& out) {
    InputData read;
    if (!record.TryGet(read)) return false;
    // NaN fails ordinary comparisons, so range limits applied afterwards could not be relied on to
    // catch it.
    if (!Finite(read.m_headPosition) || !Finite(read.m_headRotation) || !Finite(read.m_feetPosition) ||
        !read.m_leftHandInput.IsFinite() || !read.m_rightHandInput.IsFinite()) {
        return false;
    }
    for (HandInputData* hand : {&read.m_leftHandInput, &read.m_rightHandInput}) {
        hand->SetInteractingWithUI(hand->m_interactingWithUI != 0);
        hand->SetSelectionOverlap(hand->m_selectionOverlap != 0);
    }
    // Written last, so a refused record leaves the caller's value as it was.
    out = read;
    return true;
}

}  // namespace orvex
