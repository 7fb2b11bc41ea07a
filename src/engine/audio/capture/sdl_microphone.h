#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/capture/microphone.h"

namespace engine {

/// The sound card's default recording device, through SDL. Its thread hands over what it records; at most a second
/// waits to be read, and older sound is dropped.
class SdlMicrophone final : public MicrophoneBackend {
public:
    SdlMicrophone() = default;
    ~SdlMicrophone() override { Close(); }
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    std::string Name() const override { return "Sound card"; }
    bool IsPresent() const override;
    bool Open(std::string& error) override;
    void Close() override;
    void Read(std::vector<float>& samples) override;

private:
    static void Captured(void* self, std::uint8_t* bytes, int size);

    std::uint32_t m_device = 0;
    std::mutex m_mutex;
    std::vector<float> m_captured;  ///< Guarded by the mutex.
};

}  // namespace engine
