#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

class FruitCannonClip;
class SpawnableFruit;

/// Lobs fruit to the player of the current game. The clips of a `FruitCannonTrack` give it its shots.
class FruitCannon : public Component {
    DECLARE_TYPE(FruitCannon, Component);

public:
    /// An animated shot goes off when the animation calls `OnCannonShot`.
    enum class AnimMode { NoAnim, LoadAndShoot, ShootOnly };

    struct ShotData {
        DECLARE_RECORD(ShotData);

        Ref<SpawnableFruit> m_spawnableFruit;
        RangedFloat m_shotDelay;               ///< Scaled seconds before it.
        RangedFloat m_timeToTarget;            ///< Seconds.
        RangedFloat m_parabolaHeightModifier;  ///< Metres from the higher end of the flight to its top.
        RangedVector3 m_targetOffset;          ///< From the player: to the side, up and towards the cannon.
        AnimMode m_animMode = AnimMode::NoAnim;
    };

    struct LaunchData {
        Vec3 m_gravity;
        Vec3 m_startPosition;
        float m_parabolaVertex = 0;  ///< Above the start.
        float m_timeToTarget = 0;
        Vec3 m_initialVelocity;
        Vec3 m_displacementY;
        Vec3 m_displacementXZ;
        Vec3 m_finalVelocity;
    };

    /// Chooses the gravity too, so that both the height and the time come out as asked.
    static LaunchData CalculateLaunchData(Vec3 startPosition, Vec3 target, float parabolaVertexModifier,
                                          float timeToTarget);
    static Vec3 GetShotTargetPos(Vec3 cannonPos, Vec3 playerPos, Vec3 offset);

    /// Fires the clip's shots one after another, as one wave.
    void ApplyShootProperties(const FruitCannonClip& clip);
    void ShootFruit(const ShotData& shotData);
    /// Fires the shot in hand, if there is one.
    void OnCannonShot();

private:
    void OnCreate() override;
    Routine ShootAll();

    Ref<Object> m_cannonTransform;            ///< The muzzle.
    RangedFloat m_fruitAngularSpeed{20, 30};  ///< Degrees a second, about the muzzle's up.

    Ref<Animator> m_animator;
    std::vector<ShotData> m_currentShotArray;
    size_t m_currentShotIndex = 0;
    bool m_hasCompletedShot = false;
    int m_currentWaveId = 0;
};

}  // namespace orvex
