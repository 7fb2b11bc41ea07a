/*
 * Copies a tree in three passes over the source. CopyShape builds the objects and components and
 * notes each twin in its original's `m_copy`, CopyComponentFields fills in the described values,
 * and Forget clears the notes. As the twins exist before the first field is copied, a reference to
 * something later in the tree can be redirected as well. CopyValue chooses by kind of value and
 * calls itself for what a value contains, so lists, maps and records can hold one another. The
 * notes sit on the source itself, so copies of overlapping trees must not run at the same time.
 */
#include "engine/scene/internal/tree_copier.h"

#include "engine/scene/internal/world.h"
#include "engine/system/log.h"

namespace engine {

std::unique_ptr<Object> TreeCopier::Copy(const Object& source) {
    std::unique_ptr<Object> copy = CopyShape(source.Owner());
    CopyComponentFields(source);
    // Remap goes by `m_copy` alone, so a note left behind would make a later copy redirect
    // references into this one.
    Forget(source.Owner());
    return copy;
}

std::unique_ptr<Object> TreeCopier::CopyShape(Object& source) {
    std::unique_ptr<Object> copy = World::NewObject(source.m_name);
    source.m_copy = copy.get();
    copy->CopyLocalPose(source);
    copy->m_tag = source.m_tag;
    copy->m_layer = source.m_layer;
    copy->m_isActiveSelf = source.m_isActiveSelf;

    copy->m_components.reserve(source.m_components.size());
    for (Component* component : source.m_components) {
        auto* const twin = static_cast<Component*>(component->GetType().Create().release());
        if (!twin) {
            LogError("{} cannot be copied: it has no default constructor", component->DebugName());
            // The original's `m_copy` stays null, so its fields are skipped and references to it
            // keep pointing to the original. The copy then has fewer components than the source,
            // which InstantiateComponent checks for.
            continue;
        }
        twin->m_isEnabled = component->m_isEnabled;
        component->m_copy = &World::Link(std::unique_ptr<Component>(twin), *copy);
    }
    copy->m_children.reserve(source.m_children.size());
    for (Object* child : source.m_children) World::Link(CopyShape(*child), *copy);
    return copy;
}

void TreeCopier::CopyComponentFields(const Object& source) {
    for (const Component* component : source.m_components) {
        const Type& type = component->GetType();
        if (component->m_copy) CopyFields(type, type.Address(*component->m_copy), type.Address(*component));
    }
    for (const Object* child : source.m_children) CopyComponentFields(*child);
}

void TreeCopier::Forget(Object& source) {
    source.m_copy = nullptr;
    for (Component* component : source.m_components) component->m_copy = nullptr;
    for (Object* child : source.m_children) Forget(*child);
}

void TreeCopier::CopyFields(const Type& type, void* to, const void* from) {
    for (const Field& field : type.Fields()) CopyValue(*field.type, field.In(to), field.In(from));
}

void TreeCopier::CopyValue(const ValueType& type, void* to, const void* from) {
    switch (type.kind) {
        case ValueKind::List:
        case ValueKind::Optional: return CopyList(type, to, from);
        case ValueKind::Map: return CopyMap(type, to, from);
        case ValueKind::Record: return CopyFields(type.type(), to, from);
        case ValueKind::Polymorphic: return CopyPolymorphic(type, to, from);
        // The target first refers to what the source refers to, and Remap then redirects it in
        // place if that has a twin.
        case ValueKind::Reference: return Remap(*static_cast<RefBase*>(to) = *static_cast<const RefBase*>(from));
        case ValueKind::EventList:
            return CopyCalls(*static_cast<AuthoredCalls*>(to), *static_cast<const AuthoredCalls*>(from));
        // The target keeps the value it already had.
        case ValueKind::Opaque: return;
        default: return type.assign(to, from);
    }
}

void TreeCopier::CopyList(const ValueType& type, void* to, const void* from) {
    const std::size_t count = type.count(from);
    type.resize(to, count);
    for (std::size_t i = 0; i < count; ++i)
        CopyValue(*type.element, type.at(to, i), type.at(const_cast<void*>(from), i));
}

void TreeCopier::CopyMap(const ValueType& type, void* to, const void* from) {
    // Emptied first, so that entries made by the twin's constructor do not mix with the copied
    // ones.
    type.resize(to, 0);
    // The lambda captures nothing, so the type and the target map reach it through the single
    // context pointer.
    std::pair<const ValueType*, void*> target(&type, to);
    type.forEach(from, &target, [](void* context, const void* key, const void* value) {
        const auto [mapType, map] = *static_cast<decltype(target)*>(context);
        CopyValue(*mapType->element, mapType->insert(map, key), value);
    });
}

void TreeCopier::CopyPolymorphic(const ValueType& type, void* to, const void* from) {
    const Described* const original = type.held(from);
    // When the source holds nothing, or its type cannot be created, `hold` is given null and no
    // fields are copied.
    Described* const twin = original ? original->GetType().Create().release() : nullptr;
    type.hold(to, twin);
    if (twin) CopyFields(twin->GetType(), twin->GetType().Address(*twin), twin->GetType().Address(*original));
}

void TreeCopier::CopyCalls(AuthoredCalls& to, const AuthoredCalls& from) {
    // The assignment brings over everything; only targets and constants that refer to entities
    // then need redirecting.
    to = from;
    for (AuthoredCall& call : to.calls) {
        Remap(call.target);
        for (Value& constant : call.constants)
            if (auto* reference = std::get_if<Ref<Entity>>(&constant)) Remap(*reference);
    }
}

// The twin is of the same class, so the referred base or interface lies as far from its start.
void TreeCopier::Remap(RefBase& reference) {
    Entity* const original = reference.AsEntity();
    // Null references and those to something outside the copied tree stay as they are.
    if (!original || !original->m_copy) return;
    // With an original at address 1000 and a target at 1024, the offset is 24; a twin at 5000
    // gives a new target of 5024.
    const std::ptrdiff_t offset = static_cast<char*>(reference.m_target) - reinterpret_cast<char*>(original);
    reference = RefBase(*original->m_copy, reinterpret_cast<char*>(original->m_copy) + offset);
}

}  // namespace engine
