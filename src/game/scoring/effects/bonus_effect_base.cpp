/*
 * Fills a bonus text and reveals it after a delay. Init writes the name and score, then starts
 * EffectRoutine, which hides the parts, waits, shows them and plays the animation and sound. While
 * the component is enabled, a localisation event rewrites the name.
 */
#include "game/scoring/effects/bonus_effect_base.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"

namespace orvex {

DESCRIBE_TYPE(BonusEffectBase) {
    FIELD(m_delay);
    FIELD(m_bonusText);
    FIELD(m_scoreText);
    FIELD(m_particleEffect);
    FIELD(m_bonusTextString);
    FIELD(m_scoreTextFormat);
    FIELD(m_animation);
    FIELD(m_soundEffect);
}

void BonusEffectBase::OnEnable() { Localisation::OnLocalize->Subscribe(this, &BonusEffectBase::OnLocalize); }

void BonusEffectBase::OnDisable() { Localisation::OnLocalize->Unsubscribe(this, &BonusEffectBase::OnLocalize); }

void BonusEffectBase::Init(const EffectInformation& information) {
    // This call and EffectRoutine are virtual, so a subclass must store whatever its overrides
    // read before it calls this Init.
    UpdateBonusName();
    if (m_scoreText) m_scoreText->SetText(Format(m_scoreTextFormat, information.m_score));
    StartRoutine(EffectRoutine());
}

void BonusEffectBase::UpdateBonusName() {
    if (m_bonusText) m_bonusText->SetText(m_bonusTextString.Text());
}

Routine BonusEffectBase::EffectRoutine() {
    // Hides the parts first, so that a reused effect does not show its new text during the delay.
    SetSceneObjectsActive(false);
    co_await Seconds(m_delay);
    SetSceneObjectsActive(true);
    if (m_animation) m_animation->Play();
    Play(m_soundEffect);
}

void BonusEffectBase::SetSceneObjectsActive(bool active) {
    if (m_particleEffect) m_particleEffect->SetActive(active);
    if (m_bonusText) m_bonusText->Owner().SetActive(active);
    if (m_scoreText) m_scoreText->Owner().SetActive(active);
}

void BonusEffectBase::Play(const Ref<ISound>& sound) const {
    if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
