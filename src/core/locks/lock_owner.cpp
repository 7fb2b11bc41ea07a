/*
 * Records an owner's id and class when the claim is made, so that `Name` has an answer even
 * without the entity.
 */
#include "core/locks/lock_owner.h"

#include "core/logging/logging.h"
#include "engine/scene/object.h"

namespace orvex {

LockOwner::LockOwner(const Entity* entity) {
    if (!entity) return;
    m_entity = RefBase(*entity, nullptr);
    m_class = &typeid(*entity);
}

std::string LockOwner::Name() const {
    const Object* object = Cast<Object>(m_entity.AsEntity());
    return object ? object->Name() : Logging::QualifiedName(*m_class);
}

}  // namespace orvex
