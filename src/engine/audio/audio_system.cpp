/*
 * Holds a run's audio output and the lead of the audio clock over the unscaled clock. Creating the
 * state registers two systems: one adds the output's clock correction while devices are polled,
 * the other updates the output in the sound stage. Both do nothing while there is no output.
 */
#include "engine/audio/audio_system.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/audio/audio_output.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"

namespace engine {
namespace {

struct State {
    State() {
        Runtime::AddSystem(Stage::PollDevices, [this] {
            if (output) clockLead += output->ClockCorrection();
        });
        Runtime::AddSystem(Stage::Sound, [this] {
            if (output) output->Update();
        });
    }

    std::unique_ptr<AudioOutput> output;
    double clockLead = 0;  ///< Over the unscaled clock.
    bool hasTriedSpeakers = false;
};

PerRun<State> state;

// Checks first, so that a mere question does not create the state and register its systems.
AudioOutput* Output() { return state.IfCreated() ? state->output.get() : nullptr; }

}  // namespace

double AudioSystem::Clock() { return Time::PreciseUnscaledNow() + (state.IfCreated() ? state->clockLead : 0); }

bool AudioSystem::OpenSpeakers() {
    // The speakers are tried once in a run. Later calls only tell whether they are in use now,
    // which is false once StartRecording() has replaced them.
    if (std::exchange(state->hasTriedSpeakers, true)) return Output() && Output()->HasSpeakers();
    try {
        state->output = std::make_unique<AudioOutput>(AudioOutput::Target::Speakers);
        return true;
    } catch (const std::runtime_error& error) {
        LogWarning("There is no sound device ({}), so the game will be silent.", error.what());
        return false;
    }
}

void AudioSystem::StartRecording() { state->output = std::make_unique<AudioOutput>(AudioOutput::Target::Memory); }

std::vector<float> AudioSystem::TakeRecording() { return Output() ? Output()->TakeRecording() : std::vector<float>(); }

void AudioSystem::NotePlaying(AudioSource& source) {
    if (Output()) Output()->Add(source);
}

}  // namespace engine
