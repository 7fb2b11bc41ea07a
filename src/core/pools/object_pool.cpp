/*
 * Lends copies of a template object and takes them back. `Initialise` waits for the pools this one
 * depends on, loads the template if only a variation is set, then fills the pool and registers it,
 * which is how the static `GetObject` finds it. A lent instance is listed in `m_objectsOutOfPool`,
 * an idle one in `m_pool`, and one that came back also in `m_recycledObjects` until it is lent
 * again or re-parented. Objects can be destroyed from outside, so handles are checked for null
 * before use.
 */
#include "core/pools/object_pool.h"

#include <algorithm>
#include <map>

#include "core/collections/list_operations.h"
#include "core/logging/logging.h"
#include "core/pools/recycling_policies.h"

namespace orvex {
namespace {

/// By the id of a template's handle, or of a variation.
using Registry = std::map<EntityId, Ref<ObjectPool>>;

PerRun<Registry> s_objectPools;
PerRun<Registry> s_assetVariationTemplates;

Ref<ObjectPool> FindPool(const Registry& registry, const RefBase& key) {
    const auto found = registry.find(key.Id());
    return found == registry.end() ? nullptr : found->second;
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, const Ref<T>& item) {
    if (!Utils::Contains(list, item)) list.push_back(item);
}

}  // namespace

DESCRIBE_TYPE(ObjectPool) {
    FIELD(m_size);
    FIELD(m_template);
    FIELD(m_variationTemplate);
    FIELD(m_resetTransformWhenRecycle);
    FIELD(m_requireShaderPreloading);
    FIELD(m_dependencyPools);
    FIELD(m_emptyPoolBehaviour);
    FIELD(m_purpose);
    FIELD(m_recycleStrategy);
    FIELD(m_recyclingFilters);
}

Ref<Object> ObjectPool::GetObject(const Ref<Object>& objectTemplate, std::optional<Vec3> position,
                                  std::optional<Quat> rotation, Object* parent) {
    if (!objectTemplate) return nullptr;
    if (const Ref<ObjectPool> pool = FindPool(*s_objectPools, objectTemplate->GetComponent<PooledObject>())) {
        return pool->GetObject(position, rotation, parent);
    }
    return position && rotation ? Instantiate(*objectTemplate, *position, *rotation, parent)
                                : Instantiate(*objectTemplate, parent);
}

Ref<Object> ObjectPool::GetObject(const Ref<Object>& objectTemplate, Object* parent) {
    return GetObject(objectTemplate, std::nullopt, std::nullopt, parent);
}

Ref<Object> ObjectPool::GetObject(const Ref<AssetVariationTemplate>& variation, Object* parent) {
    const Ref<ObjectPool> pool = FindPool(*s_assetVariationTemplates, variation);
    // Unlike a template, a variation is not copied directly, so there is no object until its pool
    // has loaded it.
    return pool ? pool->GetObject(std::nullopt, std::nullopt, parent) : nullptr;
}

Ref<ObjectPool> ObjectPool::GetPool(const Component& templateComponent) {
    return FindPool(*s_objectPools, templateComponent.GetComponent<PooledObject>());
}

void ObjectPool::ApplyPurpose(Purpose purpose) {
    const Registry pools = *s_objectPools;  // New instances may bring pools of their own.
    for (const auto& [key, pool] : pools) {
        // `SetUp` clears before it fills, so a pool that stays is emptied and refilled too. It
        // stays only if its purpose includes every flag of `purpose`.
        if (pool) HasAll(pool->m_purpose, purpose) ? pool->SetUp() : pool->Clear();
    }
}

void ObjectPool::Initialise() {
    if (AreDependenciesInitialised()) {
        InitialiseNow();
    } else {
        StartRoutine(InitialiseAfterDependencies());
    }
    // The list may already hold filters from its field, and one that is also a component here must
    // not run twice.
    for (const auto& filter : GetComponents<PooledObjectRecyclingFilter>()) AddOnce(m_recyclingFilters, filter);
}

bool ObjectPool::AreDependenciesInitialised() const {
    // A missing dependency counts as ready, or it would hold this pool up for good. Pools must not
    // depend on each other in a circle, where each would wait for the next.
    return std::ranges::all_of(m_dependencyPools, [](const auto& pool) { return !pool || pool->Initialised; });
}

Routine ObjectPool::InitialiseAfterDependencies() {
    while (!AreDependenciesInitialised()) co_await NextFrame();
    InitialiseNow();
}

void ObjectPool::InitialiseNow() {
    if (m_template) {
        SetUpAndRegister();
    } else if (m_variationTemplate) {
        StartRoutine(m_variationTemplate->LoadAssetAsync(*this, {this, &ObjectPool::OnVariationLoaded}));
    }
}

void ObjectPool::OnVariationLoaded(const Ref<Object>& loaded) {
    m_template = ComponentOf<PooledObject>(loaded);
    if (!m_template) {
        Logging::LogError(m_variationTemplate->Name() + ", does not have a pooled object", this);
        return;
    }
    SetUpAndRegister();
    (*s_assetVariationTemplates)[m_variationTemplate.Id()] = this;
}

void ObjectPool::SetUpAndRegister() {
    SetUp();
    (*s_objectPools)[m_template.Id()] = this;
    // Set last: a pool waiting on this one may start as soon as it sees this, and must find it
    // filled and registered.
    Initialised = true;
}

void ObjectPool::SetUp() {
    if (!m_template) {
        LogWarning("{} creates no pool of missing objects: set a valid template", DebugName());
        return;
    }
    // Without this, a second call would add `m_size` instances to those already there.
    Clear();
    CreateInstances(m_size);
}

void ObjectPool::Clear() {
    // Lent objects stay with their borrowers and only lose their tie to the pool, while idle ones
    // are destroyed.
    for (const Ref<PooledObject>& lent : m_objectsOutOfPool) {
        if (lent) lent->RemovePoolOwnership();
    }
    for (const Ref<PooledObject>& idle : m_pool) {
        if (!idle) continue;
        idle->RemovePoolOwnership();  // So that recycling it again cannot bring it back before it is gone.
        Destroy(idle->Owner());
    }
    m_objectsOutOfPool.clear();
    m_pool.clear();
    m_recycledObjects.clear();
}

void ObjectPool::CreateInstances(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count && m_template; ++i) {
        const Ref<PooledObject> instance = Instantiate(*m_template, &Owner());
        if (!instance) {
            Logging::LogError("Failed to instantiate pooled object", this);
            continue;
        }
        ++m_actualSpawnCount;
        instance->Owner().SetActive(false);
        m_pool.push_back(instance);
    }
}

Ref<Object> ObjectPool::GetObject(std::optional<Vec3> position, std::optional<Quat> rotation, Object* parent) {
    Ref<PooledObject> instance = TakeIdle();
    // Tried once more and no further: a strategy may find nothing to take back, and then the
    // answer is null.
    if (!instance && PopulateEmptyPool()) instance = TakeIdle();
    if (!instance) return nullptr;

    Object& object = instance->Owner();
    if (parent) object.SetParent(parent);
    // After `SetParent`, since a local scale is relative to the parent, and before the caller's
    // position and rotation, which override the model's.
    if (m_resetTransformWhenRecycle) {
        const Object& model = m_template->Owner();
        object.SetPose(model.Position(), model.Rotation());
        object.SetLocalScale(model.LocalScale());
    }
    if (position) object.SetPosition(*position);
    if (rotation) object.SetRotation(*rotation);

    // The books come first, since an instance may recycle itself as it is enabled.
    m_objectsOutOfPool.push_back(instance);
    // Otherwise `ReParentRecycledObjects` would pull a lent object away from its borrower.
    std::erase(m_recycledObjects, instance);
    instance->Init(*this);
    return object;
}

Ref<PooledObject> ObjectPool::TakeIdle() {
    // An instance that was never lent has no pool to tell when it is destroyed.
    while (!m_pool.empty()) {
        // Taken from the back, so the instance returned last is lent first.
        const Ref<PooledObject> instance = m_pool.back();
        m_pool.pop_back();
        if (instance) return instance;
    }
    return nullptr;
}

bool ObjectPool::PopulateEmptyPool() {
    switch (m_emptyPoolBehaviour) {
        case EmptyPoolBehaviour::GrowByOne: CreateInstances(1); return true;
        // Adds the configured size each time: with 8, the pool grows to 16 and then to 24.
        case EmptyPoolBehaviour::DoubleSize: CreateInstances(m_size); return true;
        case EmptyPoolBehaviour::CustomStrategy: TakeBackOne(); return true;
        default: return false;
    }
}

void ObjectPool::TakeBackOne() {
    // A copy, so that the filters can cut it down without touching the record of what is lent.
    m_recyclableObjects = m_objectsOutOfPool;
    std::erase_if(m_recyclableObjects,
                  [](const auto& lent) { return lent && lent->m_customStategyRecyclable.IsLocked(); });
    ApplyFilters(m_recyclableObjects);
    if (const Ref<PooledObject> picked = m_recycleStrategy->PickObjectToRecycle(m_recyclableObjects)) picked->Recycle();
}

void ObjectPool::ApplyFilters(Instances& candidates) const {
    // Done first, so that neither the filters nor the strategy has to deal with a destroyed
    // object.
    std::erase(candidates, nullptr);
    for (const Ref<PooledObjectRecyclingFilter>& filter : m_recyclingFilters) {
        if (filter) filter->FilterList(candidates);
    }
}

bool ObjectPool::CanSpawnFromPool() {
    if (!IsEmpty()) return true;
    if (m_emptyPoolBehaviour != EmptyPoolBehaviour::CustomStrategy) {
        return m_emptyPoolBehaviour != EmptyPoolBehaviour::ReturnNull;
    }
    m_recyclableObjects = m_objectsOutOfPool;
    ApplyFilters(m_recyclableObjects);
    return !m_recyclableObjects.empty();
}

void ObjectPool::RecycleObject(PooledObject& instance, bool reparent) {
    if (!instance.IsOwnedBy(*this)) {
        Logging::LogError("Trying to recycle a PooledObject with an ObjectPool that doesn't own it", this);
        Destroy(instance);
        return;
    }
    const Ref<PooledObject> handle = instance;
    if (reparent && instance.Owner().Parent() != &Owner()) instance.Owner().SetParent(&Owner());
    // Recycling twice must not list an instance twice, or two borrowers would be given the same
    // object.
    AddOnce(m_pool, handle);
    std::erase(m_objectsOutOfPool, handle);
    // With `reparent` false the object keeps its parent for now, and this list is how
    // `ReParentRecycledObjects` finds it later.
    AddOnce(m_recycledObjects, handle);
}

void ObjectPool::RemoveFromPool(PooledObject& instance) {
    if (!instance.IsOwnedBy(*this)) {
        Logging::LogError("Trying to remove a PooledObject from an ObjectPool that doesn't own it", this);
        return;
    }
    // An instance that came back is in two of these at once, so all three are searched.
    for (Instances* list : {&m_pool, &m_objectsOutOfPool, &m_recycledObjects}) std::erase(*list, &instance);
}

void ObjectPool::ReParentRecycledObjects() {
    // By index: a parent-changed hook may lend or recycle.
    for (std::size_t i = 0; i < m_recycledObjects.size(); ++i) {
        // A copy of the handle, since a hook that recycles can grow the list and move its
        // elements.
        const Ref<PooledObject> instance = m_recycledObjects[i];
        if (instance && instance->Owner().Parent() != &Owner()) instance->Owner().SetParent(&Owner());
    }
    m_recycledObjects.clear();
}

void ObjectPool::OnDestroy() {
    // By value, not by key: a later pool may have taken over the template.
    const auto isMine = [this](const auto& entry) { return entry.second == this; };
    std::erase_if(*s_objectPools, isMine);
    std::erase_if(*s_assetVariationTemplates, isMine);
}

}  // namespace orvex
