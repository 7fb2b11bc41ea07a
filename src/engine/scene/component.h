#pragma once

#include <concepts>
#include <cstdint>

#include "engine/reflection/describe.h"
#include "engine/scene/event_list.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace engine {

class Collider;
struct Collision;

/// The hooks that cost nothing unless a class overrides them.
struct Hook {
    enum : std::uint32_t {
        Start = 1 << 0,
        PhysicsStep = 1 << 1,
        Frame = 1 << 2,
        LateFrame = 1 << 3,
        PoseChanged = 1 << 4,
        ParentChanged = 1 << 5,
        ChildrenChanged = 1 << 6,
        TriggerEnter = 1 << 7,
        TriggerStay = 1 << 8,
        TriggerExit = 1 << 9,
        CollisionEnter = 1 << 10,
        CollisionStay = 1 << 11,
        CollisionExit = 1 << 12,
    };
};

/// A piece of behaviour on an `Object`. Override the hooks that it needs, privately or as protected; only the engine
/// calls them. Its constructor must have no effects, since templates are constructed too.
class Component : public Entity, public ComponentFinder<Component> {
    DECLARE_TYPE(Component, Entity);

public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object that carries it.
    Object& Owner() const { return *m_owner; }
    std::string DebugName() const override;

    /// Its own switch.
    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object.
    bool IsActiveAndEnabled() const { return m_isEnabled && !m_isDying && m_owner->IsActive(); }
    /// Whether `OnCreate` has been called.
    bool IsCreated() const { return m_isCreated; }

    /// Runs the first step now; the handle is empty if that was all. It stops when this component's object is
    /// deactivated or this component is destroyed, but not when it is only disabled. Does nothing on an inactive
    /// object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// When its object is first active, enabled or not. All references of its tree are set. Of the components that
    /// become active together, those of one order are all created before any of them is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, while enabled, before its first physics, frame or late hook.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    /// It already reads as inactive or disabled.
    virtual void OnDisable() {}
    /// Only if it was created. `Ref`s to it and to its tree still hold.
    virtual void OnDestroy() {}

    // These reach every created component, disabled ones too.

    /// The first change of the world pose since that was last read. Only take note: do not read or move anything here.
    virtual void OnPoseChanged() {}
    /// Its object, or an ancestor, has another parent.
    virtual void OnParentChanged() {}
    /// Its object has gained, lost or reordered a child.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}
    /// An animation has written its fields directly.
    virtual void OnFieldsChanged() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// Before anything is destroyed at the end of the run.
    virtual void OnApplicationQuit() {}

    template <class T>
    static constexpr std::uint32_t HooksOverriddenBy() {
        // An override makes the member's address inaccessible, or of another class.
#define ENGINE_HOOK(name) \
    (requires { requires std::same_as<decltype(&T::On##name), decltype(&Component::On##name)>; } ? 0U : Hook::name)
        return ENGINE_HOOK(Start) | ENGINE_HOOK(PhysicsStep) | ENGINE_HOOK(Frame) | ENGINE_HOOK(LateFrame) |
               ENGINE_HOOK(PoseChanged) | ENGINE_HOOK(ParentChanged) | ENGINE_HOOK(ChildrenChanged) |
               ENGINE_HOOK(TriggerEnter) | ENGINE_HOOK(TriggerStay) | ENGINE_HOOK(TriggerExit) |
               ENGINE_HOOK(CollisionEnter) | ENGINE_HOOK(CollisionStay) | ENGINE_HOOK(CollisionExit);
#undef ENGINE_HOOK
    }

private:
    friend class TreeCopier;
    friend class World;
    friend class detail::Scheduler;

    Object* m_owner = nullptr;
    detail::Strand* m_firstRoutine = nullptr;
    bool m_isEnabled = true;
    bool m_isCreated = false;
    bool m_isRunning = false;  ///< Between `OnEnable` and `OnDisable`.
    bool m_isStarted = false;
    bool m_isDying = false;
};

namespace detail {
struct Pose {
    Vec3 position;
    Quat rotation;
};
Component& InstantiateComponent(const Component& source, const Pose* pose, Object* parent);
}  // namespace detail

/// Copies the component's object, as `Instantiate` does, and gives the component's counterpart.
template <std::derived_from<Component> T>
T& Instantiate(const T& source, Object* parent = nullptr) {
    return static_cast<T&>(detail::InstantiateComponent(source, nullptr, parent));
}

template <std::derived_from<Component> T>
T& Instantiate(const T& source, Vec3 position, Quat rotation, Object* parent = nullptr) {
    const detail::Pose pose{position, rotation};
    return static_cast<T&>(detail::InstantiateComponent(source, &pose, parent));
}

/// Destroys one component, and leaves its object. Timed as for an object.
void Destroy(Component& component, float delay = 0);
void DestroyImmediate(Component& component);

/// The object that carries the component behind an interface. Throws if it is not a component.
Object& OwnerOf(const Interface& component);

}  // namespace engine
