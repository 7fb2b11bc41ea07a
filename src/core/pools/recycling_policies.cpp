/*
 * Narrows a list of lent instances and picks one from what remains. A filter erases what its
 * `Protects` claims, and the strategy's public entry point deals with an empty list so that `Pick`
 * need not.
 */
#include "core/pools/recycling_policies.h"

#include <algorithm>

#include "core/logging/logging.h"
#include "core/types/layers.h"

namespace orvex {

DESCRIBE_TYPE(PooledObjectRecyclingFilter) {}

void PooledObjectRecyclingFilter::FilterList(std::vector<Ref<PooledObject>>& candidates) const {
    std::erase_if(candidates, [this](const Ref<PooledObject>& candidate) { return Protects(*candidate); });
}

DESCRIBE_TYPE(PooledObjectRecyclingFilterDistanceToObject) {
    FIELD(m_object).Required();
    FIELD(m_distanceToFilterUnder);
}

bool PooledObjectRecyclingFilterDistanceToObject::Protects(const PooledObject& candidate) const {
    // Squares are compared, which spares a root. The limit itself is protected: with a limit of 3,
    // a candidate 2 away gives 4 <= 9 and stays lent.
    return DistanceSquared(candidate.Owner().Position(), m_object->Position()) <= Square(m_distanceToFilterUnder);
}

DESCRIBE_TYPE(PooledObjectRecyclingFilterObjectAge) { FIELD(m_minimumAge); }

DESCRIBE_TYPE(PooledObjectRecyclingFilterParentToAnyPlayer) {}

bool PooledObjectRecyclingFilterParentToAnyPlayer::Protects(const PooledObject& candidate) const {
    // Looks one level up only, so something held through an intermediate object is not protected.
    const Object* parent = candidate.Owner().Parent();
    return parent && (parent->Layer() == Layers::HandLeft() || parent->Layer() == Layers::HandRight());
}

DESCRIBE_TYPE(PooledObjectRecyclingStrategy) {}

Ref<PooledObject> PooledObjectRecyclingStrategy::PickObjectToRecycle(
    std::span<const Ref<PooledObject>> candidates) const {
    if (!candidates.empty()) return Pick(candidates);
    Logging::LogError("No valid object to recycle", this);
    return nullptr;
}

DESCRIBE_TYPE(PooledObjectRecyclingStrategyOldest) {}

Ref<PooledObject> PooledObjectRecyclingStrategyOldest::Pick(std::span<const Ref<PooledObject>> candidates) const {
    // Ages of 2, 9 and 5 pick the 9; among equals the first wins.
    return std::ranges::max(candidates, {},
                            [](const Ref<PooledObject>& candidate) { return candidate->GetObjectAge(); });
}

}  // namespace orvex
