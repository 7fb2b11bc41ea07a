/*
 * Borrows an instance from the template's pool, places it under the spawner and listens for its
 * recycling or grabbing, either of which makes the spawner forget it. The waiting object and its
 * grabbable are set together and dropped together, and subscriptions must be removed while both
 * references still name the old object.
 */
#include "core/pools/pooled_object_spawner.h"

#include "core/pools/object_pool.h"
#include "core/utility/render_utils.h"
#include "engine/render/components/renderer.h"

namespace orvex {

DESCRIBE_TYPE(PooledObjectSpawner) {
    FIELD(m_objectTemplate);
    FIELD(m_spawnEvent);
    FIELD(m_spawnEffectTemplate);
    FIELD(m_spawnEffectVisibleRenderer);
    OPERATION_AS("SpawnObject",
                 [](PooledObjectSpawner& self, bool force, bool showEffect) { self.SpawnObject(force, showEffect); });
    OPERATION(SpawnEffects);
    OPERATION(Clear);
}

void PooledObjectSpawner::OnStart() {
    if (m_spawnEvent == SpawnEvent::OnStart) SpawnObject(false, true);
}

void PooledObjectSpawner::OnEnable() {
    if (m_spawnEvent == SpawnEvent::OnEnable) SpawnObject(false, true);
}

Ref<PooledObject> PooledObjectSpawner::SpawnObject(bool force, bool showEffect) {
    return SpawnObject(m_objectTemplate, force, showEffect);
}

Ref<PooledObject> PooledObjectSpawner::SpawnObject(Ref<PooledObject> objectTemplate, bool force, bool showEffect) {
    // Forgetting the current object clears the grabbable, which would otherwise stop the spawn on
    // the next line.
    if (force) UnbindCurrent();
    // An object without a grabbable does not block: it is simply replaced.
    if (m_spawnedGrabbable || !objectTemplate) return nullptr;

    const Ref<IGrabbable> model = objectTemplate->GetComponent<IGrabbable>();
    // The template's own grabbable may choose the place, before there is an instance to ask.
    const Vec3 position = model ? model->GetSpawnPosition(Owner()) : Owner().Position();
    // A replaced object may still be out. If it kept its subscription, recycling it later would
    // make the spawner forget the new one.
    StopWatchingCurrent();
    m_spawnedObject = GetObject(objectTemplate, position, Owner().Rotation(), &Owner());
    // The pool may have nothing to lend. Both references are then null, so a later call can try
    // again.
    if (!m_spawnedObject) return nullptr;

    m_spawnedGrabbable = m_spawnedObject->GetComponent<IGrabbable>();
    // Needs both references, so it comes after the grabbable is looked up.
    BindCurrent();
    if (showEffect) SpawnEffect();
    if (m_spawnedGrabbable) m_spawnedGrabbable->Freeze(true);
    return m_spawnedObject;
}

Ref<PooledObject> PooledObjectSpawner::GetObject(Ref<PooledObject> objectTemplate, Vec3 position, Quat rotation,
                                                 Object* parent) {
    return ObjectPool::GetObject(objectTemplate, position, rotation, parent);
}

void PooledObjectSpawner::SpawnEffect() {
    // With no renderer assigned there is no effect at all.
    if (m_spawnEffectTemplate && m_spawnEffectVisibleRenderer &&
        Utils::IsVisibleToAnyCamera(*m_spawnEffectVisibleRenderer)) {
        Instantiate(*m_spawnEffectTemplate, Owner().Position(), Owner().Rotation());
    }
}

void PooledObjectSpawner::Clear() {
    if (m_spawnedObject) m_spawnedObject->Recycle();
    // Recycling raises `OnRecycle`, which normally has unbound the object by now; a second pass
    // over null references does nothing.
    UnbindCurrent();
}

void PooledObjectSpawner::BindCurrent() {
    // Even without a grabbable: once recycled, the instance may be lent to someone else.
    m_spawnedObject->OnRecycle.Subscribe(this, &PooledObjectSpawner::UnbindCurrent);
    if (m_spawnedGrabbable) m_spawnedGrabbable->OnGrab.Subscribe(this, &PooledObjectSpawner::UnbindCurrent);
}

void PooledObjectSpawner::UnbindCurrent() {
    // Must come before the references are cleared, since it reaches the events through them.
    StopWatchingCurrent();
    m_spawnedObject = nullptr;
    m_spawnedGrabbable = nullptr;
}

void PooledObjectSpawner::StopWatchingCurrent() {
    if (m_spawnedObject) m_spawnedObject->OnRecycle.Unsubscribe(this, &PooledObjectSpawner::UnbindCurrent);
    if (m_spawnedGrabbable) m_spawnedGrabbable->OnGrab.Unsubscribe(this, &PooledObjectSpawner::UnbindCurrent);
}

}  // namespace orvex
