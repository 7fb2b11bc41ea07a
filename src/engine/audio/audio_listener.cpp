/*
 * Keeps the enabled listeners of a run in the order they were enabled, so disabling the newest
 * hands hearing back to the one before.
 */
#include "engine/audio/audio_listener.h"

#include <vector>

namespace engine {
namespace {

PerRun<std::vector<Ref<AudioListener>>> enabledListeners;

}  // namespace

DESCRIBE_TYPE(AudioListener) {}

Ref<AudioListener> AudioListener::Current() { return enabledListeners->empty() ? nullptr : enabledListeners->back(); }

void AudioListener::OnEnable() { enabledListeners->emplace_back(this); }

void AudioListener::OnDisable() { std::erase(*enabledListeners, this); }

}  // namespace engine
