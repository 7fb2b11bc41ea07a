/*
 * A ring buffer without locks for one writer and one reader. `m_written` and `m_read` count
 * samples since the start and are masked only to index the ring, so their difference is the fill
 * level.
 */
#include "engine/audio/output/sample_stream.h"

#include <algorithm>
#include <bit>

namespace engine {

// A power of two lets a mask replace the modulo: 1000 becomes 1024 with mask 1023.
SampleStream::SampleStream(std::size_t capacity)
    : m_ring(std::bit_ceil(std::max<std::size_t>(capacity, 2))), m_mask(m_ring.size() - 1) {}

std::size_t SampleStream::Push(std::span<const float> samples) {
    const std::size_t written = m_written.load(std::memory_order_relaxed);
    const std::size_t read = m_read.load(std::memory_order_acquire);
    const std::size_t count = std::min(samples.size(), m_ring.size() - (written - read));
    for (std::size_t i = 0; i < count; ++i) m_ring[(written + i) & m_mask] = samples[i];
    // Released after the copy, so a reader that sees the new count also sees the samples.
    m_written.store(written + count, std::memory_order_release);
    return count;
}

void SampleStream::Pull(std::span<float> out) {
    const std::size_t read = m_read.load(std::memory_order_relaxed);
    const std::size_t written = m_written.load(std::memory_order_acquire);
    const std::size_t count = std::min(out.size(), written - read);
    for (std::size_t i = 0; i < count; ++i) out[i] = m_ring[(read + i) & m_mask];
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
    // Frees the slots only once they have been copied out; the writer may overwrite them from here
    // on.
    m_read.store(read + count, std::memory_order_release);
    if (count < out.size()) m_starved.fetch_add(out.size() - count, std::memory_order_relaxed);
}

std::size_t SampleStream::Queued() const {
    return m_written.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire);
}

}  // namespace engine
