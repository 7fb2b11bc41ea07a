#pragma once

#include <bitset>
#include <cstddef>

namespace engine {

/// Which of a device's buttons are held, and which went down or up in this frame. Both can happen in one frame.
template <class Id, size_t Count>
class ButtonLatch {
public:
    void BeginFrame() {
        m_down.reset();
        m_up.reset();
    }

    /// An id beyond the device's buttons is ignored.
    void Set(Id id, bool held) {
        const auto index = static_cast<size_t>(id);
        if (index >= Count || m_held[index] == held) return;
        m_held[index] = held;
        (held ? m_down : m_up)[index] = true;
    }

    void ReleaseAll() {
        m_up |= m_held;
        m_held.reset();
    }

    bool Held(Id id) const { return Test(m_held, id); }
    bool Down(Id id) const { return Test(m_down, id); }
    bool Up(Id id) const { return Test(m_up, id); }
    /// Held, or pressed and released again within the frame.
    bool HeldOrDown(Id id) const { return Held(id) || Down(id); }
    bool AnyHeld() const { return m_held.any(); }
    bool AnyDown() const { return m_down.any(); }

private:
    static bool Test(const std::bitset<Count>& bits, Id id) {
        const auto index = static_cast<size_t>(id);
        return index < Count && bits[index];
    }

    std::bitset<Count> m_held;
    std::bitset<Count> m_down;
    std::bitset<Count> m_up;
};

}  // namespace engine
