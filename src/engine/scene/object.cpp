/*
 * Implements lookups, tree changes, copying and destruction for objects. An object keeps its own
 * links and switches, but changes that concern hooks are passed to World, which decides what to
 * call. Instantiating copies the source into a detached tree, sets its pose if one is given, and
 * only then places it, so that its first hooks already see the final pose. Lookups walk the trees
 * afresh on each call.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/internal/tree_copier.h"
#include "engine/scene/internal/world.h"
#include "engine/system/log.h"

namespace engine {
namespace {

template <class Predicate>
Object* FindActive(std::span<Object* const> objects, const Predicate& matches) {
    for (Object* object : objects) {
        // Skips the whole subtree, since nothing below an inactive object is active.
        if (!object->IsActive()) continue;
        if (matches(*object)) return object;
        if (Object* found = FindActive(object->Children(), matches)) return found;
    }
    return nullptr;
}

// Searches scene by scene, the persistent one first, and returns null when no active object
// matches.
template <class Predicate>
Object* FindActive(const Predicate& matches) {
    for (const auto& scene : World::Get().Scenes())
        if (Object* found = FindActive(scene->Roots(), matches)) return found;
    return nullptr;
}

/// Looks no deeper than `depth`, and lowers that to the depth of what it finds.
Object* FindShallowest(const Object& parent, std::string_view name, int& depth) {
    if (depth == 0) return nullptr;
    // Checks all direct children before going deeper, since none of their descendants could be
    // shallower.
    for (Object* child : parent.Children()) {
        if (child->Name() != name) continue;
        depth = 1;
        return child;
    }
    Object* best = nullptr;
    for (const Object* child : parent.Children()) {
        // Once something is found, only a strictly shallower match counts. After a find at depth
        // 3, the next child is searched 1 level down, which is depth 2 from here, so of equally
        // deep matches the first stays.
        int below = depth - (best ? 2 : 1);
        if (Object* found = FindShallowest(*child, name, below)) {
            best = found;
            // `below` counts from the child, so one level is added for the child itself.
            depth = below + 1;
        }
    }
    return best;
}

/// Gives a tree that is in no scene yet the local pose that is `pose` under `parent`.
void Aim(Object& copy, const detail::Pose& pose, Object* parent) {
    // The copy has no parent yet, so the pose is converted with the future one. Without a parent,
    // local and world pose are the same.
    copy.SetLocalPose(parent ? parent->InverseTransformPoint(pose.position) : pose.position,
                      parent ? parent->InverseTransformRotation(pose.rotation) : pose.rotation);
}

}  // namespace

DESCRIBE_TYPE(Object) {
    OPERATION(SetActive);
    OPERATION_AS("Destroy", [](Object& self) { Destroy(self); });
}

Object& Object::Create(std::string name, Object* parent) {
    return World::Get().Place(World::NewObject(std::move(name)), parent);
}

Object::~Object() {
    // Both lists own what they point to, so an object must leave its list before it gets another
    // owner.
    for (Component* component : m_components) delete component;
    for (Object* child : m_children) delete child;
}

std::string Object::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

void Object::SetLayer(int layer) {
    // Tested before the cast to eight bits, which would turn 256 into layer 0.
    if (layer < 0 || layer >= kLayerCount) return LogError("{}: there is no layer {}", Path(), layer);
    // An object with neither scene nor parent is still being built, so it changes its layer
    // without a notification.
    if (std::exchange(m_layer, static_cast<std::uint8_t>(layer)) == layer || !(m_scene || m_parent)) return;
    World::Get().Notify(this, detail::Reach::Own, "OnLayerChanged", &Component::OnLayerChanged);
}

void Object::SetActive(bool active) {
    if (std::exchange(m_isActiveSelf, active) != active) World::Get().Refresh(*this);
}

Object& Object::Root() const { return m_parent ? m_parent->Root() : Owner(); }

Object* Object::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "a/b/c" this looks for a child "a", which then looks for "b/c". Only the first child of
    // that name is followed, even if a later namesake would lead to a match.
    const auto child = std::ranges::find(m_children, path.substr(0, slash), &Object::Name);
    if (child == m_children.end()) return nullptr;
    return slash == path.npos ? *child : (*child)->Find(path.substr(slash + 1));
}

Object* Object::FindDescendant(std::string_view name) const {
    int depth = std::numeric_limits<int>::max();
    return FindShallowest(*this, name, depth);
}

bool Object::IsWithin(const Object& ancestor) const {
    // An object counts as within itself, which World::Move relies on to refuse it as its own
    // parent.
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

void Object::SetParent(Object* parent, Keep keep) { World::Get().Move(*this, parent, GetScene(), keep); }

void Object::Persist() { World::Get().PersistentScene().Adopt(*this); }

std::vector<Object*>* Object::Siblings() const {
    if (m_parent) return &m_parent->m_children;
    return m_scene ? &m_scene->m_roots : nullptr;
}

int Object::SiblingIndex() const {
    const std::vector<Object*>* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void Object::SetSiblingIndex(int index) {
    // A destroyed object may still have its parent but is no longer in the list, and the insert
    // below would put it back.
    std::vector<Object*>* siblings = IsAlive() ? Siblings() : nullptr;
    if (!siblings) return;
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == SiblingIndex()) return;
    std::erase(*siblings, this);
    // The index counts after the removal: moving a to 2 in a, b, c leaves b, c and then gives b,
    // c, a.
    siblings->insert(siblings->begin() + index, this);
    World::Get().NotifyChildrenChanged(m_parent);
}

void Object::Attach(std::unique_ptr<Component> component) {
    // If the object is active, OnCreate and, for an enabled component, OnEnable run before this
    // returns.
    World::Get().Refresh(World::Link(std::move(component), *this));
}

void Object::Broadcast(std::string_view operation, std::span<const Value> arguments) {
    for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
        Guarded(component.Get(), "a message", [&] {
            // An earlier call may have destroyed the component, so its reference is tested again.
            // If the call with arguments returns false, it is tried without them.
            if (component && !CallOperation(*component, operation, arguments)) CallOperation(*component, operation);
        });
    }
}

Object& Instantiate(const Object& source, Object* parent) {
    return World::Get().Place(TreeCopier::Copy(source), parent);
}

Object& Instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
    std::unique_ptr<Object> copy = TreeCopier::Copy(source);
    Aim(*copy, {position, rotation}, parent);
    return World::Get().Place(std::move(copy), parent);
}

Component& detail::InstantiateComponent(const Component& source, const Pose* pose, Object* parent) {
    const std::span<Component* const> components = source.Owner().Components();
    std::unique_ptr<Object> copy = TreeCopier::Copy(source.Owner());
    const std::size_t index = std::ranges::find(components, &source) - components.begin();
    // The twin is found by position, so a component left out of the copy would shift those after
    // it. The counts must therefore agree.
    if (index >= components.size() || copy->Components().size() != components.size()) {
        throw std::logic_error(source.DebugName() + " cannot be copied");
    }
    // Looked up before the copy is placed, because hooks may then add or remove components.
    Component& twin = *copy->Components()[index];
    if (pose) Aim(*copy, *pose, parent);
    World::Get().Place(std::move(copy), parent);
    return twin;
}

void Destroy(Object& object, float delay) { World::Get().DestroyLater(object, delay); }

void DestroyImmediate(Object& object) { World::Get().DestroyNow(object); }

Object* FindObjectWithTag(std::string_view tag) {
    return FindActive([&](const Object& object) { return object.HasTag(tag); });
}

Object* FindObjectNamed(std::string_view name) {
    return FindActive([&](const Object& object) { return object.Name() == name; });
}

}  // namespace engine
