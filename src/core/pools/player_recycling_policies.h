#pragma once

#include "core/pools/recycling_policies.h"

// The policies that keep a pool from taking back what the player would see vanish.

namespace orvex {

/// Protects what is in a hand.
class PooledObjectRecyclingFilterObjectGrabbed : public PooledObjectRecyclingFilter {
    DECLARE_TYPE(PooledObjectRecyclingFilterObjectGrabbed, PooledObjectRecyclingFilter);

    bool Protects(const PooledObject& candidate) const override;
};

/// Protects what is anywhere within the local rig.
class PooledObjectRecyclingFilterParentedToPlayer : public PooledObjectRecyclingFilter {
    DECLARE_TYPE(PooledObjectRecyclingFilterParentedToPlayer, PooledObjectRecyclingFilter);

    bool Protects(const PooledObject& candidate) const override;
};

/// Prefers a sleeping body to a moving one, then what is behind the player, then what is farthest away.
class PooledObjectRecyclingStrategyInactiveFurthestBehindPlayer : public PooledObjectRecyclingStrategy {
    DECLARE_TYPE(PooledObjectRecyclingStrategyInactiveFurthestBehindPlayer, PooledObjectRecyclingStrategy);

    Ref<PooledObject> Pick(std::span<const Ref<PooledObject>> candidates) const override;
};

}  // namespace orvex
