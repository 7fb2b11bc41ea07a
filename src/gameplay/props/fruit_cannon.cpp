/*
 * Fires a clip's shots one by one at the player, each on a parabola with a gravity worked out for
 * that shot. ApplyShootProperties stores the shots and starts ShootAll, which fires plain shots
 * itself. For an animated one it sets a trigger and waits until OnCannonShot has gone through
 * ShootFruit. m_currentShotIndex tells both sides which shot is due, and m_hasCompletedShot ends
 * the wait.
 */
#include "gameplay/props/fruit_cannon.h"

#include "core/logging/logging.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/props/fruit_cannon_track.h"

namespace orvex {
namespace {

// Seconds. The lower bound keeps the divisions by the time, and by its square, away from zero.
constexpr RangedFloat kFlightTimes{0.1F, 20};

}  // namespace

DESCRIBE_TYPE(FruitCannon::ShotData) {
    FIELD(m_spawnableFruit).Required();
    FIELD(m_shotDelay);
    FIELD(m_timeToTarget);
    FIELD(m_parabolaHeightModifier);
    FIELD(m_targetOffset);
    FIELD(m_animMode);
}

DESCRIBE_TYPE(FruitCannon) {
    FIELD(m_cannonTransform).Required();
    FIELD(m_fruitAngularSpeed);
    OPERATION(OnCannonShot);
}

FruitCannon::LaunchData FruitCannon::CalculateLaunchData(Vec3 startPosition, Vec3 target, float parabolaVertexModifier,
                                                         float timeToTarget) {
    const Vec3 way = target - startPosition;
    const Vec3 levelWay(way.x, 0, way.z);
    const float height = std::abs(parabolaVertexModifier) + std::max(way.y, 0.0F);
    const float time = Clamp(timeToTarget, kFlightTimes.m_min, kFlightTimes.m_max);
    // Solves for the gravity that fits the rise to the top and the fall to the target into the
    // given time. For a target 3 above the start, a modifier of 1 and a time of 1, the height is
    // 4, the gravity is -(16 - 6 + 8) = -18 and the upward speed is sqrt(2 * 18 * 4) = 12, so the
    // fruit is at 12 - 9 = 3 after one second. The height is never below 0 or way.y, which keeps
    // the roots real.
    const float gravity = -(4 * height - 2 * way.y + std::sqrt(16 * height * (height - way.y))) / Square(time);
    const Vec3 velocity = levelWay / time + kUp * std::sqrt(-2 * gravity * height);
    return {.m_gravity = kUp * gravity,
            .m_startPosition = startPosition,
            .m_parabolaVertex = height,
            .m_timeToTarget = time,
            .m_initialVelocity = velocity,
            .m_displacementY = kUp * way.y,
            .m_displacementXZ = levelWay,
            .m_finalVelocity = velocity + kUp * gravity * time};
}

Vec3 FruitCannon::GetShotTargetPos(Vec3 cannonPos, Vec3 playerPos, Vec3 offset) {
    // Levelled, so that the cannon's height does not tilt the offset. With the player at the
    // origin and the cannon at (0, 3, 10), an offset of (1, 2, 3) gives the target (1, 2, 3).
    const Vec3 towardsCannon = Normalized(ProjectOnPlane(cannonPos - playerPos, kUp));
    return playerPos + towardsCannon * offset.z + Cross(kUp, towardsCannon) * offset.x + kUp * offset.y;
}

void FruitCannon::OnCreate() { m_animator = GetComponent<Animator>(); }

void FruitCannon::ApplyShootProperties(const FruitCannonClip& clip) {
    m_currentShotArray = clip.m_shots;
    m_currentWaveId = static_cast<int>(clip.Id());
    StartRoutine(ShootAll());
}

Routine FruitCannon::ShootAll() {
    for (m_currentShotIndex = 0; m_currentShotIndex < m_currentShotArray.size(); ++m_currentShotIndex) {
        const ShotData shot = m_currentShotArray[m_currentShotIndex];
        if (const float delay = shot.m_shotDelay.GetRandomValue(); delay > 0) co_await Seconds(delay);
        if (shot.m_animMode == AnimMode::NoAnim) {
            ShootFruit(shot);
            continue;
        }
        // Cleared before the trigger is set, so the wait cannot end on the flag of an earlier
        // shot.
        m_hasCompletedShot = false;
        m_animator->SetTrigger(shot.m_animMode == AnimMode::ShootOnly ? AnimatorStringIds::Shoot
                                                                      : AnimatorStringIds::Load);
        while (!m_hasCompletedShot) co_await NextFrame();
    }
}

void FruitCannon::OnCannonShot() {
    // After the last shot the index equals the size, so a late call from the animation fires
    // nothing.
    if (m_currentShotIndex < m_currentShotArray.size()) ShootFruit(m_currentShotArray[m_currentShotIndex]);
}

void FruitCannon::ShootFruit(const ShotData& shotData) {
    m_hasCompletedShot = true;  // A misfire does not hold the rest up.
    const Vec3 player = GameManager::CurrentGame->m_playerTransform->Position();
    const Ref<Fruit> fruit =
        FruitManager::Instance->SpawnFruit(shotData.m_spawnableFruit->GetFruitConfig(nullptr, nullptr));
    if (!fruit) return Logging::LogError("GOT NO FRUIT");

    const Vec3 muzzle = m_cannonTransform->Position();
    fruit->WaveId = m_currentWaveId;
    fruit->Owner().SetPose(muzzle, RandomRotation());
    fruit->SetPhysicsMode(FruitPhysicsMode::CustomPhysicsActive, true, 0);

    const Vec3 target = GetShotTargetPos(muzzle, player, shotData.m_targetOffset.GetRandomValue());
    const float height = shotData.m_parabolaHeightModifier.GetRandomValue();
    const LaunchData launch = CalculateLaunchData(muzzle, target, height, shotData.m_timeToTarget.GetRandomValue());
    FruitPhysics& flight = *fruit->FruitPhysics();
    flight.Velocity = launch.m_initialVelocity;
    // The parabola holds only under this gravity, so velocity and acceleration must come from the
    // same launch.
    flight.Acceleration = launch.m_gravity;
    flight.AngularVelocity = -m_fruitAngularSpeed.GetRandomValue() * m_cannonTransform->Up();
    flight.m_repelFromOtherFruit = false;
    fruit->Launch();
}

}  // namespace orvex
