#pragma once

#include <vector>

namespace engine {

class AudioSource;

/// The audio clock, and where sound goes. A run starts with no output: sources then keep exact time, but nothing is
/// decoded or mixed.
class AudioSystem {
public:
    /// Seconds since the run began. It stands still during a frame, advances with every frame whatever the time scale,
    /// and follows the sound card when there is one.
    static double Clock();

    /// Plays through the sound card for the rest of the run. Without one, it says so and the game runs on in silence.
    static bool OpenSpeakers();

    /// Mixes to memory instead, exactly as much as each frame lasts.
    static void StartRecording();
    /// What has been mixed since the last call: left and right in turn, at `kOutputRate`.
    static std::vector<float> TakeRecording();

private:
    friend class AudioSource;

    static void NotePlaying(AudioSource& source);
};

}  // namespace engine
