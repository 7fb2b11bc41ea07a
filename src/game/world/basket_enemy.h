#pragma once

#include <string>
#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"
#include "game/world/adh.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace orvex {

class FlyingEnemyManager;
class ISound;
class MultipleParticlePlays;
class SpawnableFruit;

/// A flying cannon that drifts from spot to spot, and lobs bursts of fruit, and now and then a bomb, at a player who
/// stands at the world's origin. Its parent object carries its animator and steam. It stands still in a pause.
///
/// basket_enemy.cpp has its flight, and basket_enemy_shooting.cpp its bursts.
class BasketEnemy : public Component {
    DECLARE_TYPE(BasketEnemy, Component);

public:
    enum class Arc { Lower, Higher };

    static inline PerRun<Event<BasketEnemy&>> OnBasketEnemyActivated;
    static inline PerRun<Event<BasketEnemy&>> OnBasketEnemyDeactivated;

    /// Degrees.
    static float GetYDirectionAngleTo(Vec3 from, Vec3 to) { return Degrees(std::atan2(to.x - from.x, to.z - from.z)); }
    /// The velocity that reaches `target` against gravity less `thrust`, at `speed` or as little more as it takes. For
    /// a target out of all reach it logs an error, and gives the throw that carries farthest.
    static Vec3 GetLaunchVector(Vec3 from, Vec3 target, float speed, float thrust, Arc arc);
    /// The same, as if the target lay along +Z.
    static Vec3 GetLocalLaunchVector(Vec3 from, Vec3 target, float speed, float thrust, Arc arc);

    /// Sends it from the manager to its first spot.
    void Initialise(FlyingEnemyManager& manager);
    void Explode(Vec3 /*position*/) { OnBasketEnemyDeactivated->Raise(*this); }
    void WarmUpCannon() { m_isShooting = true; }
    void CoolDownCannon() { m_isShooting = false; }
    void StopBurst();

    /// It sets off for `m_anglePosition`.
    void SetMoveSpeed(float speed);
    void SetIdleTime(float seconds) { m_timeTillMove = seconds; }
    void SetFruitWavesCount(float min, float max) { m_minMaxFruitCount = {min, max}; }
    void SetBombWavesDelay(float min, float max) { m_minMaxWavesTillNextBomb = {min, max}; }
    void SetSafetyModeDelay(float min, float max) { m_minMaxSafetyMode = {min, max}; }

    /// The object that holds all of it.
    Object& Whole() const { return Owner().Parent() ? *Owner().Parent() : Owner(); }
    Vec3 BasePosition() const;
    bool IsKnocked() const { return m_disrupt > 0; }

    ADH m_anglePosition;  ///< Its destination, from the manager.

private:
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    Vec3 Destination() const;
    Vec3 HeadPosition() const;
    void SnapToDestination();
    void Move();
    void Idle(bool isGameOver);
    void TurnTowards(Vec3 point);
    Vec3 EvasionOffset(Vec3 point) const;
    static void PlaySound(const Ref<ISound>& sound, Vec3 position);

    bool MayShoot() const;
    void UpdateShooting();
    void TryToStartBurst();
    void PuffSteam();
    void PlanAimLine();
    bool IsShotBlocked() const;
    Vec3 NextAimPoint() const;
    void ShootOnce();
    void DrawBurstsTillBomb();

    Ref<Rigidbody> m_baseBody;    ///< Kinematic. It carries the position and the yaw.
    Ref<Rigidbody> m_followBody;  ///< The cannon, which lags behind and takes the recoil.
    Ref<Object> m_cannonTip;
    float m_acceleration = 1;   ///< Metres a second squared.
    float m_rotateSpeed = 360;  ///< Degrees a second.
    float m_moveSpeedShooting = 0.5f;
    float m_evasionForce = 1.5f;
    float m_disruptTime = 2;  ///< Seconds that a knock lasts.
    // Amplitudes of the bob, in metres a second.
    float m_xSpeed = 1;
    float m_ySpeed = 1;
    float m_zSpeed = 1;

    Ref<SpawnableFruit> m_fruitSpawnable;
    Ref<SpawnableFruit> m_bombSpawnable;
    float m_shotVelocity = 5;
    float m_shotRecoil = 1;                       ///< Impulse for each unit of launch velocity.
    float m_maxWidthShot = 0.8f;                  ///< Metres to either side of the player.
    float m_firstShotExclusionPercentage = 0.4f;  ///< Metres: a burst begins at least this far to the side.
    RangedFloat m_minMaxShotDelay{0, 0.075f};     ///< Seconds between the shots of a burst.
    float m_minShotDelayOnOverlap = 0.05f;        ///< The least of that, for aim points that are closer together
    float m_overlapDistance = 0.2f;               ///< than this.
    // The manager's table replaces these three.
    RangedFloat m_minMaxWavesTillNextBomb{5, 11};
    RangedFloat m_minMaxFruitCount{1, 5};
    RangedFloat m_minMaxSafetyMode{1, 3};

    int m_maxSteamFX = 1;
    float m_maxSteamDelay = 0.1f;
    float m_collisionPlayDelay = 0.1f;  ///< Seconds between collision sounds.
    Ref<ISound> m_shotWindUp;
    Ref<ISound> m_shotRelease;
    Ref<ISound> m_flinchSound;
    Ref<ISound> m_collisionSound;
    Ref<ISound> m_enemySpawnSound;

    // Authored, but without effect.
    RangedFloat m_minMaxShotsInBurst{1, 5};
    int m_explosionBonusPoints = 50;
    std::string m_explosionPFX;
    std::string m_bonusPFX;
    std::string m_shotFX;
    std::string m_shotBombFX;

    Ref<FlyingEnemyManager> m_enemyManager;
    Ref<Animator> m_anim;
    std::vector<Ref<MultipleParticlePlays>> m_allSteamFX;

    bool m_isMoving = false;
    float m_timeTillMove = 0;
    float m_moveSpeed = 0;
    float m_actualVel = 0;
    float m_idleMovementTimer = 0;
    float m_disrupt = 0;
    float m_collisionPlayDelayTimer = 0;

    bool m_isShooting = false;
    bool m_isFirstShot = false;
    float m_timerSafetyMode = 0;  ///< Until it next tries to start a burst.
    float m_timerBetweenShots = 0;
    float m_timerShotDelay = 0;  ///< This burst's spacing.
    float m_afterShootingDelay = 0;
    int m_shotsLeftInBurst = 0;
    int m_totalInBurst = 0;
    int m_wavesTillNextBomb = 0;
    Vec3 m_tagetFirstPos;
    Vec3 m_tagetLastPos;
    Vec3 m_targetShotUnitVec;  ///< From one aim point to the next.
    float m_shotSpreadWidth = 0;
    float m_randCurveOffset = 0;
};

}  // namespace orvex
