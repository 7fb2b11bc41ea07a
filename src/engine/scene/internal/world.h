#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/internal/hook_list.h"
#include "engine/scene/internal/scheduler.h"
#include "engine/scene/scene.h"

namespace engine {

/// The scenes of a run, and the life cycle of everything in them.
///
/// Any hook may change any tree, so each operation first gathers the components concerned and then looks at each again
/// before calling it. Raw pointers are safe for that, since memory is freed only by `EndFrame`.
class World {
public:
    World();
    ~World();

    /// Throws when there is no `Runtime`.
    static World& Get() {
        if (!s_current) [[unlikely]]
            ThrowNoRuntime();
        return *s_current;
    }

    // Building a tree that is in no scene: no hook runs.
    static std::unique_ptr<Object> NewObject(std::string name);
    static Object& Link(std::unique_ptr<Object> child, Object& parent);
    static Component& Link(std::unique_ptr<Component> component, Object& owner);
    static std::vector<std::unique_ptr<Object>> TakeChildren(Object& parent);

    /// Brings a built tree to life under `parent`, or in the active scene.
    Object& Place(std::unique_ptr<Object> tree, Object* parent);
    /// Brings several to life together, so that all are in place before any hook runs.
    void Place(std::vector<std::unique_ptr<Object>> trees, Scene& scene);
    /// Hangs a live object under `parent`, or with null among the roots of `scene`.
    void Move(Object& object, Object* parent, Scene* scene, Keep keep);

    /// Run the hooks that follow from a changed switch.
    void Refresh(Object& object);
    void Refresh(Component& component);

    void DestroyLater(Entity& objectOrComponent, float delay);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);

    Scene& AddScene(std::string name);
    void RemoveScene(Scene& scene);
    /// The persistent objects' scene is the first.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }
    Scene& PersistentScene() const { return *m_scenes.front(); }
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { m_activeScene = scene; }

    /// Calls a hook on the created components of one object, of a tree, or with null of every scene.
    template <class... Args>
    void Notify(Object* object, detail::Reach reach, const char* name, void (Component::*hook)(Args...), Args... args) {
        Batch batch(*this);
        Gather(object, reach);
        batch.ForEach([&](Component& component) {
            if (component.m_isCreated && component.IsAlive())
                Guarded(&component, name, [&] { (component.*hook)(args...); });
        });
    }
    void NotifyChildrenChanged(Object* parent);

    void RunStarts();
    void RunPhysicsHooks() { Run(m_physicsHooks); }
    void RunFrameHooks() { Run(m_frameHooks); }
    void RunLateHooks() { Run(m_lateHooks); }
    /// Destroys what is due, and frees what was destroyed in earlier frames, oldest first: whole trees and components,
    /// at most `kFreedPerFrame` objects and components a frame, or one tree that holds more.
    void EndFrame();
    /// Destroys every object, stops every task and frees everything.
    void Clear();

    static constexpr std::size_t kFreedPerFrame = 512;

    detail::Scheduler& Routines() { return m_routines; }

private:
    /// The components gathered since it was made. Batches nest, and share one buffer.
    class Batch {
    public:
        explicit Batch(World& world) : m_gathered(world.m_gathered), m_begin(m_gathered.size()) {}
        ~Batch() { m_gathered.resize(m_begin); }

        std::size_t Size() const { return m_gathered.size() - m_begin; }
        Component& operator[](std::size_t index) const { return *m_gathered[m_begin + index]; }
        /// Keeps the order of those whose types have the same.
        void SortByTypeOrder();

        template <class Function>
        void ForEach(Function function) const {
            for (std::size_t i = 0; i < Size(); ++i) function((*this)[i]);
        }

    private:
        std::vector<Component*>& m_gathered;
        std::size_t m_begin;
    };

    struct Doomed {
        Ref<Entity> entity;
        double time = 0;
    };

    [[noreturn]] static void ThrowNoRuntime();
    static bool ShouldBeActive(const Object& object);
    static void Unlink(Object& object);

    void Gather(Object* object, detail::Reach reach);
    /// Sets the activity of a tree, and gathers the components for which it changes.
    void Spread(Object& object, bool active);
    void Wake(Batch& batch);
    void Create(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void Finish(Component& component);
    void RetireTree(Object& object);
    void SetListed(Component& component, bool listed);
    void Run(HookList& hooks);
    /// The oldest of what may be freed, up to `most` objects and components.
    void Free(std::size_t most);
    /// An object with all its components and descendants, or one component or scene.
    static std::size_t EntitiesIn(const Entity& entity);

    static inline World* s_current = nullptr;
    /// Counts the objects and components hung into a tree, so that a destroy knows whether its hooks brought in more.
    static inline std::uint64_t s_grafts = 0;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Ref<Scene> m_activeScene;
    detail::Scheduler m_routines;
    HookList m_physicsHooks{&Component::OnPhysicsStep, "OnPhysicsStep"};
    HookList m_frameHooks{&Component::OnFrame, "OnFrame"};
    HookList m_lateHooks{&Component::OnLateFrame, "OnLateFrame"};
    std::vector<Ref<Component>> m_unstarted;
    std::vector<Component*> m_gathered;
    std::vector<Doomed> m_doomed;
    std::vector<std::unique_ptr<Entity>> m_graveyard;
    /// How many of the graveyard's first were in it when the last frame ended, and so may be freed at this one's end.
    std::size_t m_freeable = 0;
};

}  // namespace engine
