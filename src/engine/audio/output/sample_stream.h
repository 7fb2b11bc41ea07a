#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// Sound that arrives while it plays, such as a voice from the network: one thread pushes, the output's thread pulls.
/// Mono, at `kOutputRate`. Neither side waits for the other.
class SampleStream {
public:
    /// Holds up to `capacity` samples, rounded up to a power of two.
    explicit SampleStream(std::size_t capacity = 16384);

    /// From the writer. Returns how many fit; the rest is dropped.
    std::size_t Push(std::span<const float> samples);
    /// From the reader: fills `out` with the oldest samples, and with silence where the stream has run dry.
    void Pull(std::span<float> out);
    /// Samples waiting to be pulled.
    std::size_t Queued() const;
    /// Samples that a pull found missing and played as silence.
    std::size_t Starved() const { return m_starved.load(std::memory_order_relaxed); }

private:
    std::vector<float> m_ring;
    std::size_t m_mask;
    std::atomic<std::size_t> m_written{0};
    std::atomic<std::size_t> m_read{0};
    std::atomic<std::size_t> m_starved{0};
};

}  // namespace engine
