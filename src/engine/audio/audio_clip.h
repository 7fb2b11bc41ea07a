#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/sound_file.h"
#include "engine/content/asset.h"

namespace engine {

/// A WAV or Ogg file. Its length is known from the start; its samples are decoded only when someone needs them.
class AudioClip : public Asset {
    DECLARE_TYPE(AudioClip, Asset);

public:
    /// Throws std::runtime_error for a damaged file.
    explicit AudioClip(std::filesystem::path file);
    /// A clip made by code, which is always loaded.
    explicit AudioClip(SoundSamples samples);

    const SoundFormat& Format() const { return m_format; }
    /// In seconds.
    float Length() const { return static_cast<float>(m_format.Length()); }

    bool IsLoaded() const { return m_samples != nullptr; }
    /// Decodes the file now, so that the first play need not. One that fails is logged and plays as silence.
    void LoadAudioData();
    void UnloadAudioData();
    const std::shared_ptr<const SoundSamples>& Samples();

    /// A file cut short plays as far as it goes, and is reported here.
    void Check(Faults& faults) const override;

private:
    std::filesystem::path m_file;
    SoundFormat m_format;
    std::shared_ptr<const SoundSamples> m_samples;
};

}  // namespace engine
