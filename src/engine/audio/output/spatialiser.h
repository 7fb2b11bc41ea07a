#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// Places mono signals around the head, with OpenAL's head-related filters on its loopback device.
/// One thread at a time may use it.
class Spatialiser {
public:
    static constexpr int kNoSlot = -1;

    /// Throws std::runtime_error when OpenAL cannot mix to memory.
    Spatialiser();
    ~Spatialiser();

    /// A slot carries one signal, and must be fed before every `Render` until released. May give `kNoSlot`.
    int Acquire();
    void Release(int slot);

    /// `direction` is of unit length in the listener's frame; `spread` is in degrees.
    void Feed(int slot, std::span<const float> signal, const glm::vec3& direction, float spread);

    /// Overwrites `stereo` with the mix of what was fed.
    void Render(std::span<float> stereo);

private:
    struct Device;

    void Queue(unsigned source, std::span<const float> signal);
    void ReclaimBuffers(unsigned source);

    std::unique_ptr<Device> m_device;
    std::vector<unsigned> m_sources;
    std::vector<int> m_freeSlots;
    std::vector<unsigned> m_buffers;
    std::vector<unsigned> m_spareBuffers;
};

}  // namespace engine
