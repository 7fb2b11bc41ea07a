/*
 * Judges a single cut against the conditions of each special bonus. The base class calls
 * IsBonusAchieved first and OnAchievedBonus only when that returned true, so a test may leave a
 * result behind for the second step, as the tier does. The tests on aim, landing and blade
 * position depend on the event and the scene alone. The wave test reads the cuts that the game has
 * recorded, and the sliced-fruit test keeps a running count until it is reset.
 */
#include "game/scoring/bonuses/cut_bonuses.h"

#include <algorithm>
#include <cmath>

#include "core/types/layers.h"
#include "engine/physics/physics.h"
#include "game/manager/game_manager.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {
namespace {

constexpr float kCloseCallRayLength = 10;

bool IsBomb(const FruitSlicedEvent& sliced) { return sliced.m_fruitConfig->m_isBomb; }

}  // namespace

DESCRIBE_TYPE(InGameBonusBullsEye) { FIELD(m_accuracyRequired); }

bool InGameBonusBullsEye::IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) {
    const Vec3 toCentre = Normalized(sliced.m_slicedPosition - sliced.m_sliceImpactPoint);
    // Both vectors have unit length, so the dot product is the cosine of the angle between them,
    // and 0.95 allows about 18 degrees. The absolute value accepts motion away from the centre as
    // well as towards it.
    return !IsBomb(sliced) && std::abs(Dot(Normalized(sliced.m_sliceVelocity), toCentre)) >= m_accuracyRequired;
}

DESCRIBE_TYPE(InGameBonusCloseCall) {
    FIELD(m_minDownwardVelocity);
    FIELD(m_distanceToGround);
}

bool InGameBonusCloseCall::IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) {
    // Falling is negative: at a limit of -2, a fruit at -3 goes on to the raycast, while one at -1
    // or rising stops here.
    if (IsBomb(sliced) || sliced.m_fruitVelocity.y >= m_minDownwardVelocity) return false;
    const Ray flight{sliced.m_slicedPosition, Normalized(sliced.m_fruitVelocity)};
    // The ray ends after kCloseCallRayLength, so an m_distanceToGround above 10 accepts no more
    // than 10 does. The mask limits hits to the environment layers.
    const auto hit = Physics::Raycast(flight, kCloseCallRayLength, {LayerMask::Of(Layers::Environment())});
    return hit && hit->distance <= m_distanceToGround;
}

DESCRIBE_TYPE(InGameBonusCritical) { FIELD(m_cuttingPlaneClosenessToFruitCenter); }

bool InGameBonusCritical::IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) {
    if (IsBomb(sliced) || !sliced.m_fruitConfig->m_canBeCritical || !sliced.m_meleeWeaponSlice) return false;
    const Plane& throughCentre = sliced.m_slicePlane;
    // For a normal of unit length this is the distance from the impact point to the slice plane,
    // on either side. At a limit of 0.01, a distance of 0.008 passes and 0.02 fails.
    return std::abs(Dot(throughCentre.normal, sliced.m_sliceImpactPoint) + throughCentre.distance) <=
           m_cuttingPlaneClosenessToFruitCenter;
}

DESCRIBE_TYPE(InGameBonusWaveComplete) { FIELD(m_bonusTextOptions).Required(); }

bool InGameBonusWaveComplete::IsBonusAchieved(const GameManager* game, const WaveManager* waveManager,
                                              const FruitSlicedEvent& sliced) {
    if (IsBomb(sliced) || !game || !waveManager) return false;
    const std::span<const FruitSlicedEvent> cuts = game->GetFruitSlicedInWave(sliced.m_waveId);
    // The current cut is already in the list, so equal counts mean that the wave has been cut in
    // full. The empty test must come first, since front and back below need an element.
    if (cuts.empty() || std::ssize(cuts) != waveManager->GetNumberOfFruitSpawnedInWave(sliced.m_waveId)) return false;
    const auto isByAnotherWeapon = [&](const FruitSlicedEvent& cut) {
        // Comparing with the first cut is enough: if no cut differs from it, a single weapon made
        // them all.
        return cut.m_slicingEntityId != cuts.front().m_slicingEntityId;
    };
    return cuts.back().m_fruitId == sliced.m_fruitId && std::ranges::any_of(cuts, isByAnotherWeapon);
}

Ref<BonusEffectBase> InGameBonusWaveComplete::SpawnEffectTemplate(Vec3 position) {
    const Ref<BonusEffectBase> effect = InGameBonus::SpawnEffectTemplate(position);
    // The text has to be chosen here, because ShowEffect calls Init straight afterwards and Init
    // writes it out. The index moves on only when an effect was obtained; with 3 options, index 4
    // picks option 1.
    if (effect && !m_bonusTextOptions.empty())
        effect->m_bonusTextString = m_bonusTextOptions[m_bonusTextIndex++ % m_bonusTextOptions.size()];
    return effect;
}

DESCRIBE_TYPE(InGameBonusFruitSliced) {
    FIELD(m_resetOnBombHit);
    FIELD(m_slicedFruitAmountNeeded);
    FIELD(m_isIncremental);
}

bool InGameBonusFruitSliced::IsBonusAchieved(const GameManager*, const WaveManager*, const FruitSlicedEvent& sliced) {
    if (m_resetOnBombHit && IsBomb(sliced)) {
        // Returns before the count goes up, so the bomb itself does not start the new series.
        ResetValues();
        OnBonusReset->Raise();
        return false;
    }
    ++m_fruitSliced;
    // The test for 0 or less also guards the remainder against division by zero. With 10 needed,
    // cuts 10 and 20 succeed as tiers 1 and 2, and cut 15 leaves the tier at 1.
    if (m_slicedFruitAmountNeeded <= 0 || m_fruitSliced % m_slicedFruitAmountNeeded != 0) return false;
    CurrentTier = m_fruitSliced / m_slicedFruitAmountNeeded;
    return true;
}

void InGameBonusFruitSliced::OnAchievedBonus(const FruitSlicedEvent& sliced) {
    ShowEffect(sliced, CurrentTier, m_isIncremental ? m_scoreBonus * CurrentTier : m_scoreBonus);
    OnBonusAchieved->Raise(CurrentTier);
}

}  // namespace orvex
