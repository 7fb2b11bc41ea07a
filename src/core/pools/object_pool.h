#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/config/asset_variation.h"
#include "core/pools/pooled_object.h"
#include "engine/reflection/flags.h"

namespace orvex {

class PooledObjectRecyclingFilter;
class PooledObjectRecyclingStrategy;

/// Owns the instances of one template and lends them. It needs an `ObjectPoolManger` on its object or above it.
///
/// Users name the template, not the pool, and may get nothing: `Ref<Arrow> arrow = ObjectPool::GetObject(m_arrow);`
class ObjectPool : public Component {
    DECLARE_TYPE(ObjectPool, Component);

public:
    /// What lending does when nothing is idle. `DoubleSize` adds the authored size each time.
    enum class EmptyPoolBehaviour { ReturnNull, GrowByOne, DoubleSize, CustomStrategy };
    enum class Purpose { SinglePlayer = 1, MultiPlayer = 2 };

    /// Lends from the template's pool. Without one it makes a plain copy, which takes the pose only if both parts are
    /// given, and which recycling destroys.
    static Ref<Object> GetObject(const Ref<Object>& objectTemplate, std::optional<Vec3> position,
                                 std::optional<Quat> rotation = {}, Object* parent = nullptr);
    static Ref<Object> GetObject(const Ref<Object>& objectTemplate, Object* parent = nullptr);

    /// Nothing unless a pool serves the variation.
    static Ref<Object> GetObject(const Ref<AssetVariationTemplate>& variation, Object* parent = nullptr);

    template <std::derived_from<Component> T>
    static Ref<T> GetObject(const Ref<T>& component, Vec3 position, Quat rotation, Object* parent = nullptr) {
        return component ? ComponentOf<T>(GetObject(component->Owner(), position, rotation, parent)) : nullptr;
    }
    template <std::derived_from<Component> T>
    static Ref<T> GetObject(const Ref<T>& component, Object* parent = nullptr) {
        return component ? ComponentOf<T>(GetObject(component->Owner(), parent)) : nullptr;
    }
    template <class T>
    static Ref<T> GetObject(const Ref<AssetVariationTemplate>& variation, Object* parent = nullptr) {
        return ComponentOf<T>(GetObject(variation, parent));
    }

    /// The pool of the template that carries this component.
    static Ref<ObjectPool> GetPool(const Component& templateComponent);

    /// Rebuilds the pools that serve all of `purpose`, and empties the others. What is lent leaves its pool for good.
    static void ApplyPurpose(Purpose purpose);

    /// Fills and registers the pool, now or as soon as its dependencies are initialised.
    void Initialise();

    Ref<Object> GetObject(std::optional<Vec3> position = {}, std::optional<Quat> rotation = {},
                          Object* parent = nullptr);
    bool IsEmpty() const { return m_pool.empty(); }

    /// Unlike lending, this does not heed the instances' protection locks.
    bool CanSpawnFromPool();

    void RecycleObject(PooledObject& instance, bool reparent);
    void RemoveFromPool(PooledObject& instance);
    void ReParentRecycledObjects();

    const Ref<PooledObject>& Template() const { return m_template; }
    const std::vector<Ref<ObjectPool>>& DependencyPools() const { return m_dependencyPools; }
    bool RequireShaderPreloading() const { return m_requireShaderPreloading; }
    int ActualSpawnCount() const { return m_actualSpawnCount; }

    bool Initialised = false;

protected:
    using Instances = std::vector<Ref<PooledObject>>;

    /// Whether the policy ran, which may still leave nothing idle.
    virtual bool PopulateEmptyPool();
    void OnDestroy() override;

    void CreateInstances(std::uint32_t count);
    void ApplyFilters(Instances& candidates) const;

    std::uint32_t m_size = 0;
    Ref<PooledObject> m_template;
    Ref<AssetVariationTemplate> m_variationTemplate;  ///< Used when there is no template.
    bool m_resetTransformWhenRecycle = true;          ///< A lent instance starts from the template's pose and scale.
    bool m_requireShaderPreloading = false;
    std::vector<Ref<ObjectPool>> m_dependencyPools;
    EmptyPoolBehaviour m_emptyPoolBehaviour = EmptyPoolBehaviour::ReturnNull;
    Purpose m_purpose = static_cast<Purpose>(-1);
    Ref<PooledObjectRecyclingStrategy> m_recycleStrategy;
    std::vector<Ref<PooledObjectRecyclingFilter>> m_recyclingFilters;  ///< Those on its own object are added.

    Instances m_pool;  ///< Idle; the last goes first.
    Instances m_objectsOutOfPool;
    Instances m_recycledObjects;  ///< Since the last re-parenting pass.
    Instances m_recyclableObjects;
    int m_actualSpawnCount = 0;

private:
    template <class T>
    static Ref<T> ComponentOf(const Ref<Object>& object) {
        return object ? object->GetComponent<T>() : nullptr;
    }

    bool AreDependenciesInitialised() const;
    Routine InitialiseAfterDependencies();
    void InitialiseNow();
    void OnVariationLoaded(const Ref<Object>& loaded);
    void SetUpAndRegister();
    void SetUp();
    void Clear();
    void TakeBackOne();
    Ref<PooledObject> TakeIdle();
};
FLAG_OPERATORS(ObjectPool::Purpose);

}  // namespace orvex
