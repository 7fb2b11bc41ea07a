#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class AuthoredTween;
class Material;
class TextGraphic;
}  // namespace engine

namespace orvex {

class AssetVariationTemplate;
class Bomb;
class Fruit;
class FruitHalf;
class StreakEffect;
class StreakFruitEffect;
class WaveManagerRhythm;
struct FruitSlicedEvent;
enum class BombExplosionReason;

/// One step of a rhythm streak: what it takes, what it pays and how it looks.
class StreakTier : public Asset {
    DECLARE_TYPE(StreakTier, Asset);

public:
    LocalisedString m_tierName;
    int m_tierMultiplier = 0;
    int m_tierStreakRequirement = 0;             ///< Cuts in a row. The first tier needs none.
    Ref<AssetVariationTemplate> m_streakEffect;  ///< Optional. It needs a pool.
    std::string m_tierMultiplierString;
    Color m_tierPrimaryColor{0, 0, 0, 0};    ///< Letters, the fruit's rim and the inner flame.
    Color m_tierSecondaryColor{0, 0, 0, 0};  ///< Outlines and the outer flame.
    Color m_tierTertiaryColor{0, 0, 0, 0};   ///< The letters' shadow.
};

/// Counts the good cuts in a row of a rhythm game, which climb through tiers that multiply the points, and shows them.
/// It belongs under the rhythm wave manager, and starts afresh whenever it is enabled.
class StreakManager : public Component {
    DECLARE_TYPE(StreakManager, Component);

public:
    enum class StreakBreakingReason { BombSliced, BombToTheFace, MissedFruit, WrongDirection, DeflectedFruit };

    /// The one enabled last. It stays set when that is disabled.
    static inline PerRun<Ref<StreakManager>> Instance;
    /// With the new tier and its index, at every climb and every break.
    static inline PerRun<Event<const Ref<StreakTier>&, int>> OnStreakTierChanged;
    static inline PerRun<Event<>> OnStreakBroken;

    StreakManager();
    ~StreakManager() override;

    /// Back to the first tier. Nothing is shown or reported unless a cut had been counted.
    void BreakStreak(StreakBreakingReason reason);
    /// Follow it with `AssignFruit`. It gives nothing when the pool is dry.
    Ref<StreakFruitEffect> SpawnStreakFruitEffect(Object& parent) const;
    void RecycleStreakEffects();
    /// All flames share a copy of it from now on.
    void SetupFruitEffectMaterial(const Material& material);

    const Ref<StreakTier>& CurrentStreakTier() const { return m_currentStreakTier; }
    int CurrentStreakMultiplier() const { return m_currentStreakTier ? m_currentStreakTier->m_tierMultiplier : 1; }
    int CurrentStreakID() const { return m_currentStreakTierID; }
    int CurrentStreakCount() const { return m_currentStreakCount; }
    bool InFinalStreak() const { return m_currentStreakTierID >= std::ssize(m_streakTiers) - 1; }
    int HighestStreakTierAchieved() const { return m_highestStreakTier; }
    /// How often the first tier was left.
    int NumStreaksStarted() const { return m_numStreaksStarted; }

    /// Null until the first flame.
    Material* FruitEffectMaterial() const { return m_fruitEffectMaterial.get(); }
    Material* FruitStreakMaterial() const { return m_fruitStreakMaterial.get(); }
    const std::map<Ref<StreakTier>, std::string>& StreakNames() const { return m_streakNames; }
    const Ref<orvex::WaveManagerRhythm>& WaveManagerRhythm() const { return m_waveManagerRhythm; }

    Ref<StreakFruitEffect> m_streakFruitEffect;
    Ref<Material> m_fruitBaseMaterial;
    bool IsInStreak = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpawnStreakEffects();
    void CopyMaterials();
    void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf, const FruitSlicedEvent& sliced);
    void OnBombExploded(Bomb& bomb, BombExplosionReason reason);
    void ClimbTier();
    void SetCount(int count);
    void ShowTier();
    void TintFlames();

    LocalisedString m_streakName;  ///< Follows every tier's name.
    LocalisedString m_streakBreakName;
    std::vector<Ref<StreakTier>> m_streakTiers;  ///< In climbing order.
    Ref<TextGraphic> m_streakCountText;
    Ref<TextGraphic> m_streakCountTitleText;
    Ref<TextGraphic> m_streakMultiplierText;
    Ref<TextGraphic> m_streakMultiplierTitleText;
    Ref<Object> m_streakBreakEffect;
    Ref<TextGraphic> m_streakBreakEffectText;
    std::vector<Ref<AuthoredTween>> m_streakImproveAnimations;

    Ref<orvex::WaveManagerRhythm> m_waveManagerRhythm;
    Ref<StreakTier> m_currentStreakTier;
    int m_currentStreakTierID = 0;
    int m_currentStreakCount = 0;
    int m_highestStreakTier = 0;
    int m_numStreaksStarted = 0;
    std::vector<Ref<StreakEffect>> m_streakEffects;
    std::map<Ref<StreakTier>, std::string> m_streakNames;
    std::map<Ref<StreakTier>, std::string> m_streakMultiplierNames;
    std::unique_ptr<Material> m_textMaterial;
    std::unique_ptr<Material> m_numberMaterial;
    std::unique_ptr<Material> m_fruitEffectMaterial;
    std::unique_ptr<Material> m_fruitStreakMaterial;
    Color m_fruitStreakRimDefaultColor;
};

}  // namespace orvex
