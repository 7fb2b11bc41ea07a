/*
 * Runs the enemy's bursts and computes their trajectories. UpdateShooting counts down to an
 * attempt; TryToStartBurst then asks the manager, draws the number of shots and plans a line of
 * aim points past the player. After the wind-up, ShootOnce fires along that line, one shot for
 * each expiry of m_timerBetweenShots, and StopBurst sets the next wait and counts towards the next
 * bomb. Attempts that are refused leave their timer expired, which makes the next physics step try
 * again.
 */
#include <array>

#include "core/logging/logging.h"
#include "core/types/animator_string_ids.h"
#include "core/types/layers.h"
#include "engine/animation/animator/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/world/basket_enemy.h"
#include "game/world/flying_enemy_manager.h"
#include "game/world/multiple_particle_plays.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {
namespace {

constexpr float kWindUpTime = 1.3f;
constexpr float kAfterBurstTime = 1;
constexpr float kThrust = 3;  ///< Metres a second squared that a shot is spared of gravity.
constexpr float kMaxLaunchSpeed = 100;
constexpr float kMaxCurveOffset = 0.4f;

// The bounds lose their fractions before the draw, so 1.5 to 5.9 is drawn as 1 to 5.
int DrawWholeNumber(RangedFloat range) {
    return RandomRange(static_cast<int>(range.m_min), static_cast<int>(range.m_max));
}

}  // namespace

// Solves the projectile equation for the elevation, whose tangent is (v² ± root) / (g·x). With
// gravity at -9.81 and a thrust of 3, g is 6.81; a level target 3 m away at speed 5 gives a root
// of 14.4 and a tangent of 10.6 / 20.4. That is about 27 degrees, or 2.3 up and 4.4 forward.
Vec3 BasketEnemy::GetLocalLaunchVector(Vec3 from, Vec3 target, float speed, float thrust, Arc arc) {
    const float g = -(Physics::Gravity().y + thrust);
    const float x = Length(ProjectOnPlane(target - from, kUp));
    const float y = target.y - from.y;
    const auto discriminant = [&] { return Square(Square(speed)) - g * (g * Square(x) + 2 * y * Square(speed)); };
    // No real solution means the target is out of range at this speed. With the same g, a level
    // target at 4 m fails at 5 and succeeds at 5.5.
    while (discriminant() <= 0) {
        speed += 0.5f;
        if (speed <= kMaxLaunchSpeed) continue;
        Logging::LogError("Not Enough Vel - Increase the basket enemy shot velocity to reach destination");
        break;
    }
    // After the loop gives up the discriminant can still be negative, and its square root would be
    // NaN.
    const float root = std::sqrt(std::max(discriminant(), 0.0f));
    const float rise = Square(speed) + (arc == Arc::Lower ? -root : root);
    // Without net gravity the path is a straight line. If thrust exceeds gravity, moving the sign
    // into the first argument keeps the second positive, so the throw still points forward.
    const float elevation = g == 0 ? std::atan2(y, x) : std::atan2(rise * Sign(g), std::abs(g) * x);
    return {0, speed * std::sin(elevation), speed * std::cos(elevation)};
}

Vec3 BasketEnemy::GetLaunchVector(Vec3 from, Vec3 target, float speed, float thrust, Arc arc) {
    const Vec3 local = GetLocalLaunchVector(from, target, speed, thrust, arc);
    return Normalized(ProjectOnPlane(target - from, kUp)) * local.z + kUp * local.y;
}

bool BasketEnemy::MayShoot() const { return !IsKnocked() && BasePosition().y > m_enemyManager->m_heightRange.m_min; }

void BasketEnemy::UpdateShooting() {
    // A timer runs only when its branch evaluates it. The pause after a burst therefore starts
    // once the last shot's spacing is over.
    const auto runsOut = [](float& timer) { return (timer -= Time::PhysicsStep()) <= 0; };
    if (!m_isShooting) {
        if (runsOut(m_timerSafetyMode)) TryToStartBurst();
    } else if (runsOut(m_timerBetweenShots)) {
        if (m_shotsLeftInBurst > 0) {
            ShootOnce();
        } else if (runsOut(m_afterShootingDelay)) {
            StopBurst();
        }
    }
}

void BasketEnemy::TryToStartBurst() {
    if (!MayShoot() || !m_enemyManager->CanShoot()) return;
    m_enemyManager->Shoot();
    // Too close to the world's origin, the enemy draws a fresh wait instead of retrying in the
    // next step.
    if (Length(ProjectOnPlane(BasePosition(), kUp)) < m_enemyManager->m_depthRange.m_min) {
        m_timerSafetyMode = m_minMaxSafetyMode.GetRandomValue();
        return;
    }
    PlaySound(m_shotWindUp, m_cannonTip->Position());
    if (m_anim) m_anim->SetTrigger(AnimatorStringIds::Load);
    PuffSteam();

    m_timerBetweenShots = kWindUpTime;
    m_afterShootingDelay = kAfterBurstTime;
    m_isShooting = true;
    // PlanAimLine divides by m_totalInBurst, so the count must be drawn first. A bomb comes alone.
    m_shotsLeftInBurst = m_totalInBurst = m_wavesTillNextBomb > 0 ? DrawWholeNumber(m_minMaxFruitCount) : 1;
    PlanAimLine();
    // Despite its name the vector's length is the gap between aim points. Five shots over 0.6 m
    // are 0.15 m apart, which by default raises the least delay from 0 to 0.05 seconds.
    const bool overlaps = Length(m_targetShotUnitVec) < m_overlapDistance;
    m_timerShotDelay =
        RandomRange(overlaps ? m_minShotDelayOnOverlap : m_minMaxShotDelay.m_min, m_minMaxShotDelay.m_max);
    m_isFirstShot = true;
    m_randCurveOffset = RandomRange(-kMaxCurveOffset, kMaxCurveOffset);
}

void BasketEnemy::PuffSteam() {
    if (m_allSteamFX.empty()) return;
    const int count = RandomRange(1, m_maxSteamFX + 1);
    const int first = RandomIndex(m_allSteamFX.size());
    for (int i = first; i < first + count; ++i) {
        // The index wraps: with three emitters, a start at 2 and a count of 2 play numbers 2 and
        // 0.
        MultipleParticlePlays& steam = *m_allSteamFX[i % m_allSteamFX.size()];
        steam.SetDelay(RandomRange(0.0f, m_maxSteamDelay));
        steam.Play();
    }
}

void BasketEnemy::PlanAimLine() {
    const Vec3 head = HeadPosition();
    const Vec3 side = Normalized(Cross(head - BasePosition(), kUp));
    const auto aimPoint = [&](float lowest, float highest, float sideways) {
        return Vec3(head.x, RandomRange(lowest, highest) * head.y, 0) + side * sideways;
    };
    const float room = m_maxWidthShot - m_firstShotExclusionPercentage;
    float first = RandomRange(-room, room);
    // Shifts the draw out of the middle but not past the full width. By default room is 0.4, so a
    // draw of -0.1 becomes -0.5, and the extremes reach 0.8.
    first += Sign(first) * m_firstShotExclusionPercentage;
    const float last = RandomRange(-m_maxWidthShot, m_maxWidthShot);

    m_tagetFirstPos = aimPoint(0.5f, 0.85f, first);
    m_tagetLastPos = aimPoint(0.6f, 0.9f, last);
    m_targetShotUnitVec = (m_tagetLastPos - m_tagetFirstPos) / static_cast<float>(std::max(m_totalInBurst - 1, 1));
    m_shotSpreadWidth = std::abs(last - first);
}

Vec3 BasketEnemy::NextAimPoint() const {
    // Counts back from the end of the line. In a burst of five the first shot is four gaps back,
    // at the first aim point, and the last has no gap left.
    const Vec3 back = m_targetShotUnitVec * static_cast<float>(m_shotsLeftInBurst - 1);
    const float share = InverseLerp(0, Distance(m_tagetFirstPos, m_tagetLastPos), Length(back));
    // The sine is zero at both ends and 1 halfway, so the line bends into an arc, up or down,
    // without moving its end points.
    return m_tagetLastPos - back + kUp * std::sin(kPi * share) * m_randCurveOffset * m_shotSpreadWidth;
}

bool BasketEnemy::IsShotBlocked() const {
    const Vec3 muzzle = m_cannonTip->Position();
    std::array<RaycastHit, 8> buffer;
    const auto hits = Physics::SphereCastAll({muzzle, Normalized(HeadPosition() - muzzle)}, 0.2f, buffer, 100,
                                             LayerMask::Of(Layers::BasketEnemy()));
    // The ray starts at this enemy's own muzzle, so hits on itself must not count.
    return std::ranges::any_of(hits, [&](const RaycastHit& hit) {
        const Ref<BasketEnemy> enemy = hit.collider->GetComponentInParent<BasketEnemy>();
        return enemy && enemy != this;
    });
}

void BasketEnemy::ShootOnce() {
    if (!MayShoot()) return;
    if (IsShotBlocked()) {
        // A blocked first shot waits for a clear line; once the burst is under way, a block ends
        // it.
        if (!m_isFirstShot) StopBurst();
        return;
    }
    if (!m_isShooting) Logging::LogError("Not in Shooting mode", this);

    const bool isBomb = m_wavesTillNextBomb <= 0;
    const Vec3 muzzle = m_cannonTip->Position();
    const Ref<FruitConfig> config = (isBomb ? m_bombSpawnable : m_fruitSpawnable)->GetFruitConfig(nullptr, nullptr);
    const Ref<Fruit> fruit =
        config ? FruitManager::Instance->SpawnFruit(config, Fruit::SliceDirection::None, muzzle, RandomRotation())
               : nullptr;
    if (!fruit) return Logging::LogError("Failed to get projectile", this);
    if (m_isFirstShot && m_anim) m_anim->SetTrigger(AnimatorStringIds::Shoot);

    const Vec3 velocity =
        GetLaunchVector(muzzle, isBomb ? HeadPosition() : NextAimPoint(), m_shotVelocity, kThrust, Arc::Lower);
    fruit->SetPhysicsMode(FruitPhysicsMode::CustomPhysicsActive, true, 0);
    fruit->FruitPhysics()->Velocity = velocity;
    // Must match the gravity and thrust given to GetLaunchVector, or the shot misses its aim
    // point.
    fruit->FruitPhysics()->Acceleration = Physics::Gravity() + kUp * kThrust;
    fruit->WaveId = 0;
    fruit->Launch();

    // Recoil and release sound belong to the burst as a whole, so only its first shot causes them.
    if (std::exchange(m_isFirstShot, false)) {
        m_followBody->AddForce(-velocity * m_shotRecoil, ForceMode::Impulse);
        PlaySound(m_shotRelease, BasePosition());
    }
    m_timerBetweenShots = m_timerShotDelay;
    --m_shotsLeftInBurst;
}

void BasketEnemy::StopBurst() {
    m_isShooting = false;
    const auto enemies = static_cast<float>(m_enemyManager->Enemies().size());
    // The wait grows with the crowd: three enemies each draw from 1 to 6 seconds.
    m_timerSafetyMode = enemies < 2 ? RandomRange(2.0f, 3.0f) : RandomRange(1.0f, 2 * enemies);
    // Redraws after a bomb, and also when the range has since been lowered below the current
    // count. As the new count is lowered at once, a draw of 5 after a bomb means four fruit bursts
    // before the next.
    if (m_wavesTillNextBomb <= 0 || static_cast<float>(m_wavesTillNextBomb) > m_minMaxWavesTillNextBomb.m_max)
        DrawBurstsTillBomb();
    --m_wavesTillNextBomb;
}

void BasketEnemy::DrawBurstsTillBomb() { m_wavesTillNextBomb = DrawWholeNumber(m_minMaxWavesTillNextBomb); }

}  // namespace orvex
