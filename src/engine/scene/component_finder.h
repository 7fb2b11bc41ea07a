#pragma once

#include <vector>

#include "engine/reflection/describe.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
class Object;

/// Whether a search also looks at inactive objects. Disabled components are always found.
enum class Inactive { Skip, Include };

namespace detail {

enum class Reach { Own, Parents, Children, Everywhere };

/// Returns true to end the search.
using Visitor = bool (*)(void* context, Entity& component);

/// Visits the components of `type`: those of `start` first, active or not, then outwards or depth first.
void VisitComponents(const Object* start, Reach reach, Inactive inactive, const Type& type, Visitor visit,
                     void* context);

template <class T>
Ref<T> FindFirst(const Object* start, Reach reach, Inactive inactive) {
    Ref<T> found;
    const Visitor keep = [](void* context, Entity& component) {
        *static_cast<RefBase*>(context) = RefBase(component, Cast<T>(&component));
        return true;
    };
    VisitComponents(start, reach, inactive, TypeOf<T>(), keep, static_cast<RefBase*>(&found));
    return found;
}

template <class T>
std::vector<Ref<T>> FindAll(const Object* start, Reach reach, Inactive inactive) {
    std::vector<Ref<T>> found;
    const Visitor keep = [](void* context, Entity& component) {
        static_cast<RefBase&>(static_cast<std::vector<Ref<T>>*>(context)->emplace_back()) =
            RefBase(component, Cast<T>(&component));
        return false;
    };
    VisitComponents(start, reach, inactive, TypeOf<T>(), keep, &found);
    return found;
}

}  // namespace detail

/// The component look-ups that objects and components share. `T` is a class or an interface. Each looks at the
/// object's own components first; the plural forms allocate.
template <class Derived>
class ComponentFinder {
public:
    template <class T>
    Ref<T> GetComponent() const {
        return detail::FindFirst<T>(Start(), detail::Reach::Own, Inactive::Include);
    }
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(Start(), detail::Reach::Parents, inactive);
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(Start(), detail::Reach::Children, inactive);
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return detail::FindAll<T>(Start(), detail::Reach::Own, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(Start(), detail::Reach::Parents, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(Start(), detail::Reach::Children, inactive);
    }

private:
    const Object* Start() const { return &static_cast<const Derived*>(this)->Owner(); }
};

/// Searches every loaded scene, which is slow: not for every frame.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return detail::FindFirst<T>(nullptr, detail::Reach::Everywhere, inactive);
}

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    return detail::FindAll<T>(nullptr, detail::Reach::Everywhere, inactive);
}

}  // namespace engine
