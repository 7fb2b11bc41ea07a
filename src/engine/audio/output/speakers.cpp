#include "engine/audio/output/speakers.h"

#include <cstdarg>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <alsa/error.h>

#include "engine/audio/output/voice_mixer.h"

namespace engine {
namespace {

constexpr int kDeviceFrames = 512;

void Fill(void* mixer, Uint8* bytes, int size) {
    static_cast<VoiceMixer*>(mixer)->Render({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

void Ignore(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...) {}

/// Keeps ALSA from printing a line for each place where it looks for a sound card and finds none, while the device
/// is opened: when there is no card, the one reason that comes back says so. Afterwards ALSA prints as before.
class QuietAlsa {
public:
    QuietAlsa() { snd_lib_error_set_handler(Ignore); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace

Speakers::Speakers(VoiceMixer& mixer) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());

    const SDL_AudioSpec wanted{.freq = kOutputRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = kDeviceFrames,
                               .callback = Fill,
                               .userdata = &mixer};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    SDL_PauseAudioDevice(m_device, 0);
}

Speakers::~Speakers() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
