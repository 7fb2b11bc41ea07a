#pragma once

#include "core/pools/pooled_object.h"
#include "core/types/grabbable_interface.h"

namespace engine {
class Renderer;
}

namespace orvex {

/// Keeps one pooled object waiting at its place until that is grabbed or recycled.
class PooledObjectSpawner : public Component {
    DECLARE_TYPE(PooledObjectSpawner, Component);

public:
    enum class SpawnEvent { None, OnStart, OnEnable };

    /// Gives nothing while a grabbable is waiting, unless forced. An object that is replaced stays where it is.
    virtual Ref<PooledObject> SpawnObject(bool force, bool showEffect);
    virtual Ref<PooledObject> SpawnObject(Ref<PooledObject> objectTemplate, bool force, bool showEffect);

    /// Recycles the waiting object.
    virtual void Clear();
    void SpawnEffects() { SpawnEffect(); }

    bool HasBoundObject() const { return static_cast<bool>(m_spawnedObject); }
    Ref<IGrabbable> SpawnedGrabbable() const { return m_spawnedGrabbable; }

protected:
    void OnStart() override;
    void OnEnable() override;

    virtual Ref<PooledObject> GetObject(Ref<PooledObject> objectTemplate, Vec3 position, Quat rotation, Object* parent);
    virtual void SpawnEffect();
    virtual void BindCurrent();
    virtual void UnbindCurrent();

    Ref<PooledObject> m_objectTemplate;
    SpawnEvent m_spawnEvent = SpawnEvent::None;
    Ref<Object> m_spawnEffectTemplate;
    Ref<Renderer> m_spawnEffectVisibleRenderer;  ///< The effect is shown only while a camera sees this.
    Ref<PooledObject> m_spawnedObject;
    Ref<IGrabbable> m_spawnedGrabbable;

private:
    void StopWatchingCurrent();
};

}  // namespace orvex
