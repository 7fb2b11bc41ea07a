/*
 * Takes an arrow through its life from pool to pool. `Initialise` makes it inert,
 * `SetCurrentPullValue` sets its launch speed and preview while the string is drawn, and `Fire`
 * frees the body and announces the shot. From then on `m_hasFlown` marks it as shot until
 * `OnRecycle` clears it, and the pause, recycling and flight code all test that flag. Cuts
 * gathered in flight are reported as a combo once no further cut has come for a while.
 */
#include "gameplay/weapons/bow/arrow.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/pools/pooled_object.h"
#include "core/pools/pooled_object_recycle_after_delay.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/line_renderer.h"
#include "engine/render/components/trail_renderer.h"
#include "engine/render/components/trajectory_preview.h"
#include "game/manager/game_manager.h"
#include "gameplay/surfaces/environment_material.h"

namespace orvex {
namespace {

// Null unless a game is running, so events sent from a menu carry no rules.
Ref<GameRules> RulesInPlay() {
    const Ref<GameManager> game = GameManager::CurrentGame;
    return game && game->IsRunning() ? game->CurrentRules() : nullptr;
}

}  // namespace

DESCRIBE_TYPE(Arrow) {
    FIELD(m_weaponConfig);
    FIELD(m_speed);
    FIELD(m_tip).Required();
    FIELD(m_impactEffectSpawn).Required();
    FIELD(m_defaultMaterialConfig).Required();
    FIELD(m_velDotNormalThreshold);
    FIELD(m_sphereCastRadius);
    FIELD(m_arrowShootSound);
    FIELD(m_arrowImpactSound);
    FIELD(m_comboTimeBetweenFruit);
    FIELD(m_impactParticlesVelocityMultiplier);
    FIELD(m_impactForceVelocityMultiplier);
    FIELD(m_penetrationDistance);
    FIELD(m_liftFactor);
    FIELD(m_lineGradient);
    FIELD(m_lineStartAlpha);
    FIELD(m_lineEndAlpha);
    FIELD(m_impactEffectDistance);
    FIELD(m_recycleDelayAfterHittingMenu);
}

void Arrow::OnCreate() {
    m_rigidbody = GetComponent<Rigidbody>();
    m_lifeTimer = GetComponent<PooledObjectRecycleAfterDelay>();
    m_trajectoryPreview = GetComponent<TrajectoryPreview>();
    m_pooledObject = GetComponent<orvex::PooledObject>();
    m_pooledObject->OnRecycle.Subscribe(this, &Arrow::OnRecycle);
    m_trail = GetComponentInChildren<TrailRenderer>();
    // The trail's own look is kept here so that `Initialise` can restore it for each new shot.
    m_trailGradient = m_trail->ColorGradient();
    m_trailWidth = m_trail->WidthMultiplier();
    m_weaponConfigID = m_weaponConfig ? m_weaponConfig->m_id : "BowOrCrossbow";
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Arrow::OnGamePaused);
}

std::string Arrow::SlicerId() const { return fmt::format("{}{}", ArrowIdPrefix, m_id); }

// Being kinematic, the body is skipped by `OnPhysicsStep` until `Fire` releases it. Everything the
// last flight left behind has to be reset here, since the same arrow is used again.
void Arrow::Initialise(HandSide hand) {
    m_hits = 0;
    m_lastPosition = Owner().Position();
    m_rigidbody->SetPosition(m_lastPosition);
    m_rigidbody->SetKinematic(true);
    m_rigidbody->SetUseGravity(false);
    m_rigidbody->SetDetectCollisions(false);
    m_rigidbody->SetConstraints(RigidbodyConstraints::None);

    m_trail->SetEmitting(false);
    m_trail->SetColorGradient(m_trailGradient);
    m_trail->SetWidthMultiplier(m_trailWidth);
    m_trail->Clear();

    m_hasFlown = m_pausedWhenShot = false;
    m_collidersToIgnore.clear();
    m_weaponHand = hand;
    // An arrow created during a pause has missed the event that announced it, so it asks the game.
    // This can only turn the flag on; turning it off is left to `OnGamePaused`.
    if (!m_isPaused && GameManager::CurrentGame) m_isPaused = GameManager::CurrentGame->IsPaused();
    if (m_lifeTimer) m_lifeTimer->DtMultiplier = 1;  // A pause may have stopped it while the arrow lay in its pool.
}

// The pull is stored first because the preview's `LaunchVelocity` reads it. With a gradient alpha
// of 1 and the default 0.5 taken off, both ends of the line are drawn at 0.5.
void Arrow::SetCurrentPullValue(float pull) {
    m_pullValue = pull;
    UpdateTrajectoryPreview(Owner().Position());
    const Color color = m_lineGradient.Evaluate(pull);
    m_trajectoryPreview->SetLineColors(color.WithAlpha(color.a - m_lineStartAlpha),
                                       color.WithAlpha(color.a - m_lineEndAlpha));
    SetTrajectoryEnabled(pull > 0);
}

void Arrow::UpdateTrajectoryPreview(Vec3 start) {
    m_trajectoryPreview->Predict(
        {.start = start, .velocity = LaunchVelocity(), .gravity = Physics::Gravity(), .lift = kUp * m_liftFactor});
}

void Arrow::SetTrajectoryEnabled(bool on) {
    const bool shown = on && *EnableTrajectory;
    m_trajectoryPreview->SetEnabled(shown);
    if (const Ref<LineRenderer> line = m_trajectoryPreview->Line()) line->SetEnabled(shown);
}

// At the default speed of 2000 and a pull of 0.5, the arrow leaves at 1000 along its forward. The
// id is taken before the event is built, because `SlicerId` is made from it.
void Arrow::Fire() {
    m_id = (*s_arrowId)++;
    Owner().SetParent(nullptr);
    if (m_arrowShootSound) m_arrowShootSound->Play(AudioManager::Instance(), Owner().Position());

    m_rigidbody->SetKinematic(false);
    m_rigidbody->SetUseGravity(true);
    m_lastPosition = m_rigidbody->Position();
    m_rigidbody->SetVelocity(LaunchVelocity());

    m_trail->SetEmitting(true);
    m_hasFlown = true;
    // Remembered for the whole flight: a shot made during a pause isn't frozen or released by
    // later pause events.
    m_pausedWhenShot = m_isPaused;
    SetTrajectoryEnabled(false);
    if (m_lifeTimer) m_lifeTimer->RecycleAfterDelay();

    GameEventArrowShot shot;
    shot.Arrow = this;
    shot.Velocity = m_rigidbody->Velocity();
    shot.m_arrowId = SlicerId();
    shot.m_shooterType = m_weaponConfigID;
    shot.m_shooterHand = m_weaponHand;
    shot.m_pausedWhenShot = m_isPaused;
    shot.GameRules = RulesInPlay();
    shot.Trigger();
}

void Arrow::OnFrame() {
    if (m_isPaused || m_pausedWhenShot) return;
    // The time starts at minus infinity, so it can't pass the limit until a first cut sets it to
    // 0. Paused frames don't count.
    m_timeSinceLastFruitSliced += Time::Delta();
    if (m_timeSinceLastFruitSliced > m_comboTimeBetweenFruit) EvaluateCombo();
}

void Arrow::EvaluateCombo() {
    if (m_fruitCombo.empty()) return;
    const GameEventCombo combo(m_fruitCombo, RulesInPlay());
    // The list is emptied before the event goes out, so a listener that leads back here finds
    // nothing to report twice.
    m_fruitCombo.clear();
    combo.Trigger();
}

void Arrow::ArrowDead() const {
    GameEventArrowDead dead;
    dead.m_arrowId = SlicerId();
    dead.m_shotFruits = m_hits;
    dead.Trigger();
}

void Arrow::OnGamePaused(const GameEventGamePaused& event) {
    const bool wasPaused = std::exchange(m_isPaused, event.m_isPaused);
    // A repeated event must stop here: a second pause would overwrite the saved velocity with that
    // of a frozen body.
    if (wasPaused == m_isPaused || m_pausedWhenShot || !m_hasFlown) return;
    if (m_isPaused) {
        m_velocityBackup = m_rigidbody->Velocity();
        m_rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
    } else {
        m_rigidbody->SetConstraints(RigidbodyConstraints::None);
        m_rigidbody->SetVelocity(m_velocityBackup);
    }
    if (m_lifeTimer) m_lifeTimer->DtMultiplier = m_isPaused ? 0 : 1;
}

void Arrow::OnRecycle() {
    const bool hadFlown = std::exchange(m_hasFlown, false);
    // A stuck arrow is kinematic and has already reported its end in `Stick`, so only one that was
    // still moving reports here. An arrow that was never shot reports nothing.
    if (hadFlown && !m_rigidbody->IsKinematic()) ArrowDead();
}

void Arrow::OnDisable() {
    // Covers an arrow switched off by something other than its pool after its shot; without this
    // it would stay out of the pool.
    if (m_hasFlown && !m_pooledObject->IsInPool) m_pooledObject->Recycle(false);
}

}  // namespace orvex
