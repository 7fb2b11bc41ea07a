/*
 * Counts cuts in a row, climbs through the streak tiers as the count grows, and falls back to the
 * first tier on a break. Cuts and explosions arrive as events, while grids and flames call
 * BreakStreak directly for missed and deflected fruit. SetCount and ShowTier keep the labels and
 * materials in step, and OnStreakTierChanged passes each new tier on to effects and flames. Those
 * reach the names and materials through Instance, so OnEnable has an order to keep.
 */
#include "game/rhythm/streaks/streak_manager.h"

#include <fmt/format.h>

#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/render/assets/material.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "game/rhythm/streaks/streak_effect.h"
#include "game/rhythm/streaks/streak_fruit_effect.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/bomb.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {
namespace {

const ShaderName kRimColor = "_RimColor";
const ShaderName kRimMin = "_RimMin";
const ShaderName kInnerColor = "_InnerColor";
const ShaderName kOuterColor = "_OuterColor";
const ShaderName kOutlineColor = "_OutlineColor";
const ShaderName kUnderlayColor = "_UnderlayColor";

constexpr float kRimMinInStreak = 0.1f;
constexpr float kRimMinAtRest = 0.274f;

/// Has both labels wear a new copy of the first one's material.
std::unique_ptr<Material> ShareCopy(TextGraphic& first, TextGraphic& second) {
    // The labels are given the bare pointer and the caller keeps the ownership, so the copy has to
    // last as long as they wear it.
    std::unique_ptr<Material> copy = first.FontMaterial().Copy();
    first.SetFontMaterial(copy.get());
    second.SetFontMaterial(copy.get());
    return copy;
}

}  // namespace

// The first tier is the state at rest. The requirement of each later one is the count of cuts at
// which it begins, so they should rise along the list.
DESCRIBE_TYPE(StreakTier) {
    FIELD(m_tierName);
    FIELD(m_tierMultiplier);
    FIELD(m_tierStreakRequirement);
    FIELD(m_streakEffect);
    FIELD(m_tierMultiplierString);
    FIELD(m_tierPrimaryColor);
    FIELD(m_tierSecondaryColor);
    FIELD(m_tierTertiaryColor);
}

DESCRIBE_TYPE(StreakManager) {
    FIELD(m_streakName);
    FIELD(m_streakBreakName);
    FIELD(m_streakTiers).Required();
    FIELD(m_streakCountText).Required();
    FIELD(m_streakCountTitleText).Required();
    FIELD(m_streakMultiplierText).Required();
    FIELD(m_streakMultiplierTitleText).Required();
    FIELD(m_streakBreakEffect).Required();
    FIELD(m_streakBreakEffectText).Required();
    FIELD(m_streakFruitEffect).Required();
    FIELD(m_fruitBaseMaterial).Required();
    FIELD(m_streakImproveAnimations);
}

StreakManager::StreakManager() = default;
StreakManager::~StreakManager() = default;

// Null when the wave manager is of another kind, so its users test it first.
void StreakManager::OnCreate() { m_waveManagerRhythm = WaveManager::Instance.As<orvex::WaveManagerRhythm>(); }

void StreakManager::OnEnable() {
    // Set before the effects are spawned, because they look up their names through it.
    Instance = this;
    m_highestStreakTier = m_numStreaksStarted = m_currentStreakTierID = 0;
    IsInStreak = false;
    // At least one tier is needed, since the first is what a streak starts from and returns to.
    m_currentStreakTier = m_streakTiers.at(0);
    for (const Ref<StreakTier>& tier : m_streakTiers) {
        m_streakNames[tier] = fmt::format("{0} {1}", tier->m_tierName.Text(), m_streakName.Text());
        m_streakMultiplierNames[tier] = fmt::format("{}!", tier->m_tierName.Text());
    }
    // Each effect asks for its name as it is given its tier, so the names above must be complete.
    SpawnStreakEffects();
    m_streakBreakEffectText->SetText(m_streakBreakName.Text());
    // ShowTier colours these copies, so they must exist before it runs.
    CopyMaterials();
    SetCount(0);
    ShowTier();
    Fruit::OnFruitSliced->Subscribe(this, &StreakManager::OnFruitSliced);
    Bomb::OnBombExploded->Subscribe(this, &StreakManager::OnBombExploded);
}

void StreakManager::OnDisable() {
    Fruit::OnFruitSliced->Unsubscribe(this, &StreakManager::OnFruitSliced);
    Bomb::OnBombExploded->Unsubscribe(this, &StreakManager::OnBombExploded);
}

void StreakManager::SpawnStreakEffects() {
    RecycleStreakEffects();  // Those of an earlier enabling would show twice, and never go back.
    for (int index = 0; index < std::ssize(m_streakTiers); ++index) {
        const Ref<StreakTier>& tier = m_streakTiers[index];
        if (!tier->m_streakEffect) continue;
        const Ref<StreakEffect> effect = ObjectPool::GetObject<StreakEffect>(tier->m_streakEffect, &Owner());
        if (!effect) continue;
        effect->Owner().SetLocalPose(kZero, Quat());
        effect->Owner().SetLocalScale(kOne);
        // Effects start dark, those of the first tier too, until a tier change is raised.
        effect->SetEffectsActive(false);
        effect->SetStreakTier(tier, index);
        m_streakEffects.push_back(effect);
    }
}

void StreakManager::RecycleStreakEffects() {
    // The member is emptied before the loop, which works through the old list on its own.
    for (const Ref<StreakEffect>& effect : std::exchange(m_streakEffects, {}))
        if (effect) effect->RecycleEffect();
}

void StreakManager::CopyMaterials() {
    m_textMaterial = ShareCopy(*m_streakCountTitleText, *m_streakMultiplierTitleText);
    m_numberMaterial = ShareCopy(*m_streakCountText, *m_streakMultiplierText);
    // The base material is only read. Its rim colour is kept so that the copy can return to it
    // when the streak ends.
    m_fruitStreakRimDefaultColor = m_fruitBaseMaterial->GetColor(kRimColor);
    m_fruitStreakMaterial = m_fruitBaseMaterial->Copy();
}

// Called by the first flame to be enabled. Until then there is nothing for TintFlames to colour.
void StreakManager::SetupFruitEffectMaterial(const Material& material) { m_fruitEffectMaterial = material.Copy(); }

Ref<StreakFruitEffect> StreakManager::SpawnStreakFruitEffect(Object& parent) const {
    return ObjectPool::GetObject(m_streakFruitEffect, kZero, m_streakFruitEffect->Owner().LocalRotation(), &parent);
}

void StreakManager::OnFruitSliced(Fruit&, FruitHalf*, FruitHalf*, const FruitSlicedEvent& sliced) {
    // A cut bomb ends the streak and isn't counted as a cut.
    if (sliced.m_fruitConfig->m_isBomb) return BreakStreak(StreakBreakingReason::BombSliced);
    SetCount(m_currentStreakCount + 1);
    // The last tier is ruled out first, since it has no next entry to read. If the next tier
    // requires 10, the tenth cut climbs to it. One cut climbs one tier at most.
    if (!InFinalStreak() && m_currentStreakCount >= m_streakTiers[m_currentStreakTierID + 1]->m_tierStreakRequirement)
        ClimbTier();
}

void StreakManager::OnBombExploded(Bomb&, BombExplosionReason reason) {
    switch (reason) {
        case BombExplosionReason::HitPlayerFace: return BreakStreak(StreakBreakingReason::BombToTheFace);
        case BombExplosionReason::Sliced: return BreakStreak(StreakBreakingReason::BombSliced);
    }
    // Both known reasons return above, so only an unexpected value gets here, and it leaves the
    // streak alone.
    Logging::LogError(fmt::format("explosion reason unknown:{0}", static_cast<int>(reason)));
}

void StreakManager::ClimbTier() {
    // Only the step out of the first tier starts a streak. Further climbs belong to the same one.
    if (m_currentStreakTierID == 0) ++m_numStreaksStarted;
    m_currentStreakTier = m_streakTiers[++m_currentStreakTierID];
    m_highestStreakTier = std::max(m_highestStreakTier, m_currentStreakTierID);
    for (const Ref<AuthoredTween>& animation : m_streakImproveAnimations) animation->Play();
    // Hides what an earlier break may have left showing.
    m_streakBreakEffect->SetActive(false);
    ShowTier();
    TintFlames();
    IsInStreak = true;
    // Raised last, so that listeners find the tier, the colours and IsInStreak up to date.
    OnStreakTierChanged->Raise(m_currentStreakTier, m_currentStreakTierID);
}

void StreakManager::BreakStreak(StreakBreakingReason reason) {
    // Kept for the analytics event, because SetCount clears the member before that is sent.
    const int count = m_currentStreakCount;
    m_currentStreakTierID = 0;
    IsInStreak = false;
    // With nothing counted there is nothing to announce. A cut bomb can arrive here both as a cut
    // and as an explosion, and the second call stops at this line. A count of 3 still in the first
    // tier does go on and shows the break.
    if (count == 0) return;

    m_streakBreakEffect->SetActive(true);
    m_currentStreakTier = m_streakTiers[0];
    SetCount(0);
    ShowTier();
    OnStreakBroken->Raise();
    OnStreakTierChanged->Raise(m_currentStreakTier, 0);

    // There may be no current game or rhythm wave manager. The event then carries an empty level
    // or a beat of -1.
    const Ref<GameManager> game = GameManager::CurrentGame;
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::RhythmStreakBroken{
        .levelID = game ? game->CurrentlySelectedLevel()->m_id : std::string(),
        .currentBeat = m_waveManagerRhythm ? m_waveManagerRhythm->CurrentBeat() : -1,
        .reason = reason,
        .currentStreakCount = count,
    });
}

void StreakManager::SetCount(int count) {
    m_currentStreakCount = count;
    m_streakCountText->SetText(std::to_string(count));
}

void StreakManager::ShowTier() {
    const StreakTier& tier = *m_currentStreakTier;
    m_streakMultiplierText->SetText(tier.m_tierMultiplierString);
    m_streakMultiplierTitleText->SetText(m_streakMultiplierNames[m_currentStreakTier]);
    // The four labels share these two copies, one for the titles and one for the numbers, so each
    // colour is set once for a pair.
    for (Material* material : {m_textMaterial.get(), m_numberMaterial.get()}) {
        material->SetColor(kOutlineColor, tier.m_tierSecondaryColor);
        material->SetColor(kUnderlayColor, tier.m_tierTertiaryColor);
    }
    for (const Ref<TextGraphic>& label :
         {m_streakCountText, m_streakCountTitleText, m_streakMultiplierText, m_streakMultiplierTitleText})
        label->SetColor(tier.m_tierPrimaryColor);

    // In the first tier the fruit go back to the saved rim colour instead of taking the tier's
    // own.
    const bool isLit = m_currentStreakTierID >= 1;
    m_fruitStreakMaterial->SetColor(kRimColor, isLit ? tier.m_tierPrimaryColor : m_fruitStreakRimDefaultColor);
    m_fruitStreakMaterial->SetFloat(kRimMin, isLit ? kRimMinInStreak : kRimMinAtRest);
}

// Called on a climb but not on a break, so the shared flame material keeps the colours of the last
// tier climbed to until the next climb.
void StreakManager::TintFlames() {
    if (!m_fruitEffectMaterial) return;
    m_fruitEffectMaterial->SetColor(kInnerColor, m_currentStreakTier->m_tierPrimaryColor);
    m_fruitEffectMaterial->SetColor(kOuterColor, m_currentStreakTier->m_tierSecondaryColor);
}

}  // namespace orvex
