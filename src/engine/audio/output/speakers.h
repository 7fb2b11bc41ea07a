#pragma once

#include <cstdint>

namespace engine {

class VoiceMixer;

/// The sound card. It pulls samples from the mixer on a thread of its own for as long as it lives.
class Speakers {
public:
    /// Throws std::runtime_error when there is no sound device.
    explicit Speakers(VoiceMixer& mixer);
    ~Speakers();
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

private:
    std::uint32_t m_device = 0;
};

}  // namespace engine
