#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace engine::net {

/// One speaker's voice packets, put back in order and paced out one frame at a time. A stretch of speech starts to
/// play once `depth` frames have come, which rides out that much jitter; a frame that is missing when its turn comes
/// is reported lost, so that it can be concealed; and after `maxConcealed` missing frames in a row with nothing behind
/// them the speech has ended, and the buffer waits to fill again.
class JitterBuffer {
public:
    enum class Outcome { Frame, Lost, Idle };

    struct Counts {
        std::uint64_t played = 0;
        std::uint64_t concealed = 0;  ///< Turns of frames that had not come.
        std::uint64_t late = 0;       ///< Came after their turn.
        std::uint64_t duplicates = 0;
        std::uint64_t skipped = 0;  ///< Dropped unplayed, to keep the delay down.
    };

    static constexpr int kCapacity = 64;  ///< Frames held at most; a packet further ahead starts over.

    explicit JitterBuffer(int depth = 2, int maxConcealed = 5);

    /// Takes the packet numbered `sequence`. False for one that comes after its turn, or that is here already.
    bool Push(std::uint32_t sequence, std::span<const std::uint8_t> packet);
    /// The next frame's turn. `Frame`: its packet is in `packet`. `Lost`: it did not come, and `packet` holds the one
    /// after it if that is here, or is empty. `Idle`: nothing to play.
    Outcome Pop(std::vector<std::uint8_t>& packet);

    bool IsPlaying() const { return m_isPlaying; }
    /// Frames from the next one to play up to the newest that came, gaps included.
    int Buffered() const;
    const Counts& Statistics() const { return m_counts; }
    void Clear();

private:
    static std::int32_t Ahead(std::uint32_t sequence, std::uint32_t of) {
        return static_cast<std::int32_t>(sequence - of);
    }

    int m_depth;
    int m_maxConcealed;
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_packets;  ///< By sequence; kept close, so no wrap inside.
    bool m_isPlaying = false;
    std::uint32_t m_next = 0;
    int m_concealedRun = 0;
    Counts m_counts;
};

}  // namespace engine::net
