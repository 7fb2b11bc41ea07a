/*
 * Searches an object and its descendants by name or tag, and sets a layer on all of them. The
 * single tag search goes level by level, while the collecting one follows each branch to its end.
 */
#include "core/utility/hierarchy_utils.h"

namespace orvex::Utils {
namespace {

void CollectTagged(Object& object, std::string_view tag, Inactive inactive, std::vector<Ref<Object>>& found) {
    if (object.HasTag(tag)) found.emplace_back(object);
    for (Object* child : object.Children()) {
        // An inactive child is skipped with its whole branch. The starting object itself is not
        // tested for being active.
        if (child->IsActiveSelf() || inactive == Inactive::Include) CollectTagged(*child, tag, inactive, found);
    }
}

}  // namespace

Object* FindDeepChild(Object& parent, std::string_view name) {
    return parent.Name() == name ? &parent : parent.FindDescendant(name);
}

Object* FindChildWithTag(Object& parent, std::string_view tag) {
    std::vector<Object*> queue{&parent};
    // Walks by index because the insertion below can reallocate the vector, which would invalidate
    // iterators.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Object* object = queue[next];
        if (object->HasTag(tag)) return object;
        queue.insert(queue.end(), object->Children().begin(), object->Children().end());
    }
    return nullptr;
}

std::vector<Ref<Object>> FindObjectsWithTag(Object& parent, std::string_view tag, Inactive inactive) {
    std::vector<Ref<Object>> found;
    CollectTagged(parent, tag, inactive, found);
    return found;
}

void SetLayerRecursively(Object& object, int layer) {
    object.SetLayer(layer);
    for (Object* child : object.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace orvex::Utils
