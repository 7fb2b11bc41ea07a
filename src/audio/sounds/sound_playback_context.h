#pragma once

#include <memory>
#include <vector>

#include "audio/providers/audio_source_provider.h"
#include "core/utility/ranged_values.h"
#include "engine/math/vector.h"

namespace orvex {

class SoundPlaybackContext;

/// What a caller keeps of a sound that it has played. Dropping it does not stop the sound.
using SoundHandle = std::shared_ptr<SoundPlaybackContext>;

/// One playing instance of a sound: the sources of its clips, and a child for each cue nested in it.
/// The sources stay the provider's, which takes them back when it hands them to another sound.
class SoundPlaybackContext : public std::enable_shared_from_this<SoundPlaybackContext> {
public:
    explicit SoundPlaybackContext(Ref<IAudioSourceProvider> provider) : m_audioProvider(provider) {}

    const Ref<IAudioSourceProvider>& AudioProvider() const { return m_audioProvider; }

    /// Also true between the plays of a continuous cue.
    bool IsPlaying() const;
    /// With the cue's fade-out, if it has one.
    void StopPlayback();
    /// At once.
    void StopSources();

    /// Reaches the children too. A fade in progress overrides it at its next step.
    void SetVolume(float volume);
    void UpdateVolumePercentage(float parentVolumePercent);
    /// Does not reach the children.
    void SetPitch(float pitch);
    /// Does not reach the children.
    void UpdatePosition(Vec3 position);

    /// For the root of a cue: draws its volume and starts its fade-in.
    void Initialise(const RangedFloat& volume, float fadeInTime, float fadeOutTime);
    void AddSource(OwnedAudioSource& source);
    void RemoveSource(const OwnedAudioSource& source);
    void AddChildContext(SoundHandle child);
    void AddRetriggerRoutine(ITimedRoutineWrapper routine);

private:
    static Routine Fade(SoundHandle self, float fadeTime, bool fadeIn);
    void StopIfRunning(const ITimedRoutineWrapper& routine);
    /// Whether nothing that it could still stop or change is its own.
    bool IsSpent() const;

    Ref<IAudioSourceProvider> m_audioProvider;
    std::vector<SoundHandle> m_children;
    std::vector<Ref<OwnedAudioSource>> m_sources;
    std::vector<ITimedRoutineWrapper> m_continuousRetriggerRoutines;
    ITimedRoutineWrapper m_fadeInRoutine;
    float m_fadeOutTime = 0;
    float m_volumePercentage = 1;
    float m_volume = 1;
};

}  // namespace orvex
