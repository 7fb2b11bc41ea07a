/*
 * Turns input focus, headset mounting and direct requests into one shared paused flag. The headset
 * handlers store their own flag first and then call `SetPaused`, which tests those flags. A change
 * that passes adjusts time and audio, sets the movement block and is raised to subscribers last,
 * when the rest is already in place.
 */
#include "platform/application_state_manager.h"

#include <fmt/format.h>

#include "analytics/analytics_service.h"
#include "analytics/events/application_events.h"
#include "audio/mixer/audio_mixer_manager.h"
#include "core/logging/logging.h"
#include "engine/input/headset.h"
#include "platform/game_status.h"
#include "platform/provider_base.h"
#include "platform/session.h"

namespace orvex::Platform {
namespace {

using Analytics::AnalyticsService;

constexpr float kAudioFadeTime = 0.5f;
/// Seconds of game time for which the processor is kept fast after the headset is put on.
constexpr float kWakeUpBoostTime = 10;

}  // namespace

DESCRIBE_TYPE(ApplicationStateManagerBase) {
    FIELD(MaxPauseTimeBeforeNewSession);
    OPERATION(SetPaused);
}

void ApplicationStateManagerBase::SetPaused(bool isPaused) {
    Logging::LogAlways(fmt::format("SetPaused isPaused: {} wasPaused: {} HasInputFocus: {} HasVrFocus: {}", isPaused,
                                   IsPaused(), HasInputFocus(), HasVrFocus()),
                       this);
    // Repeats are ignored, and a resume needs both kinds of focus. If both were lost, mounting the
    // headset alone leaves the game paused; regaining input focus then resumes it.
    if (isPaused == IsPaused() || (!isPaused && !(HasVrFocus() && HasInputFocus()))) return;

    *s_isPaused = isPaused;
    if (isPaused) {
        Pause();
    } else {
        Resume();
    }
    if (IPlayerStatus::Instance) IPlayerStatus::Instance->SetMovementBlocked(*this, isPaused);
    OnApplicationStateChanged->Raise(isPaused);
}

void ApplicationStateManagerBase::OnCreate() {
    ProviderBase::OnPlatformProviderInitialized->Subscribe(this,
                                                           &ApplicationStateManagerBase::OnPlatformProviderInitialized);
    Owner().Persist();
}

void ApplicationStateManagerBase::OnApplicationQuit() {
    *s_isQuitting = true;
    AnalyticsService::EmitEvent(Analytics::Events::ApplicationQuit());
}

void ApplicationStateManagerBase::OnPlatformProviderInitialized() {
    AnalyticsService::EmitEvent(Analytics::Events::ApplicationStart());
    // Keeps the start event from being sent again if the provider reports initialisation once
    // more.
    ProviderBase::OnPlatformProviderInitialized->UnsubscribeAll(this);
}

void ApplicationStateManagerBase::Pause() {
    // Saved even when time is not stopped below, because `Resume` restores it in every case.
    m_timeScaleOnPause = Time::Scale();
    // Unscaled time, since the scaled clock stands still at scale 0 and could not measure the
    // pause.
    m_timeOnPause = Time::UnscaledNow();
    const Ref<AudioMixerManager> mixer = AudioMixerManager::Instance();
    // During a game, or without a mixer, time runs on through the pause.
    if (mixer && !Session::InGame()) {
        Time::SetScale(0);
        mixer->FadeAudio(this, false, kAudioFadeTime);
    }
    AnalyticsService::EmitEvent(Analytics::Events::ApplicationPause());
}

void ApplicationStateManagerBase::Resume() {
    Time::SetScale(m_timeScaleOnPause);
    if (const Ref<AudioMixerManager> mixer = AudioMixerManager::Instance())
        mixer->FadeAudio(this, true, kAudioFadeTime);
    AnalyticsService::EmitEvent(Analytics::Events::ApplicationResume());
    // A pause of exactly the limit keeps the session. The resume event above is emitted before the
    // ID changes.
    if (Time::UnscaledNow() - m_timeOnPause > MaxPauseTimeBeforeNewSession) AnalyticsService::GenerateNewSessionID();
}

DESCRIBE_TYPE(ApplicationStateManager) {}

void ApplicationStateManager::OnCreate() {
    ApplicationStateManagerBase::OnCreate();
    *s_hasInputFocus = true;
    Headset& headset = Headset::Get();
    headset.OnInputFocusLost.Subscribe(this, &ApplicationStateManager::LostInputFocus);
    headset.OnInputFocusAcquired.Subscribe(this, &ApplicationStateManager::AcquiredInputFocus);
    headset.OnMounted.Subscribe(this, &ApplicationStateManager::OnHmdMounted);
    headset.OnUnmounted.Subscribe(this, &ApplicationStateManager::OnHmdUnmounted);
}

void ApplicationStateManager::LostInputFocus() {
    *s_hasInputFocus = false;
    SetPaused(true);
}

void ApplicationStateManager::AcquiredInputFocus() {
    *s_hasInputFocus = true;
    SetPaused(false);
}

void ApplicationStateManager::OnHmdMounted() {
    *s_hasVrFocus = true;
    SetPaused(false);
    // Started even if the resume was refused for want of input focus.
    StartRoutine(AwakeHighPerformanceMode());
}

void ApplicationStateManager::OnHmdUnmounted() {
    *s_hasVrFocus = false;
    SetPaused(true);
}

Routine ApplicationStateManager::AwakeHighPerformanceMode() {
    // The reference is held across the wait, so the lock is released on the provider that took it,
    // even if `Instance` has changed.
    const Ref<ProviderBase> provider = ProviderBase::Instance;
    if (provider) provider->HighPerformanceModeCPU.Lock(this, ProviderBase::HighPerformanceType::High);
    co_await Seconds(kWakeUpBoostTime);
    if (provider) provider->HighPerformanceModeCPU.Release(this);
}

}  // namespace orvex::Platform
