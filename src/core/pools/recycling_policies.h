#pragma once

#include <span>
#include <vector>

#include "core/pools/pooled_object.h"
#include "engine/content/asset.h"

// How a pool with the `CustomStrategy` policy finds a lent instance to take back: filters protect some, and the
// strategy picks among the rest.

namespace orvex {

/// Goes on the pool's object.
class PooledObjectRecyclingFilter : public Component {
    DECLARE_TYPE(PooledObjectRecyclingFilter, Component);

public:
    /// Removes the candidates that it protects.
    virtual void FilterList(std::vector<Ref<PooledObject>>& candidates) const;

protected:
    virtual bool Protects(const PooledObject& candidate) const = 0;
};

/// Protects what is near an object.
class PooledObjectRecyclingFilterDistanceToObject : public PooledObjectRecyclingFilter {
    DECLARE_TYPE(PooledObjectRecyclingFilterDistanceToObject, PooledObjectRecyclingFilter);

    bool Protects(const PooledObject& candidate) const override;

    Ref<Object> m_object;
    float m_distanceToFilterUnder = 0;  ///< Metres.
};

/// Protects what was lent a short while ago.
class PooledObjectRecyclingFilterObjectAge : public PooledObjectRecyclingFilter {
    DECLARE_TYPE(PooledObjectRecyclingFilterObjectAge, PooledObjectRecyclingFilter);

    bool Protects(const PooledObject& candidate) const override { return candidate.GetObjectAge() <= m_minimumAge; }

    float m_minimumAge = 5;  ///< Scaled seconds.
};

/// Protects the direct children of anybody's hands.
class PooledObjectRecyclingFilterParentToAnyPlayer : public PooledObjectRecyclingFilter {
    DECLARE_TYPE(PooledObjectRecyclingFilterParentToAnyPlayer, PooledObjectRecyclingFilter);

    bool Protects(const PooledObject& candidate) const override;
};

class PooledObjectRecyclingStrategy : public Asset {
    DECLARE_TYPE(PooledObjectRecyclingStrategy, Asset);

public:
    /// Logs an error and gives nothing when there are no candidates.
    Ref<PooledObject> PickObjectToRecycle(std::span<const Ref<PooledObject>> candidates) const;

protected:
    /// There is at least one candidate.
    virtual Ref<PooledObject> Pick(std::span<const Ref<PooledObject>> candidates) const = 0;
};

/// Takes back what was lent first.
class PooledObjectRecyclingStrategyOldest : public PooledObjectRecyclingStrategy {
    DECLARE_TYPE(PooledObjectRecyclingStrategyOldest, PooledObjectRecyclingStrategy);

    Ref<PooledObject> Pick(std::span<const Ref<PooledObject>> candidates) const override;
};

}  // namespace orvex
