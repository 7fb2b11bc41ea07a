/*
 * Turns changes to object trees into ordered hook calls, and puts off freeing what was destroyed.
 * Placing, moving and switching lead to a comparison of the activity an object should have with
 * the one it has, so hooks run only where that changes. Waking calls OnCreate and OnEnable at
 * once, while a component's OnStart waits in `m_unstarted` for RunStarts, which also enters it in
 * the lists of repeated hooks. Destruction runs the last hooks first, then unlinks and retires the
 * tree and hands it to the graveyard, which EndFrame empties bit by bit and Clear all at once.
 */
#include "engine/scene/internal/world.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/system/log.h"

namespace engine {
namespace {

// Enable queues only components whose type has at least one of these; the others have nothing to
// wait for.
constexpr std::uint32_t kHooksAfterStart = Hook::Start | Hook::PhysicsStep | Hook::Frame | Hook::LateFrame;

int TypeOrder(const Component* component) { return component->GetType().Order(); }

}  // namespace

World::World() {
    s_current = this;
    // Must be the first scene added: PersistentScene returns the front one, and ActiveScene takes
    // index 1 for the first ordinary scene.
    AddScene("Persistent");
}

World::~World() { s_current = nullptr; }

void World::ThrowNoRuntime() { throw std::logic_error("there is no Runtime"); }

// An insertion sort: nearly all have order 0, and it allocates nothing.
void World::Batch::SortByTypeOrder() {
    // Starts at this batch's own part, since outer batches still walk the entries before it.
    const auto begin = m_gathered.begin() + static_cast<std::ptrdiff_t>(m_begin);
    for (auto next = begin; next != m_gathered.end(); ++next) {
        if (next == begin || TypeOrder(next[-1]) <= TypeOrder(*next)) continue;
        // Moves the entry behind the last one of equal or lower order, which keeps equals in
        // sequence. Orders 0, 5, 0 become 0, 0, 5, with the first 0 still in front.
        std::rotate(std::ranges::upper_bound(begin, next, TypeOrder(*next), {}, TypeOrder), next, next + 1);
    }
}

std::unique_ptr<Object> World::NewObject(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name)));
}

Object& World::Link(std::unique_ptr<Object> child, Object& parent) {
    child->m_parent = &parent;
    child->Moved();
    ++s_grafts;
    // From here the parent owns the child through a raw pointer, which its destructor deletes.
    return *parent.m_children.emplace_back(child.release());
}

Component& World::Link(std::unique_ptr<Component> component, Object& owner) {
    component->m_owner = &owner;
    // `m_hooks` is the union over the object's components, so NotifyChildrenChanged can tell
    // without a walk whether one of them listens.
    owner.m_hooks |= component->GetType().Hooks();
    ++s_grafts;
    return *owner.m_components.emplace_back(component.release());
}

std::vector<std::unique_ptr<Object>> World::TakeChildren(Object& parent) {
    std::vector<std::unique_ptr<Object>> children;
    // Emptying the parent's list gives up its ownership; otherwise its destructor would delete the
    // children too.
    for (Object* child : std::exchange(parent.m_children, {})) {
        child->m_parent = nullptr;
        children.emplace_back(child);
    }
    return children;
}

void World::Unlink(Object& object) {
    std::vector<Object*>& siblings = *object.Siblings();
    // Searches from the back, which is quick for recently added objects. `base()` points one past
    // the match, hence the step back. The object must be in its list, or this would erase the
    // wrong place.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &object).base() - 1);
}

Object& World::Place(std::unique_ptr<Object> tree, Object* parent) {
    Object& object = *tree;
    if (parent) {
        Link(std::move(tree), *parent);
        // Marks the tree as dying, so the Refresh below wakes nothing, and it is freed along with
        // the parent that now owns it.
        if (!parent->IsAlive()) RetireTree(object);
    } else {
        object.m_scene = &ActiveScene();
        object.m_scene->m_roots.push_back(tree.release());
    }
    Refresh(object);
    NotifyChildrenChanged(parent);
    return object;
}

void World::Place(std::vector<std::unique_ptr<Object>> trees, Scene& scene) {
    Batch batch(*this);
    for (std::unique_ptr<Object>& tree : trees) {
        tree->m_scene = &scene;
        Object& root = *scene.m_roots.emplace_back(tree.release());
        // Refresh would wake each root by itself. Spreading them all into one batch lets the type
        // order hold across all the trees.
        if (root.m_isActiveSelf) Spread(root, true);
    }
    Wake(batch);
}

void World::Move(Object& object, Object* parent, Scene* scene, Keep keep) {
    if (!object.IsAlive() || (parent && !parent->IsAlive())) return;
    if (!parent && scene && !scene->IsAlive()) scene = &ActiveScene();
    // Under a parent the scene does not matter, because only roots carry `m_scene`.
    if (object.m_parent == parent && (parent || object.m_scene == scene)) return;
    // Hanging an object under itself or its own descendant would close a loop in the tree.
    if (object.IsTemplate() || (parent && (parent->IsWithin(object) || parent->IsTemplate()))) {
        return LogError("{} cannot be moved under {}", object.Path(), parent ? parent->Path() : "a scene");
    }
    // Read before the object is unlinked, because the world pose depends on the former parent.
    const Vec3 position = object.Position();
    const Quat rotation = object.Rotation();
    const Vec3 scale = object.WorldScale();

    Unlink(object);
    Object* const formerParent = std::exchange(object.m_parent, parent);
    object.m_scene = parent ? nullptr : scene;
    object.Siblings()->push_back(&object);
    ++s_grafts;
    object.Moved();
    // A root that only changes scenes has no parent before or after, so its pose needs no
    // correction.
    if (keep == Keep::WorldPose && formerParent != parent) {
        object.SetPose(position, rotation);
        object.SetWorldScale(scale);
    }

    Notify(&object, detail::Reach::Children, "OnParentChanged", &Component::OnParentChanged);
    // OnParentChanged may have destroyed the object. If not, its activity is now matched to the
    // new parent.
    if (object.IsAlive()) Refresh(object);
    NotifyChildrenChanged(formerParent);
    NotifyChildrenChanged(parent);
}

void World::NotifyChildrenChanged(Object* parent) {
    if (!parent || !(parent->m_hooks & Hook::ChildrenChanged)) return;
    Notify(parent, detail::Reach::Own, "OnChildrenChanged", &Component::OnChildrenChanged);
}

void World::Gather(Object* object, detail::Reach reach) {
    if (!object) {
        for (const auto& scene : m_scenes)
            for (Object* root : scene->m_roots) Gather(root, reach);
        return;
    }
    // An object's own components come before those of its children, so hooks reach parents first.
    m_gathered.insert(m_gathered.end(), object->m_components.begin(), object->m_components.end());
    if (reach == detail::Reach::Own) return;
    for (Object* child : object->m_children) Gather(child, reach);
}

bool World::ShouldBeActive(const Object& object) {
    // A root needs a scene to be active, so a tree that is still being built, with neither parent
    // nor scene, stays inactive.
    const bool isAllowed = object.m_parent ? object.m_parent->m_isActive : object.m_scene != nullptr;
    return isAllowed && object.m_isActiveSelf && !object.m_isDying;
}

void World::Spread(Object& object, bool active) {
    // Set before the children are visited, since ShouldBeActive reads it from their parent.
    object.m_isActive = active;
    m_gathered.insert(m_gathered.end(), object.m_components.begin(), object.m_components.end());
    // A child whose activity is already right is passed over with its whole subtree. When a parent
    // is switched off, a child that was itself off before is not gathered, so it gets no second
    // OnDisable.
    for (Object* child : object.m_children)
        if (child->m_isActive != ShouldBeActive(*child)) Spread(*child, active);
}

void World::Refresh(Object& object) {
    const bool active = ShouldBeActive(object);
    if (active == object.m_isActive) return;
    Batch batch(*this);
    Spread(object, active);
    if (active) return Wake(batch);

    batch.ForEach([&](Component& component) { Disable(component); });
    // Runs after all the OnDisable calls and looks again, because one of them may have switched an
    // object back on. Routines stop with the object's activity; switching off just the component
    // leaves them running.
    batch.ForEach([&](Component& component) {
        if (!component.m_owner->m_isActive) m_routines.StopAllOf(component);
    });
}

void World::Refresh(Component& component) {
    // Each of the three tests its own conditions, so this serves a newly attached component as
    // well as a changed switch.
    Create(component);
    Enable(component);
    Disable(component);
}

void World::Wake(Batch& batch) {
    batch.SortByTypeOrder();
    // Goes group by group of equal order. With orders 0, 0, 5, both of order 0 get OnCreate, then
    // both get OnEnable, and only then is the one of order 5 created. Within a group, OnEnable can
    // thus count on its peers being created.
    for (std::size_t begin = 0, end = 0; begin < batch.Size(); begin = end) {
        while (end < batch.Size() && TypeOrder(&batch[end]) == TypeOrder(&batch[begin])) ++end;
        for (std::size_t i = begin; i < end; ++i) Create(batch[i]);
        for (std::size_t i = begin; i < end; ++i) Enable(batch[i]);
    }
}

void World::Create(Component& component) {
    if (component.m_isCreated || component.m_isDying || !component.m_owner->m_isActive) return;
    // Set before the hook, so that a refresh from within OnCreate does not call it again.
    component.m_isCreated = true;
    // A watcher hears only of the first change after a read.
    if (component.GetType().Hooks() & Hook::PoseChanged) component.m_owner->Refresh();
    Guarded(&component, "OnCreate", [&] { component.OnCreate(); });
}

void World::Enable(Component& component) {
    if (component.m_isRunning || !component.m_isCreated || !component.IsActiveAndEnabled()) return;
    component.m_isRunning = true;
    // A component that has started before goes straight back into the lists; a new one must wait
    // for its OnStart.
    if (component.m_isStarted) {
        SetListed(component, true);
    } else if (component.GetType().Hooks() & kHooksAfterStart) {
        // Switching off and on before the start queues a component twice; RunStarts skips the
        // second entry by `m_isStarted`.
        m_unstarted.emplace_back(component);
    }
    Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
}

void World::Disable(Component& component) {
    if (!component.m_isRunning || component.IsActiveAndEnabled()) return;
    component.m_isRunning = false;
    // Before its start a component is in no list, so there is nothing to remove.
    if (component.m_isStarted) SetListed(component, false);
    Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
}

void World::SetListed(Component& component, bool listed) {
    const auto change = listed ? &HookList::Add : &HookList::Remove;
    const std::uint32_t hooks = component.GetType().Hooks();
    if (hooks & Hook::PhysicsStep) (m_physicsHooks.*change)(component);
    if (hooks & Hook::Frame) (m_frameHooks.*change)(component);
    if (hooks & Hook::LateFrame) (m_lateHooks.*change)(component);
}

void World::RunStarts() {
    // An OnStart may enable further components, which queue up again, so this repeats until none
    // are left.
    while (!m_unstarted.empty()) {
        Batch batch(*this);
        std::ranges::sort(m_unstarted, std::less<>());
        for (const Ref<Component>& component : m_unstarted)
            if (component) m_gathered.push_back(component.Get());
        // Cleared before the first hook runs, so that what the hooks queue is kept for the next
        // round.
        m_unstarted.clear();
        batch.SortByTypeOrder();
        batch.ForEach([&](Component& component) {
            // One that was switched off in the meantime is dropped with `m_isStarted` still false,
            // and Enable queues it again later.
            if (!component.m_isRunning || std::exchange(component.m_isStarted, true)) return;
            // Listed before OnStart, so that a component which switches itself off there is found
            // in the lists and removed.
            SetListed(component, true);
            Guarded(&component, "OnStart", [&] { component.OnStart(); });
        });
    }
}

void World::Run(HookList& hooks) {
    // Ensures that components enabled since the last pass get OnStart before their first repeated
    // hook.
    RunStarts();
    hooks.Run();
}

void World::Finish(Component& component) {
    // Set before the hooks, so that a hook which destroys the same component again returns here.
    if (std::exchange(component.m_isDying, true)) return;
    Disable(component);
    // A component that was never active had no OnCreate, and so gets no OnDestroy.
    if (component.m_isCreated) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
    component.m_isCreated = false;  // No hook may follow, though its tree can still be moved and changed.
}

void World::RetireTree(Object& object) {
    // Calls no hook: DestroyNow has run them by now, and a tree placed under a dead parent gets
    // none.
    object.m_isDying = true;
    object.Retire();
    for (Component* component : object.m_components) {
        component->m_isDying = true;
        m_routines.StopAllOf(*component);
        component->Retire();
    }
    for (Object* child : object.m_children) RetireTree(*child);
}

void World::DestroyNow(Object& object) {
    if (object.m_isDying) return;
    if (object.IsTemplate()) return LogError("{} is a template and cannot be destroyed", object.Path());
    object.m_isDying = true;
    // With `m_isDying` set the object counts as inactive, so the tree gets its OnDisable calls
    // before the first OnDestroy.
    Refresh(object);
    // A hook may move more into the tree, so this goes on until a pass has run none or nothing came in.
    for (bool again = true; std::exchange(again, false);) {
        const std::uint64_t grafts = s_grafts;
        bool ranHooks = false;
        Batch batch(*this);
        Gather(&object, detail::Reach::Children);
        batch.ForEach([&](Component& component) {
            // Skips what an earlier pass has finished, and what a hook has moved out of the tree,
            // which lives on.
            if (component.m_isDying || !component.m_owner->IsWithin(object)) return;
            // Noted before Finish, which clears `m_isCreated`.
            ranHooks |= component.m_isCreated;
            Finish(component);
        });
        // If an OnDestroy hangs another object in the tree, the counter differs and a second pass
        // finishes the newcomer. The counter covers all trees, so a graft elsewhere merely costs
        // an extra pass.
        again = ranHooks && s_grafts != grafts;
    }
    if (!object.IsAlive()) return;  // A hook destroyed an ancestor.
    // Takes the tree from its owner's list before the graveyard owns it, or it would be deleted
    // twice. `m_parent` stays set, and the notification below uses it.
    Unlink(object);
    RetireTree(object);
    m_graveyard.emplace_back(&object);
    NotifyChildrenChanged(object.m_parent);
}

void World::DestroyNow(Component& component) {
    if (component.m_isDying) return;
    Finish(component);
    if (!component.IsAlive()) return;  // A hook destroyed its object.
    // Comes after the hooks, so that routines started in them are stopped too.
    m_routines.StopAllOf(component);
    component.Retire();
    Object& owner = *component.m_owner;
    std::erase(owner.m_components, &component);
    // Rebuilt rather than cleared bit by bit, since another component may listen to the same hook.
    owner.m_hooks = 0;
    for (const Component* other : owner.m_components) owner.m_hooks |= other->GetType().Hooks();
    m_graveyard.emplace_back(&component);
}

void World::DestroyLater(Entity& objectOrComponent, float delay) {
    m_doomed.push_back({objectOrComponent, Time::PreciseNow() + delay});
}

void World::EndFrame() {
    // Goes by index and rereads the size, because hooks may call DestroyLater and make the vector
    // grow.
    for (std::size_t i = 0; i < m_doomed.size(); ++i) {
        Entity* const entity = m_doomed[i].entity.Get();
        if (!entity || m_doomed[i].time > Time::PreciseNow()) continue;
        // A null entry marks the request as done, so the erase below removes it together with
        // those whose entity died otherwise.
        m_doomed[i].entity = nullptr;
        if (Object* object = Cast<Object>(entity)) {
            DestroyNow(*object);
        } else {
            DestroyNow(static_cast<Component&>(*entity));
        }
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.entity; });
    // A session's end or a scene's unload can retire hundreds of trees and thousands of components at once: they are
    // out of the world already, and only their memory waits, a share a frame from the next one on, so that neither the
    // frame that destroys them nor any after it also pays for freeing all of them.
    Free(kFreedPerFrame);
    // Counted only after Free, so that raw pointers to what this frame destroyed stay valid until
    // the next EndFrame.
    m_freeable = m_graveyard.size();
}

void World::Free(std::size_t most) {
    std::size_t trees = 0;
    // A destructor may destroy more, which then waits behind the rest. A tree is freed whole, and first even when it
    // alone is more than `most`.
    for (std::size_t freed = 0; trees < m_freeable; ++trees) {
        const std::size_t size = EntitiesIn(*m_graveyard[trees]);
        // With a limit of 512 and trees of 300, 200 and 100 entities, the first two go, as the
        // third would make 600.
        if (trees > 0 && freed + size > most) break;
        freed += size;
        // Taken out of the vector first, since a destructor that destroys more can make it
        // reallocate.
        std::unique_ptr<Entity>(std::move(m_graveyard[trees])).reset();
    }
    m_graveyard.erase(m_graveyard.begin(), m_graveyard.begin() + static_cast<std::ptrdiff_t>(trees));
    m_freeable -= trees;
}

std::size_t World::EntitiesIn(const Entity& entity) {
    const Object* const object = Cast<Object>(&entity);
    if (!object) return 1;
    std::size_t count = 1 + object->m_components.size();
    for (const Object* child : object->m_children) count += EntitiesIn(*child);
    return count;
}

Scene& World::AddScene(std::string name) { return *m_scenes.emplace_back(new Scene(std::move(name))); }

Scene& World::ActiveScene() {
    // The reference reads as null before the first use and once its scene is retired. The first
    // scene after the persistent one then takes over, or a new one if there is none.
    if (!m_activeScene) m_activeScene = m_scenes.size() > 1 ? *m_scenes[1] : AddScene("Default");
    return *m_activeScene;
}

void World::RemoveScene(Scene& scene) {
    const auto isWhole = [](const Object* root) { return !root->m_isDying; };
    // Takes the last root first and searches afresh each time, because hooks may change the list.
    // Roots already dying are passed over: DestroyNow returns at once for them, so the loop would
    // not end.
    for (auto& roots = scene.m_roots; std::ranges::any_of(roots, isWhole);)
        DestroyNow(**std::find_if(roots.rbegin(), roots.rend(), isWhole));
    // The persistent scene is emptied but kept. A hook may also have removed this scene already.
    if (&scene == &PersistentScene() || !scene.IsAlive()) return;

    scene.Retire();
    const auto entry = std::ranges::find(m_scenes, &scene, &std::unique_ptr<Scene>::get);
    m_graveyard.push_back(std::move(*entry));
    m_scenes.erase(entry);
}

// Removes scenes from the back, so the persistent one is emptied last, and goes on while hooks add
// scenes or objects.
void World::Clear() {
    while (m_scenes.size() > 1 || !PersistentScene().m_roots.empty()) RemoveScene(*m_scenes.back());
    m_routines.StopAll();
    EndFrame();
    // Makes the whole graveyard freeable without the usual wait, and repeats because destructors
    // may add to it.
    while (!m_graveyard.empty()) {
        m_freeable = m_graveyard.size();
        Free(std::numeric_limits<std::size_t>::max());
    }
}

}  // namespace engine
