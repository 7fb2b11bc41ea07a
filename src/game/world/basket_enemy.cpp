/*
 * Flies the enemy and handles its knocks. Each physics step either moves it towards its
 * destination or lets it bob in place, and then runs the burst timers unless the game is over. The
 * base body is moved by hand while kinematic; a collision with another rigidbody hands it to the
 * physics engine until m_disrupt runs out in OnFrame, after which it flies back to its
 * destination. The shooting state slows its flight, holds it at its spot and turns it to the
 * player.
 */
#include "game/world/basket_enemy.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/animator/animator.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/runtime.h"
#include "engine/system/preferences.h"
#include "game/manager/game_manager.h"
#include "game/world/flying_enemy_manager.h"
#include "game/world/multiple_particle_plays.h"
#include "gameplay/fruit/spawnable_fruit.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

// The lag shrinks by a tenth a step, so about 35% of a turn is still left after ten steps.
constexpr float kCannonFollowShare = 0.1f;  ///< In each step.
// Squared metres.
constexpr float kArrivalRange = 0.1f;
constexpr float kEvasionRange = 1.75f;

bool IsGameOver() {
    using enum GameManager::GameState;
    const Ref<GameManager> game = GameManager::CurrentGame;
    return game && (game->CurrentState() == EndSequence || game->CurrentState() == GameOver);
}

bool IsGamePaused() { return GameManager::CurrentGame && GameManager::CurrentGame->IsPaused(); }

}  // namespace

DESCRIBE_TYPE(BasketEnemy) {
    FIELD(m_baseBody).Required();
    FIELD(m_followBody).Required();
    FIELD(m_cannonTip).Required();
    FIELD(m_fruitSpawnable).Required();
    FIELD(m_bombSpawnable).Required();
    FIELD(m_acceleration);
    FIELD(m_rotateSpeed);
    FIELD(m_moveSpeedShooting);
    FIELD(m_evasionForce);
    FIELD(m_disruptTime);
    FIELD(m_xSpeed);
    FIELD(m_ySpeed);
    FIELD(m_zSpeed);
    FIELD(m_shotVelocity);
    FIELD(m_shotRecoil);
    FIELD(m_maxWidthShot);
    FIELD(m_firstShotExclusionPercentage);
    FIELD(m_minMaxShotDelay);
    FIELD(m_minShotDelayOnOverlap);
    FIELD(m_overlapDistance);
    FIELD(m_minMaxWavesTillNextBomb);
    FIELD(m_minMaxFruitCount);
    FIELD(m_minMaxSafetyMode);
    FIELD(m_maxSteamFX);
    FIELD(m_maxSteamDelay);
    FIELD(m_collisionPlayDelay);
    FIELD(m_shotWindUp);
    FIELD(m_shotRelease);
    FIELD(m_flinchSound);
    FIELD(m_collisionSound);
    FIELD(m_enemySpawnSound);
    FIELD(m_minMaxShotsInBurst);
    FIELD(m_explosionBonusPoints);
    FIELD(m_explosionPFX);
    FIELD(m_bonusPFX);
    FIELD(m_shotFX);
    FIELD(m_shotBombFX);
    OPERATION(Explode);
    OPERATION(WarmUpCannon);
    OPERATION(CoolDownCannon);
    OPERATION(SetMoveSpeed);
    OPERATION(SetIdleTime);
    OPERATION(SetFruitWavesCount);
    OPERATION(SetBombWavesDelay);
    OPERATION(SetSafetyModeDelay);
}

void BasketEnemy::Initialise(FlyingEnemyManager& manager) {
    m_enemyManager = manager;
    m_anglePosition = {RandomRange(-10.0f, 10.0f), RandomRange(4.0f, 5.0f), RandomRange(2.0f, 3.0f)};
    // This also sets m_isMoving, so it has to come before SnapToDestination, which clears the flag
    // again.
    SetMoveSpeed(12);
    m_timerSafetyMode = 5;
    // The cannon is placed separately because it is a body of its own and would otherwise start
    // away from the base.
    for (Object* object : {&Owner(), &m_followBody->Owner()})
        object->SetPose(manager.Owner().Position(), manager.Owner().Rotation());
    DrawBurstsTillBomb();
    m_anim = Whole().GetComponentInChildren<Animator>();
    m_allSteamFX = Whole().GetComponentsInChildren<MultipleParticlePlays>();

    // Without any score yet, a retry puts the enemy straight at its spot, while a first try lets
    // it fly in with some speed already built up.
    if (manager.Score() <= 0) {
        if (Runtime::Prefs().GetInt("RetryCount") > 0) {
            SnapToDestination();
        } else {
            m_actualVel = m_acceleration;
        }
    }
    if (GameManager::CurrentGame && GameManager::CurrentGame->IsRunning()) PlaySound(m_enemySpawnSound, BasePosition());
    OnBasketEnemyActivated->Raise(*this);
}

Vec3 BasketEnemy::BasePosition() const { return m_baseBody->Owner().Position(); }
Vec3 BasketEnemy::Destination() const { return m_anglePosition.ConvertToPosition(&m_enemyManager->Owner()); }
Vec3 BasketEnemy::HeadPosition() const { return Player::Instance->HeadPosition(); }

void BasketEnemy::PlaySound(const Ref<ISound>& sound, Vec3 position) {
    if (sound) sound->Play(AudioManager::Instance(), position);
}

void BasketEnemy::SetMoveSpeed(float speed) {
    m_moveSpeed = speed;
    m_isMoving = true;
}

void BasketEnemy::SnapToDestination() {
    m_baseBody->Owner().SetPose(Destination(), AngleAxis(GetYDirectionAngleTo(Destination(), HeadPosition()), kUp));
    m_followBody->Owner().SetPosition(Destination());
    m_isMoving = false;
    m_actualVel = m_idleMovementTimer = 0;
}

void BasketEnemy::OnPhysicsStep() {
    if (!m_enemyManager || !Player::Instance || IsGamePaused()) return;
    // While knocked or too low to shoot, the cannon stops copying the base's rotation.
    if (MayShoot()) {
        m_followBody->SetRotation(Slerp(m_followBody->Rotation(), m_baseBody->Owner().Rotation(), kCannonFollowShare));
    }
    const bool isGameOver = IsGameOver();
    if (m_isMoving) {
        Move();
    } else {
        Idle(isGameOver);
        if (isGameOver) TurnTowards(HeadPosition());
    }
    if (!isGameOver) UpdateShooting();
}

void BasketEnemy::Move() {
    // During a knock the physics engine owns the body, and setting its position here would cancel
    // the push.
    if (IsKnocked()) return;
    const Vec3 destination = Destination();
    // The speed builds up gradually but is cut at once when a burst begins: from 12 to 0.5 metres
    // a second with the default shooting speed.
    m_actualVel =
        std::min(m_actualVel + m_acceleration * Time::PhysicsStep(), m_isShooting ? m_moveSpeedShooting : m_moveSpeed);
    const Vec3 next = MoveTowards(BasePosition(), destination, m_actualVel * Time::PhysicsStep());
    m_baseBody->Owner().SetPosition(next + EvasionOffset(next));
    TurnTowards(m_isShooting ? HeadPosition() : destination);

    // Compared squared, so arrival is within about 0.32 m. The slack matters because neighbours
    // may push the enemy off the exact spot.
    if (LengthSquared(BasePosition() - destination) >= kArrivalRange) return;
    m_isMoving = false;
    m_idleMovementTimer = 0;
}

void BasketEnemy::Idle(bool isGameOver) {
    // Returning here also stops the idle timer, so a burst doesn't use up the time left at this
    // spot.
    if (m_isShooting) return TurnTowards(HeadPosition());
    const float step = Time::PhysicsStep();
    m_timeTillMove -= step;
    if (m_timeTillMove <= 0 && !isGameOver) {
        m_enemyManager->ChooseNewSpot(*this);
        // The next flight then accelerates from rest.
        m_actualVel = 0;
    }
    const float t = m_idleMovementTimer += step;
    // These are velocities, not offsets. With an amplitude of 1, the sideways term integrates to a
    // swing of 1 m, the vertical one to 0.4 m and the depth one to about 1.3 m.
    const Vec3 bob(m_xSpeed * std::sin(2 * t), m_ySpeed * std::sin(5 * t), m_zSpeed * std::sin(1.5f * t));
    const Vec3 next = BasePosition() + bob * step;
    m_baseBody->Owner().SetPosition(next + EvasionOffset(next));
}

void BasketEnemy::TurnTowards(Vec3 point) {
    Object& base = m_baseBody->Owner();
    const float yaw = MoveTowardsAngle(base.Euler().y, GetYDirectionAngleTo(base.Position(), point),
                                       m_rotateSpeed * Time::PhysicsStep());
    // Built from the yaw alone, which removes any pitch or roll that a knock left behind.
    base.SetRotation(AngleAxis(yaw, kUp));
}

Vec3 BasketEnemy::EvasionOffset(Vec3 point) const {
    Vec3 push = kZero;
    for (const Ref<BasketEnemy>& other : m_enemyManager->Enemies()) {
        if (!other || other == this) continue;
        const Vec3 away = point - other->BasePosition();
        // The push fades to nothing at about 1.32 m, the root of 1.75. A neighbour 1 m away gives
        // 1 - 1/1.75, or 0.43, which the default force turns into a drift of about 0.64 metres a
        // second.
        push += Normalized(away) * std::max(1 - LengthSquared(away) / kEvasionRange, 0.0f);
    }
    return push * Time::PhysicsStep() * m_evasionForce;
}

void BasketEnemy::OnFrame() {
    m_collisionPlayDelayTimer -= Time::Delta();
    if (!IsKnocked()) return;
    m_disrupt -= Time::Delta();
    // Asked again after the countdown, so the body returns to kinematic once, in the frame in
    // which the knock ends.
    if (!IsKnocked()) m_baseBody->SetKinematic(true);
}

void BasketEnemy::OnCollisionEnter(const Collision& collision) {
    if (collision.rigidbody) {
        PlaySound(m_flinchSound, BasePosition());
        m_baseBody->SetKinematic(false);
        m_actualVel = 0;
        // Even an enemy that was idling must fly back, since the knock may carry it off its spot.
        // A further hit restarts the full knock time.
        m_isMoving = true;
        m_disrupt = m_disruptTime;
    } else if (m_collisionPlayDelayTimer <= 0) {
        PlaySound(m_collisionSound, BasePosition());
        m_collisionPlayDelayTimer = m_collisionPlayDelay;
    }
}

}  // namespace orvex
