/*
 * Runs the combo blitz: OnCombo speeds up the waves and counts combos, and enough of them make
 * UpgradeBlitz raise the tier, pay its reward and light the blades. Each counted combo restarts a
 * time window that OnFrame runs down; when it expires, ResetBlitz takes everything back to the
 * start. A tier of -1 means that no blitz is active. The blades are looked up from the player's
 * hands when needed and then kept.
 */
#include "game/manager/arcade/combo_blitz_manager.h"

#include <algorithm>

#include "core/pools/object_pool.h"
#include "engine/render/components/camera.h"
#include "game/manager/arcade/game_manager_arcade.h"
#include "game/waves/wave_manager_arcade.h"
#include "gameplay/weapons/blade/blade.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

/// The cuts that make a combo count, and that earn each step of speed.
constexpr int kCutsPerStep = 3;

Ref<Blade> HeldBlade(const IHand& hand) {
    const Ref<Grabbable> held = hand.CurrentGrabbedObject();
    return held && Utils::ConvertTagIntoItemType(held->Owner().Tag()) == ItemType::Blade ? held->GetComponent<Blade>()
                                                                                         : nullptr;
}

}  // namespace

DESCRIBE_TYPE(ComboBlitzTier) {
    FIELD(m_tierName);
    FIELD(m_tierScoreReward);
    FIELD(m_tierEffect);
}

DESCRIBE_TYPE(ComboBlitzManager::BlitzTier) {
    FIELD(m_comboBlitzTierConfig).Required();
    FIELD(m_onTierAchieved);
}

DESCRIBE_TYPE(ComboBlitzManager) {
    FIELD(m_comboTotalRequiredToBlitz);
    FIELD(m_comboBlitzTimeWindow);
    FIELD(m_comboEffectOffset);
    FIELD(m_comboBlitzTiers).Required();
    FIELD(m_onComboBlitzEnd);
    OPERATION(RestartTimeWindow);
}

void ComboBlitzManager::OnEnable() {
    Instance = this;
    m_timeSpentInMaxTier = 0;
    m_gameManagerArcade = GameManager::CurrentGame.As<GameManagerArcade>();
    // Drops blades kept from an earlier enabling, so that the hands are looked at afresh.
    m_blades = {};
    AttemptToAssignBlades();
}

void ComboBlitzManager::OnDestroy() {
    ResetBlitz();
    // Another manager may have taken over Instance since, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void ComboBlitzManager::OnFrame() {
    if (GameManager::CurrentGame && GameManager::CurrentGame->IsPaused()) return;
    if (m_timeWindowActive) {
        // The window follows game time, so slow motion stretches it, while the time in the top
        // tier counts unscaled. A reset comes first, so the frame in which the window expires adds
        // nothing to that time.
        m_blitzTimeWindowTimer -= Time::Delta();
        if (m_blitzTimeWindowTimer <= 0) ResetBlitz();
    }
    if (IsInMaxTier()) m_timeSpentInMaxTier += Time::UnscaledDelta();
}

void ComboBlitzManager::OnCombo(int comboSize) {
    if (comboSize < kCutsPerStep) return;
    // Whole steps only: 3 to 5 cuts add 1, and 6 to 8 add 2.
    m_gameManagerArcade->WaveManagerArcade()->AddSpeed(comboSize / kCutsPerStep);
    // With 8 required, the eighth combo raises the tier and the count starts again from 0.
    if (++m_currentComboCount >= m_comboTotalRequiredToBlitz) UpgradeBlitz();
    RestartTimeWindow();
}

void ComboBlitzManager::RestartTimeWindow() {
    m_blitzTimeWindowTimer = m_comboBlitzTimeWindow;
    m_timeWindowActive = true;
}

void ComboBlitzManager::UpgradeBlitz() {
    // In the top tier the index stays put, but the rest still runs, so each further full count
    // pays and shows that tier again.
    if (!IsInMaxTier()) ++m_currentBlitzTier;
    m_currentComboCount = 0;
    BlitzTier& tier = m_comboBlitzTiers.at(m_currentBlitzTier);
    tier.m_onTierAchieved.Raise();
    if (const Ref<PooledObject> effect = ObjectPool::GetObject(tier.m_comboBlitzTierConfig->m_tierEffect)) {
        const Object& head = Player::Instance->Camera()->Owner();
        effect->Owner().SetPosition(head.Position() + head.Forward() * m_comboEffectOffset);
    }
    SetBladesLit(true);
    m_gameManagerArcade->AddScore(tier.m_comboBlitzTierConfig->m_tierScoreReward);
}

void ComboBlitzManager::ResetBlitz() {
    // Must be asked before the tier is cleared below. The end event is raised only if a tier was
    // reached, whereas the wave speed is reset in either case.
    if (ComboBlitzActive()) {
        m_onComboBlitzEnd.Raise();
        SetBladesLit(false);
    }
    m_currentBlitzTier = -1;
    m_currentComboCount = 0;
    m_timeWindowActive = false;
    // OnDestroy also comes through here, when the game or its waves may be absent.
    if (m_gameManagerArcade && m_gameManagerArcade->WaveManagerArcade())
        m_gameManagerArcade->WaveManagerArcade()->ResetSpeed();
}

bool ComboBlitzManager::AttemptToAssignBlades() {
    // One remaining blade is enough to keep the pair, which is why SetBladesLit checks each for
    // being empty.
    if (m_blades[0] || m_blades[1]) return true;
    if (!Player::Instance) return false;
    const std::array held{HeldBlade(*Player::Instance->LeftHand()), HeldBlade(*Player::Instance->RightHand())};
    // Kept only when both hands hold a blade; with just one, nothing is lit and the next call
    // tries again.
    if (held[0] && held[1]) m_blades = held;
    return held[0] && held[1];
}

void ComboBlitzManager::SetBladesLit(bool lit) {
    if (!AttemptToAssignBlades()) return;
    for (const Ref<Blade>& blade : m_blades)
        if (blade && blade->Owner().IsActive()) blade->SetComboBlitzEffectActive(lit, 0);
}

}  // namespace orvex
