/*
 * Registers the importer for WAV and Ogg files and gives clips their samples on demand.
 * Construction from a file reads only its format; Samples() goes through LoadAudioData(), which
 * decodes once and keeps the result until UnloadAudioData() drops it.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>
#include <utility>

#include "engine/system/log.h"

namespace engine {
namespace {

std::unique_ptr<Asset> ImportClip(const std::filesystem::path& file) {
    try {
        return std::make_unique<AudioClip>(file);
    } catch (const std::runtime_error& error) {
        throw ContentFault(error.what());
    }
}

std::string DescribeMissingFrames(const SoundFormat& format) {
    return fmt::format("is cut short: {} of its {} frames are missing", format.missingFrames,
                       format.frames + format.missingFrames);
}

// Initialised for its side effect. Because of the &&, ".ogg" is registered only if the first call
// returned true.
[[maybe_unused]] const bool kRegistered =
    RegisterImporter(".wav", &ImportClip) && RegisterImporter(".ogg", &ImportClip);

}  // namespace

DESCRIBE_TYPE(AudioClip) {}

AudioClip::AudioClip(std::filesystem::path file) : m_file(std::move(file)), m_format(ReadSoundFormat(m_file)) {}

// m_format is declared before m_samples, so the format is copied before the samples are moved
// away.
AudioClip::AudioClip(SoundSamples samples)
    : m_format(samples.format), m_samples(std::make_shared<SoundSamples>(std::move(samples))) {}

void AudioClip::LoadAudioData() {
    if (m_samples) return;
    try {
        m_samples = std::make_shared<SoundSamples>(DecodeSound(m_file));
        if (m_samples->format.missingFrames > 0)
            LogWarning("{} {}", m_file.string(), DescribeMissingFrames(m_samples->format));
    } catch (const std::runtime_error& error) {
        LogError("{}: {}", m_file.string(), error.what());
        // An empty object rather than null counts as loaded, so a failing file is not decoded and
        // logged again on each call.
        m_samples = std::make_shared<SoundSamples>();
    }
}

void AudioClip::Check(Faults& faults) const {
    if (m_format.missingFrames > 0)
        faults.push_back(fmt::format("{} {}", m_file.filename().string(), DescribeMissingFrames(m_format)));
}

void AudioClip::UnloadAudioData() {
    // A clip without a file could not be decoded again, so it keeps its samples.
    if (!m_file.empty()) m_samples.reset();
}

const std::shared_ptr<const SoundSamples>& AudioClip::Samples() {
    LoadAudioData();
    return m_samples;
}

}  // namespace engine
