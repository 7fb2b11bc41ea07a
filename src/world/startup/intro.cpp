#include "world/startup/intro.h"

#include "audio/mixer/audio_mixer_manager.h"
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/animation/animator/animator.h"
#include "engine/render/components/camera.h"
#include "platform/high_performance.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"

namespace orvex {
namespace {

constexpr float kFilmSeconds = 34.5F;
constexpr float kReturningPauseSeconds = 0.5F;
constexpr float kReturningFadeSeconds = 1.5F;

}  // namespace

DESCRIBE_TYPE(Intro) {
    FIELD(m_introSequenceAnimator).Required();
    FIELD(m_visionBlockerBlackOrvex2logo).Required();
    FIELD(m_layerMask);
    FIELD(m_introFade).Required();
    FIELD(continueClickFluteSound).Required();
    FIELD(m_centerPosition).Required();
}

Routine Intro::Run() {
    auto& areas = PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>();
    const bool isReturning = areas.IntroSequenceSeen();
    TakeOverView();

    m_skipped = isReturning && Platform::ProviderBase::Instance->HasInvite();
    const std::string_view logo = m_skipped ? LogoOnly : StartupIntro;
    m_introSequenceAnimator->Play(logo);
    co_await Seconds(GetAnimationLength(logo));
    if (m_skipped) co_return EndIntro();

    co_await WaitForInput();
    continueClickFluteSound->Play(AudioManager::Instance(), kZero);
    if (isReturning) {
        co_await Seconds(kReturningPauseSeconds);
        m_introSequenceAnimator->Play(ReturningPlayerFade);
        co_await WaitUnlessSkipped(kReturningFadeSeconds);
        co_await EndIntro(0.5F, 2);
    } else {
        areas.SetIntroSequenceSeen(true);
        // The film's words are read from where the player stands now, which may not be where the logo was seen.
        LayOutForHead();
        m_introSequenceAnimator->Play(NewPlayerIntro);
        *s_isFilmPlaying = true;
        co_await WaitUnlessSkipped(kFilmSeconds);
        co_await EndIntro(1, 3);
    }
}

void Intro::TakeOverView() {
    Player& player = *Player::Instance;
    player.SettingsButtonBlock.Lock(this);
    m_introFade->Owner().SetParent(&player.Camera()->Owner());
    m_introFade->Owner().SetLocalPose(kZero, Quat());
    LayOutForHead();
    m_introFade->SetFadeLevel(0);
    player.ScreenFade()->SetFadeLevel(0);
    player.CameraCullingMask.Lock(this, m_layerMask);
    AudioMixerManager::SetMixerSnapshot_title(this, 0, true);
    m_visionBlockerBlackOrvex2logo->SetActive(true);
}

// The head need not stand over the rig's origin, nor look along the rig: a player who starts away from the middle of
// the play area would see the title and the words from the side, too near or cut off at the eyes' edges. The intro
// stands where the head stands, at the rig's height and turned as the rig is, so that the rig that is put at its centre
// at the end stays where it is; what it shows is turned to where the head looks.
void Intro::LayOutForHead() {
    const Player& player = *Player::Instance;
    const Vec3 head = player.HeadPosition();
    const Quat rig = player.Owner().Rotation();
    Owner().SetPose({head.x, player.Owner().Position().y, head.z}, rig);
    const Vec3 ahead = Normalized(ProjectOnPlane(player.Facing(), kUp));
    const Quat look = ahead == kZero ? rig : LookRotation(ahead);  // Straight down, the rig's way is as good as any.
    for (Object* const shown : Owner().Children()) shown->SetRotation(look);
}

Routine Intro::EndIntro(float fadeInTime, float fadeOutTime) {
    HoldHighPerformance(*this, true);
    co_await m_introFade->FadeRoutine(fadeInTime, true);
    HandBackView();
    co_await m_introFade->FadeRoutine(fadeOutTime, false, {}, true);
    HoldHighPerformance(*this, false);
    Finish();
}

void Intro::EndIntro() {
    m_introFade->SetFadeLevel(0);
    HandBackView();
    Finish();
}

void Intro::HandBackView() {
    *s_isFilmPlaying = false;
    Player::Instance->TeleportImmediately(*m_centerPosition);
    Player::Instance->CameraCullingMask.Release(this);
    AudioMixerManager::ReleaseSnapshot(this);
}

void Intro::Finish() {
    Player::Instance->SettingsButtonBlock.Release(this);
    Destroy(Owner());
}

void Intro::OnDestroy() {
    *s_isFilmPlaying = false;
    if (m_introFade) Destroy(m_introFade->Owner());
    // Where it went before its end, what it held must go with it.
    if (Player::Instance) {
        Player::Instance->SettingsButtonBlock.Release(this);
        Player::Instance->CameraCullingMask.Release(this);
    }
    AudioMixerManager::ReleaseSnapshot(this);
}

float Intro::GetAnimationLength(std::string_view animationName) const {
    return m_introSequenceAnimator->ClipLength(animationName);
}

Routine Intro::WaitForInput() {
    m_isWaitingForInput = true;
    while (!Player::Instance->RightHandInput()->AnyButton() && !Player::Instance->LeftHandInput()->AnyButton()) {
        co_await NextFrame();
    }
    m_isWaitingForInput = false;
}

Routine Intro::WaitUnlessSkipped(float time) const {
    for (; !m_skipped && time > 0; co_await NextFrame()) time -= Time::Delta();
}

}  // namespace orvex
