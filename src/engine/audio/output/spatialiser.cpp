/*
 * Mixes mono signals into stereo by playing each through an OpenAL source and rendering the device
 * to memory. A slot is an index into `m_sources`: `Acquire` lends it, `Feed` queues one block on
 * it, `Render` mixes the sources and `Release` takes it back. Buffers are made on demand and
 * circulate between the sources' queues and `m_spareBuffers`.
 */
#include "engine/audio/output/spatialiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <glm/trigonometric.hpp>

#include "engine/audio/output/voice.h"

namespace engine {
namespace {

constexpr int kSlots = 96;

/// A source stops when its queue runs dry, so each one runs this much silence behind what it is fed.
constexpr std::array<float, 32> kLeadIn{};

/// The radius of a ball, one metre away, that fills the given angle as OpenAL measures it.
float RadiusForSpread(float degrees) {
    // Up to 180 degrees the listener is outside the ball: 60 degrees gives sin 30 = 0.5. Beyond
    // that the listener is inside: 270 gives 180 / 90 = 2. Both formulas give 1 at 180, and the
    // clamp to 359 keeps the divisor above zero.
    const float half = glm::radians(std::clamp(degrees, 0.0f, 359.0f)) / 2;
    return degrees <= 180 ? std::sin(half) : 180 / (360 - 2 * glm::degrees(half));
}

}  // namespace

struct Spatialiser::Device {
    /// Makes the context current on the calling thread for as long as it lives.
    struct Scope {
        // Scopes must not nest, since the end of the inner one leaves no context current. `Queue`
        // and `ReclaimBuffers` therefore rely on their caller's.
        explicit Scope(const Device& device) { alcSetThreadContext(device.context.get()); }
        ~Scope() { alcSetThreadContext(nullptr); }
    };

    // Declared before the context so that it is destroyed after it; OpenAL does not close a device
    // that still has a context.
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> loopback{alcLoopbackOpenDeviceSOFT(nullptr), alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
};

Spatialiser::Spatialiser() : m_device(std::make_unique<Device>()) {
    // clang-format off
    constexpr std::array<ALCint, 11> kAttributes{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, kOutputRate,
        ALC_HRTF_SOFT, ALC_TRUE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0};
    // clang-format on
    if (m_device->loopback) m_device->context.reset(alcCreateContext(m_device->loopback.get(), kAttributes.data()));
    if (!m_device->context) throw std::runtime_error("OpenAL has no loopback device");

    const Device::Scope scope(*m_device);
    // Loudness is already in the signal, so OpenAL must not weaken it by distance.
    alDistanceModel(AL_NONE);
    m_sources.resize(kSlots);
    alGenSources(kSlots, m_sources.data());
    for (int slot = 0; slot < kSlots; ++slot) m_freeSlots.push_back(slot);
}

Spatialiser::~Spatialiser() {
    const Device::Scope scope(*m_device);
    // Sources go first, because a buffer still queued on a source cannot be deleted.
    alDeleteSources(kSlots, m_sources.data());
    alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
}

int Spatialiser::Acquire() {
    if (m_freeSlots.empty()) return kNoSlot;
    const int slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    return slot;
}

void Spatialiser::Release(int slot) {
    const Device::Scope scope(*m_device);
    // Stopping marks the whole queue as processed, so the next line gets every buffer back.
    alSourceStop(m_sources[slot]);
    ReclaimBuffers(m_sources[slot]);
    m_freeSlots.push_back(slot);
}

void Spatialiser::Feed(int slot, std::span<const float> signal, const glm::vec3& direction, float spread) {
    const Device::Scope scope(*m_device);
    const ALuint source = m_sources[slot];
    alSource3f(source, AL_POSITION, direction.x, direction.y, -direction.z);  // OpenAL looks down -Z.
    alSourcef(source, AL_SOURCE_RADIUS, RadiusForSpread(spread));

    // Read before anything is queued: a source that is new or has run dry gets 32 frames of
    // silence first and is started again. Those frames stay queued behind playback, which delays
    // the sound by that much.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    ReclaimBuffers(source);
    if (state != AL_PLAYING) Queue(source, kLeadIn);
    Queue(source, signal);
    if (state != AL_PLAYING) alSourcePlay(source);
}

void Spatialiser::Render(std::span<float> stereo) {
    // Works on the device, not on the current context, so it needs no `Scope`. The count is in
    // stereo frames, half the number of floats.
    alcRenderSamplesSOFT(m_device->loopback.get(), stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

void Spatialiser::Queue(unsigned source, std::span<const float> signal) {
    if (m_spareBuffers.empty()) {
        // `m_buffers` keeps the name of each buffer for the destructor, wherever the buffer is
        // queued.
        alGenBuffers(1, &m_buffers.emplace_back());
        m_spareBuffers.push_back(m_buffers.back());
    }
    const ALuint buffer = m_spareBuffers.back();
    m_spareBuffers.pop_back();
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, signal.data(), static_cast<ALsizei>(signal.size_bytes()), kOutputRate);
    alSourceQueueBuffers(source, 1, &buffer);
}

void Spatialiser::ReclaimBuffers(unsigned source) {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) alSourceUnqueueBuffers(source, 1, &m_spareBuffers.emplace_back());
}

}  // namespace engine
