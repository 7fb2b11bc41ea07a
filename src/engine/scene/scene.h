#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace engine {

class Object;

/// A set of object trees that are loaded and unloaded together. `engine/content/scene_loading.h` loads them.
class Scene final : public Entity {
    DECLARE_TYPE(Scene, Entity);

public:
    /// After the creation hooks of a loaded scene, and before its start hooks.
    static inline PerRun<Event<Scene&>> OnLoaded;

    /// Adds an empty scene.
    static Scene& Create(std::string name);
    /// Null unless loaded.
    static Scene* Find(std::string_view name);
    /// In the order loaded, without the persistent objects' own.
    static std::vector<Ref<Scene>> Loaded();

    /// Where new objects go. The first scene is active until another is chosen.
    static Scene& Active();
    static void SetActive(Scene& scene);

    const std::string& Name() const { return m_name; }
    std::string DebugName() const override { return m_name; }
    /// Adding or immediately destroying a root invalidates the span.
    std::span<Object* const> Roots() const { return m_roots; }

    /// Makes `object` a root of this scene.
    void Adopt(Object& object);
    /// Destroys the scene and its objects at once.
    void Unload();

private:
    friend class Object;
    friend class World;

    explicit Scene(std::string name) : m_name(std::move(name)) {}

    std::string m_name;
    std::vector<Object*> m_roots;  ///< Owned.
};

}  // namespace engine
