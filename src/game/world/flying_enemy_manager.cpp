/*
 * Runs a group of pooled enemies whose number and habits come from a table of score rows. Enabling
 * it starts at the first row and fills the group; a changed score moves on to later rows and
 * brings back destroyed enemies. Live enemies and the scores kept for destroyed ones count
 * together against the row's number, so a destroyed enemy holds its place until it is replaced.
 */
#include "game/world/flying_enemy_manager.h"

#include <algorithm>
#include <array>

#include "core/pools/object_pool.h"
#include "engine/physics/colliders.h"
#include "game/world/basket_enemy.h"

namespace orvex {
namespace {

constexpr int kMaxCandidates = 101;
constexpr float kSpotClearance = 1.5f;  ///< Metres.

}  // namespace

DESCRIBE_TYPE(FlyingEnemyManager::EnemyCount) {
    FIELD(startScore);
    FIELD(enemyCount);
    FIELD(enemyExtents);
    FIELD(enemySpread);
    FIELD(m_minMaxFruitCount);
    FIELD(m_minMaxBombCount);
    FIELD(m_minMaxShotSafetyTime);
    FIELD(m_minMaxWaitTime);
}

DESCRIBE_TYPE(FlyingEnemyManager) {
    FIELD(m_enemyTemplate);
    FIELD(m_angleRange);
    FIELD(m_depthRange);
    FIELD(m_heightRange);
    FIELD(m_minMaxMoveSpeed);
    FIELD(m_maxEnemyArc);
    FIELD(m_exclusionColParent);
    FIELD(m_rebirthScoreAmount);
    FIELD(m_timeBetweenShots);
    FIELD(m_enemyCount).Required();
    FIELD(m_medianAngleSpeed);
    OPERATION(OnScoreChanged);
    OPERATION(OnGameover);
    OPERATION(DestroyEnemy);
    OPERATION(AddEnemy);
    OPERATION(Shoot);
}

void FlyingEnemyManager::OnEnable() {
    m_allExclusionCols.clear();
    if (m_exclusionColParent) m_allExclusionCols = m_exclusionColParent->GetComponentsInChildren<BoxCollider>();
    m_currentEnemyIndex = 0;
    m_score = 0;
    m_destroyedEnemyScores.clear();
    ApplyCurrentRow();
}

void FlyingEnemyManager::OnDisable() {
    for (const Ref<BasketEnemy>& enemy : std::exchange(m_allEnemies, {}))
        if (enemy) Destroy(enemy->Whole());
}

void FlyingEnemyManager::OnFrame() {
    m_timeSinceLastShot += Time::Delta();
    m_medianAngleTimer += Time::Delta() * m_medianAngleSpeed;
    // The sine sweeps the centre across the range; at the default speed of 0.02 a full swing takes
    // about 314 seconds.
    m_medianAngle = Clamp(std::sin(m_medianAngleTimer) * m_angleRange.m_max, m_angleRange.m_min, m_angleRange.m_max);

    std::erase_if(m_allEnemies, [](const Ref<BasketEnemy>& enemy) { return !enemy; });
    if (!m_allEnemies.empty()) return;
    // Gives up a held place first: with a row of two and both destroyed, one enemy comes and one
    // is still owed.
    if (!m_destroyedEnemyScores.empty()) m_destroyedEnemyScores.pop_front();
    AddEnemy();
}

void FlyingEnemyManager::OnScoreChanged(int score) {
    m_score = score;
    // The oldest score is in front, and a call releases one at most. With an amount of 50, an
    // enemy destroyed at 100 returns at 151, not at 150.
    if (!m_destroyedEnemyScores.empty() && m_destroyedEnemyScores.front() + m_rebirthScoreAmount < score) {
        m_destroyedEnemyScores.pop_front();
        AddEnemy();
    }
    for (std::size_t row = m_currentEnemyIndex + 1; row < m_enemyCount.size(); ++row) {
        if (m_enemyCount[row].startScore > score) continue;
        m_currentEnemyIndex = row;
        ApplyCurrentRow();
    }
}

void FlyingEnemyManager::ApplyCurrentRow() {
    const EnemyCount& row = CurrentRow();
    // AddEnemy calls back into this method; that ends because the new enemy joins the list first.
    // A row with a smaller count removes nobody.
    while (std::ssize(m_allEnemies) + std::ssize(m_destroyedEnemyScores) < row.enemyCount) {
        if (!AddEnemy()) break;
    }
    m_angleRange = {static_cast<float>(-row.enemyExtents), static_cast<float>(row.enemyExtents)};
    m_maxEnemyArc = static_cast<float>(row.enemySpread);
    for (const Ref<BasketEnemy>& enemy : m_allEnemies) {
        if (!enemy) continue;
        enemy->SetFruitWavesCount(row.m_minMaxFruitCount.m_min, row.m_minMaxFruitCount.m_max);
        enemy->SetBombWavesDelay(row.m_minMaxBombCount.m_min, row.m_minMaxBombCount.m_max);
        enemy->SetSafetyModeDelay(row.m_minMaxShotSafetyTime.m_min, row.m_minMaxShotSafetyTime.m_max);
    }
}

bool FlyingEnemyManager::AddEnemy() {
    const Ref<Object> whole = m_enemyTemplate ? ObjectPool::GetObject(m_enemyTemplate->Whole()) : nullptr;
    const Ref<BasketEnemy> enemy = whole ? whole->GetComponentInChildren<BasketEnemy>() : nullptr;
    if (!enemy) return false;
    m_allEnemies.push_back(enemy);
    // Must follow the push and precede Initialise, so that the enemy starts with the row's
    // settings.
    ApplyCurrentRow();
    enemy->Initialise(*this);
    return true;
}

void FlyingEnemyManager::DestroyEnemy(const Ref<BasketEnemy>& enemy) {
    if (!enemy) return;
    Destroy(enemy->Whole());
    // The copy is needed because the argument may be an element of this list, which erasing
    // shifts.
    if (std::erase(m_allEnemies, Ref(enemy)) > 0) m_destroyedEnemyScores.push_back(m_score);
}

void FlyingEnemyManager::ChooseNewSpot(BasketEnemy& enemy) const {
    float lowest = m_medianAngle;
    float highest = m_medianAngle;
    for (const Ref<BasketEnemy>& other : m_allEnemies) {
        if (!other || other == &enemy) continue;
        lowest = std::min(lowest, other->m_anglePosition.m_angle);
        highest = std::max(highest, other->m_anglePosition.m_angle);
    }
    // What the arc has left. With an arc of 45 and others at -10 and 20 round a centre of 0, 15 is
    // left, so angles run from -25 to 35. A group that is too wide makes it negative, which draws
    // the enemy inwards.
    const float slack = m_maxEnemyArc - (highest - lowest);
    const RangedFloat angles(std::max(m_angleRange.m_min, lowest - slack),
                             std::min(highest + slack, m_angleRange.m_max));
    // When no try is free, the last one stands.
    for (int candidate = 0; candidate < kMaxCandidates; ++candidate) {
        enemy.m_anglePosition = {angles.GetRandomValue(), m_depthRange.GetRandomValue(),
                                 m_heightRange.GetRandomValue()};
        if (IsSpotFree(enemy.m_anglePosition, enemy)) break;
    }
    enemy.SetIdleTime(CurrentRow().m_minMaxWaitTime.GetRandomValue());
    enemy.SetMoveSpeed(m_minMaxMoveSpeed.GetRandomValue());
}

// Others count by the spots they have claimed, not by where they are, so two do not head for one
// place. The last test makes the enemy really move.
bool FlyingEnemyManager::IsSpotFree(const ADH& spot, const BasketEnemy& enemy) const {
    const Vec3 point = spot.ConvertToPosition(&Owner());
    const auto excludes = [&](const Ref<BoxCollider>& box) { return box && box->WorldBounds().Contains(point); };
    const auto hasClaimed = [&](const Ref<BasketEnemy>& other) {
        return other && other != &enemy &&
               Distance(other->m_anglePosition.ConvertToPosition(&Owner()), point) < kSpotClearance;
    };
    return std::ranges::none_of(m_allExclusionCols, excludes) && std::ranges::none_of(m_allEnemies, hasClaimed) &&
           Distance(enemy.Owner().Position(), point) >= kSpotClearance;
}

void FlyingEnemyManager::OnGameover() {
    // Goes by place in the list; a seventh enemy and later ones share the middle.
    static constexpr std::array<float, 6> kFan{-20, 20, -40, 40, -60, 60};
    for (std::size_t i = 0; i < m_allEnemies.size(); ++i) {
        const Ref<BasketEnemy>& enemy = m_allEnemies[i];
        if (!enemy) continue;
        enemy->m_anglePosition = {.m_angle = i < kFan.size() ? kFan[i] : 0, .m_depth = 7, .m_height = 5};
        enemy->StopBurst();
        enemy->SetIdleTime(1e12f);
        enemy->SetMoveSpeed(7);
    }
}

}  // namespace orvex
