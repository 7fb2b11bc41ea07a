/*
 * Walks objects and offers each matching live component to a visitor, whose true result travels
 * back through the short-circuiting calls and ends the walk at once. A search from an object tries
 * that object first, whatever its active state, then its ancestors or descendants; a search
 * everywhere ignores the start, which may then be null.
 */
#include "engine/scene/component_finder.h"

#include <algorithm>

#include "engine/scene/internal/world.h"

namespace engine::detail {
namespace {

/// Each function returns true once the visitor has ended the search.
struct Search {
    Inactive inactive;
    const Type& type;
    Visitor visit;
    void* context;

    /// Goes by the object's own switch, so that templates and hidden trees can be searched from within.
    bool Enters(const Object& object) const { return inactive == Inactive::Include || object.IsActiveSelf(); }

    bool Own(const Object& object) const {
        return std::ranges::any_of(object.Components(), [&](Component* component) {
            return component->GetType().IsA(type) && component->IsAlive() && visit(context, *component);
        });
    }

    // An inactive object that is skipped takes its whole subtree with it, even children that are
    // switched on themselves.
    bool Trees(std::span<Object* const> roots) const {
        return std::ranges::any_of(
            roots, [&](const Object* root) { return Enters(*root) && (Own(*root) || Trees(root->Children())); });
    }

    // Unlike in Trees, a skipped parent does not end the climb: its own parents are still tried.
    bool Ancestors(const Object& object) const {
        const Object* parent = object.Parent();
        return parent && ((Enters(*parent) && Own(*parent)) || Ancestors(*parent));
    }
};

}  // namespace

void VisitComponents(const Object* start, Reach reach, Inactive inactive, const Type& type, Visitor visit,
                     void* context) {
    const Search search{inactive, type, visit, context};
    if (reach == Reach::Everywhere) {
        for (const auto& scene : World::Get().Scenes())
            if (search.Trees(scene->Roots())) return;
    } else if (!search.Own(*start)) {
        if (reach == Reach::Parents) search.Ancestors(*start);
        if (reach == Reach::Children) search.Trees(start->Children());
    }
}

}  // namespace engine::detail
