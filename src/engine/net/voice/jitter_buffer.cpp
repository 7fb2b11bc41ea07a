#include "engine/net/voice/jitter_buffer.h"

#include <algorithm>
#include <cstdlib>

namespace engine::net {
namespace {

constexpr int kSlack = 3;  ///< Frames beyond the depth before the oldest are dropped.

}  // namespace

JitterBuffer::JitterBuffer(int depth, int maxConcealed)
    : m_depth(std::clamp(depth, 1, kCapacity / 2)), m_maxConcealed(std::max(0, maxConcealed)) {}

void JitterBuffer::Clear() {
    m_packets.clear();
    m_isPlaying = false;
    m_concealedRun = 0;
}

int JitterBuffer::Buffered() const {
    if (m_packets.empty()) return 0;
    const std::uint32_t from = m_isPlaying ? m_next : m_packets.begin()->first;
    return std::max(0, Ahead(m_packets.rbegin()->first, from) + 1);
}

bool JitterBuffer::Push(std::uint32_t sequence, std::span<const std::uint8_t> packet) {
    if (m_isPlaying && Ahead(sequence, m_next) < 0) {
        ++m_counts.late;
        return false;
    }
    // Far from everything held: the speaker started over, or was away for long.
    const std::uint32_t anchor = m_isPlaying ? m_next : (m_packets.empty() ? sequence : m_packets.begin()->first);
    // Widened first: a sequence half the numbers away reads as the most negative distance, which has no magnitude.
    if (std::abs(static_cast<std::int64_t>(Ahead(sequence, anchor))) >= kCapacity) Clear();
    const auto [place, isNew] = m_packets.try_emplace(sequence, packet.begin(), packet.end());
    if (!isNew) {
        ++m_counts.duplicates;
        return false;
    }
    // Before the first turn, a packet may still come that belongs before the others.
    while (std::ssize(m_packets) > kCapacity) m_packets.erase(m_packets.begin());
    return true;
}

JitterBuffer::Outcome JitterBuffer::Pop(std::vector<std::uint8_t>& packet) {
    packet.clear();
    if (!m_isPlaying) {
        if (Buffered() < m_depth) return Outcome::Idle;
        m_isPlaying = true;
        m_next = m_packets.begin()->first;
        m_concealedRun = 0;
    }
    while (true) {
        // A gap longer than concealment can bridge: play on from what came after it.
        if (!m_packets.empty() && Ahead(m_packets.begin()->first, m_next) > m_maxConcealed) {
            m_next = m_packets.begin()->first;
        }
        if (Buffered() <= m_depth + kSlack) break;
        if (m_packets.erase(m_next++) > 0) ++m_counts.skipped;
    }
    if (const auto found = m_packets.find(m_next); found != m_packets.end()) {
        packet = std::move(found->second);
        m_packets.erase(found);
        ++m_next;
        ++m_counts.played;
        m_concealedRun = 0;
        return Outcome::Frame;
    }
    if (m_packets.empty() && m_concealedRun >= m_maxConcealed) {
        m_isPlaying = false;
        m_concealedRun = 0;
        return Outcome::Idle;
    }
    ++m_concealedRun;
    ++m_next;
    ++m_counts.concealed;
    if (const auto after = m_packets.find(m_next); after != m_packets.end()) packet = after->second;
    return Outcome::Lost;
}

}  // namespace engine::net
