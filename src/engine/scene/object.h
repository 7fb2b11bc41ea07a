#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component_finder.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

/// Which pose an object keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A node of a scene or of a template: a name, a pose, ordered children and the components that give it behaviour.
class Object final : public Entity, public Transform, public ComponentFinder<Object> {
    DECLARE_TYPE(Object, Entity);

public:
    /// Makes an empty, active object at its parent's origin, or in the active scene.
    static Object& Create(std::string name, Object* parent = nullptr);
    ~Object() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// Whether it and all its ancestors are switched on, in a scene.
    bool IsActive() const { return m_isActive; }
    /// Its own switch.
    bool IsActiveSelf() const { return m_isActiveSelf; }
    /// Runs the hooks of everything that changes before it returns.
    void SetActive(bool active);

    Object* Parent() const { return m_parent; }
    Object& Root() const;
    /// Adding, moving or immediately destroying a child invalidates the span.
    std::span<Object* const> Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws when out of range.
    Object& Child(int index) const { return *m_children.at(index); }
    /// Follows a path of children's names: "Arm/Hand". Null if it leads nowhere.
    Object* Find(std::string_view path) const;
    /// The shallowest descendant of that name, or null.
    Object* FindDescendant(std::string_view name) const;
    /// True for the object itself too.
    bool IsWithin(const Object& ancestor) const;

    /// Becomes the last child, or with null a root of its scene. Under its own descendant it is an error.
    void SetParent(Object* parent, Keep keep = Keep::WorldPose);
    void SetParent(const Ref<Object>& parent, Keep keep = Keep::WorldPose) { SetParent(parent.Get(), keep); }
    int SiblingIndex() const;
    /// Clamped: a large index makes it the last.
    void SetSiblingIndex(int index);

    /// Null for a template.
    Scene* GetScene() const { return Root().m_scene; }
    bool IsTemplate() const { return GetScene() == nullptr; }
    /// Makes it a root that no scene load or unload destroys.
    void Persist();

    /// In the order added. Adding or immediately destroying a component invalidates the span.
    std::span<Component* const> Components() const { return m_components; }
    /// Its creation hooks have run on return if the object is active. To set fields first, use `Attach`.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Component> component);
    /// The `Hook`s that any of its components overrides.
    std::uint32_t Hooks() const { return m_hooks; }

    /// Calls the operation of that name, where there is one, on the components of this object and its active
    /// descendants.
    void Broadcast(std::string_view operation, std::span<const Value> arguments = {});

    /// Itself, so that generic code can treat objects and components alike.
    Object& Owner() const { return const_cast<Object&>(*this); }

private:
    friend class Transform;
    friend class TreeCopier;
    friend class World;

    explicit Object(std::string name) : m_name(std::move(name)) {}

    std::vector<Object*>* Siblings() const;

    Object* m_parent = nullptr;
    Scene* m_scene = nullptr;              ///< Set on roots only.
    std::vector<Object*> m_children;       ///< Owned.
    std::vector<Component*> m_components;  ///< Owned.
    std::uint32_t m_hooks = 0;
    std::uint8_t m_layer = 0;
    bool m_isActiveSelf = true;
    bool m_isActive = false;
    bool m_isDying = false;
    std::string m_name;
    std::string m_tag;
};

/// Copies a template or a live tree, with its local pose, under `parent` or into the active scene. The creation hooks
/// have run on return. Only described fields are copied; references into the tree point into the copy.
Object& Instantiate(const Object& source, Object* parent = nullptr);
/// The same at a world pose.
Object& Instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent = nullptr);

/// Destroys the object and all below it at the end of the frame in which `delay` scaled seconds have passed.
void Destroy(Object& object, float delay = 0);
/// Runs the hooks and empties every `Ref` now. The memory lasts at least until the end of the next frame.
void DestroyImmediate(Object& object);

/// The first active object with that tag or name in any loaded scene, or null. Slow: not for every frame.
Object* FindObjectWithTag(std::string_view tag);
Object* FindObjectNamed(std::string_view name);

}  // namespace engine
