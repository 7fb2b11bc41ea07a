#pragma once

#include <deque>
#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"
#include "game/world/adh.h"

namespace engine {
class BoxCollider;
}

namespace orvex {

class BasketEnemy;

/// Keeps basket enemies in the air while it is enabled, more as the score rises, and finds them spots on an arc round
/// its object.
class FlyingEnemyManager : public Component {
    DECLARE_TYPE(FlyingEnemyManager, Component);

public:
    /// A row of the population table. Its counts exclude their upper bound.
    struct EnemyCount {
        DECLARE_RECORD(EnemyCount);
        int startScore = 0;
        int enemyCount = 1;
        int enemyExtents = 45;                      ///< Degrees to either side.
        int enemySpread = 45;                       ///< The widest arc of the group.
        RangedFloat m_minMaxFruitCount{1, 5};       ///< In a burst.
        RangedFloat m_minMaxBombCount{5, 12};       ///< Bursts from one bomb to the next.
        RangedFloat m_minMaxShotSafetyTime{5, 12};  ///< Seconds that an enemy waits when it is too close to shoot.
        RangedFloat m_minMaxWaitTime{2, 4};         ///< Seconds at a spot.
    };

    /// The table never steps back.
    void OnScoreChanged(int score);
    /// Sends the enemies to a fan, for good.
    void OnGameover();
    /// False when there is none to be had.
    bool AddEnemy();
    /// It is replaced once the score has risen by the rebirth amount.
    void DestroyEnemy(const Ref<BasketEnemy>& enemy);
    void ChooseNewSpot(BasketEnemy& enemy) const;

    /// Whether the last burst of any enemy began long enough ago.
    bool CanShoot() const { return m_timeSinceLastShot >= m_timeBetweenShots; }
    void Shoot() { m_timeSinceLastShot = 0; }

    int Score() const { return m_score; }
    /// It may hold some that were destroyed in this frame.
    const std::vector<Ref<BasketEnemy>>& Enemies() const { return m_allEnemies; }

    RangedFloat m_depthRange{1, 3};      ///< Nor does an enemy start a burst from nearer than its minimum,
    RangedFloat m_heightRange{0.5f, 2};  ///< or shoot from lower than this one's.

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    const EnemyCount& CurrentRow() const { return m_enemyCount.at(m_currentEnemyIndex); }
    void ApplyCurrentRow();
    bool IsSpotFree(const ADH& spot, const BasketEnemy& enemy) const;

    Ref<BasketEnemy> m_enemyTemplate;
    RangedFloat m_angleRange{-45, 45};       ///< Each row replaces it,
    float m_maxEnemyArc = 45;                ///< and this.
    RangedFloat m_minMaxMoveSpeed{0.5f, 2};  ///< Metres a second.
    Ref<Object> m_exclusionColParent;        ///< No spot lies in the boxes below it. Optional.
    int m_rebirthScoreAmount = 50;
    float m_timeBetweenShots = 1.5f;       ///< Seconds.
    std::vector<EnemyCount> m_enemyCount;  ///< By rising score.
    float m_medianAngleSpeed = 0.02f;      ///< Radians of phase a second.

    std::vector<Ref<BasketEnemy>> m_allEnemies;
    std::vector<Ref<BoxCollider>> m_allExclusionCols;
    std::deque<int> m_destroyedEnemyScores;
    std::size_t m_currentEnemyIndex = 0;
    int m_score = 0;
    float m_timeSinceLastShot = 0;
    float m_medianAngle = 0;  ///< The group's centre, which sweeps from side to side.
    float m_medianAngleTimer = 0;
};

}  // namespace orvex
