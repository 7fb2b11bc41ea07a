/*
 * Records mono float sound from SDL's default capture device. SDL calls `Captured` on its own
 * thread, which appends to `m_captured` under the mutex, and `Read` moves all of it out under the
 * same mutex. A non-zero `m_device` means that both the device and one reference to SDL's audio
 * subsystem are held, and `Close` gives both back.
 */
#include "engine/audio/capture/sdl_microphone.h"

#include <SDL.h>

#include "engine/system/system_info.h"

namespace engine {
namespace {

constexpr int kDeviceFrames = 480;  ///< 10 ms a callback.
constexpr std::size_t kMostWaiting = kCaptureRate;

}  // namespace

bool SdlMicrophone::IsPresent() const { return m_device != 0 || HasMicrophone(); }

bool SdlMicrophone::Open(std::string& error) {
    if (m_device != 0) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts whatever the card records to this.
    const SDL_AudioSpec wanted{.freq = kCaptureRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = kDeviceFrames,
                               .callback = &SdlMicrophone::Captured,
                               .userdata = this};
    m_device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
    if (m_device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so no callback runs before this.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlMicrophone::Close() {
    if (m_device == 0) return;
    // Closed before the mutex is taken: SDL waits for a running callback, which may itself want
    // the mutex. Afterwards nothing can append, so the clear below leaves no old sound for the
    // next `Open`.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
    const std::scoped_lock lock(m_mutex);
    m_captured.clear();
}

void SdlMicrophone::Read(std::vector<float>& samples) {
    const std::scoped_lock lock(m_mutex);
    samples.insert(samples.end(), m_captured.begin(), m_captured.end());
    m_captured.clear();
}

void SdlMicrophone::Captured(void* self, std::uint8_t* bytes, int size) {
    auto& microphone = *static_cast<SdlMicrophone*>(self);
    const auto* first = reinterpret_cast<const float*>(bytes);
    const std::scoped_lock lock(microphone.m_mutex);
    microphone.m_captured.insert(microphone.m_captured.end(), first, first + size / sizeof(float));
    // With `kMostWaiting` samples waiting and 480 more arriving, the oldest 480 go.
    if (microphone.m_captured.size() > kMostWaiting) {
        microphone.m_captured.erase(microphone.m_captured.begin(),
                                    microphone.m_captured.end() - static_cast<std::ptrdiff_t>(kMostWaiting));
    }
}

}  // namespace engine
