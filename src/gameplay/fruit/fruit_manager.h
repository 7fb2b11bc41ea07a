#pragma once

#include <optional>
#include <vector>

#include "core/pools/object_pool.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_splat.h"

namespace orvex {

class FruitSliceDirectionsConfig;
class GameEventGamePaused;

/// Makes fruit, their halves and the effects of a cut, and keeps the list of those that are live.
class FruitManager : public Component {
    DECLARE_TYPE(FruitManager, Component);

public:
    /// The one made last, unless a purpose has been applied since.
    static inline PerRun<Ref<FruitManager>> Instance;

    /// The caller launches it. Empty, with an error, when its pool has none.
    virtual Ref<Fruit> SpawnFruit(const Ref<FruitConfig>& config,
                                  Fruit::SliceDirection direction = Fruit::SliceDirection::None,
                                  std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
    /// The caller places them. When it fails, the left one may have been taken all the same.
    virtual bool SpawnHalves(const Ref<FruitConfig>& config, Ref<FruitHalf>& leftHalf, Ref<FruitHalf>& rightHalf);
    virtual void SpawnSliceEffects(const Ref<FruitConfig>& config, Vec3 position, Quat rotation, float scaleMultiplier,
                                   int amount);
    void DoSplashEffect(const Ref<FruitConfig>& config, Vec3 position, Quat rotation, float scale, Color splashColour);
    /// On the splat plane, within `radius` of the position's x and y. Empty when the pool is.
    Ref<Object> MakeSplat(FruitSplat::FruitSplatType type, bool useSeeds, Vec3 position, float radius, Color colour,
                          float scale);

    // Harmless for what it does not list.
    void RemoveFruit(Fruit& fruit);
    void RemoveFruitHalf(FruitHalf& half);

    void DestroyAllFruit(bool immediately);
    /// Without `sliceFruit` they burst: no halves, and nothing counts as cut.
    void ExplodeAllFruit(Vec3 centre, bool sliceFruit, bool suppressCriticalEffects, float velocity,
                         float acceleration);
    void SliceAllFruit(bool slicedByBomb, const Fruit* except = nullptr);

    /// Whether any is neither skewered, cut nor on the ground.
    bool HasAnyActiveFruitOrBombs() const;
    int FruitAlive() const { return static_cast<int>(m_liveFruitList.size()); }
    /// In spawn order. A cut can change it: copy it first.
    const std::vector<Ref<Fruit>>& LiveFruit() const { return m_liveFruitList; }
    const std::vector<Ref<FruitHalf>>& LiveFruitHalves() const { return m_liveFruitHalvesList; }

    /// Becomes the instance for its own purpose, and stops being it for any other.
    void ApplyPurpose(ObjectPool::Purpose currentPurpose);
    void OnGamePaused(const GameEventGamePaused& event);

    Ref<FruitSliceDirectionsConfig> m_sliceDirectionsConfig;
    Ref<Material> m_defaultFruitMaterial;
    int NumFruitSpawned = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// What a cut of that kind sounds like here.
    virtual Ref<ISound> SlicedSound(const FruitConfig& config) const { return config.m_slicedSound; }

    Ref<Fruit> m_fruitTemplate;
    std::vector<Ref<Fruit>> m_liveFruitList;
    Ref<Object> m_sliceDiamondPlayerTemplate;  ///< The flash at every cut.

private:
    template <class Action>
    void ForEachLiveFruit(Action action);
    Ref<FruitHalf> TakeHalf(const Ref<AssetVariationTemplate>& variation);

    Ref<Object> m_fruitSplashTemplate;
    Ref<Object> m_fruitSplatTemplate;
    float m_zPositionForSplats = 140;
    ObjectPool::Purpose m_purpose{};

    std::vector<Ref<FruitHalf>> m_liveFruitHalvesList;
};

/// Throws a fruit away from an explosion at `centre`, and cuts it as it goes.
void SliceByExplosion(Fruit& fruit, Vec3 centre, float velocity, float acceleration);

}  // namespace orvex
