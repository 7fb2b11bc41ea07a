/*
 * Resolves a textual reference such as "../Arm/Hand:Hinge[1]", relative to a start object, to an
 * object or a component. The part before the colon is walked one slash-separated step at a time,
 * and the part after it picks a component on the object reached. A plain name as the first step is
 * searched for outward through the ancestors, while later names are sought only below the object
 * reached so far. A step or selector that matches nothing throws `ContentFault`, with a suggestion
 * drawn from the names that were searched.
 */
#include <charconv>

#include "engine/content/internal/field_reader.h"

namespace engine {
namespace {

void AddNames(const Object& object, std::vector<std::string_view>& names) {
    names.push_back(object.Name());
    for (const Object* child : object.Children()) AddNames(*child, names);
}

[[noreturn]] void ThrowNoObject(std::string_view name, const Object& searched) {
    std::vector<std::string_view> names;
    AddNames(searched, names);
    throw ContentFault(fmt::format("there is no object \"{}\"{}", name, SuggestName(name, names)));
}

// Widens the search one ancestor at a time, so the match in the smallest enclosing subtree wins.
// Within a scope, a descendant of that name is preferred to the scope object itself.
Object& Nearest(const Object& start, std::string_view name) {
    for (const Object* scope = &start; scope; scope = scope->Parent()) {
        if (Object* found = scope->FindDescendant(name)) return *found;
        if (scope->Name() == name) return scope->Owner();
    }
    ThrowNoObject(name, start.Root());
}

Object& Step(const Object& from, std::string_view step, bool isFirst) {
    // Staying put on an empty step makes "" mean the start itself. It also lets "/Arm" or "./Arm"
    // confine the search to descendants, since "Arm" is then no longer the first step.
    if (step.empty() || step == ".") return from.Owner();
    if (step != ".." && isFirst) return Nearest(from, step);
    Object* const next = step == ".." ? from.Parent() : from.FindDescendant(step);
    if (!next) ThrowNoObject(step, from);
    return *next;
}

Object& Follow(const Object& start, std::string_view path) {
    const Object* object = &start;
    // For "Arm/Hand" the steps are [0, 3) and then 4 to the end, where `end` becomes npos and
    // stops the loop. An empty path still runs once, with an empty step.
    for (std::size_t begin = 0, end = 0; end != path.npos; begin = end + 1) {
        end = path.find('/', begin);
        object = &Step(*object, path.substr(begin, end - begin), begin == 0);
    }
    return object->Owner();
}

/// `selector` is empty, "Type" or "Type[n]".
Component& Select(const Object& object, std::string_view selector, const Type& wanted) {
    const std::size_t bracket = selector.find('[');
    const std::string_view name = selector.substr(0, bracket);
    const Type* type = name.empty() ? &wanted : Type::Find(name);
    // Stays 0 when there is no bracket or no number after it, which selects the first match.
    int skip = 0;
    if (bracket != selector.npos)
        std::from_chars(selector.data() + bracket + 1, selector.data() + selector.size(), skip);

    std::vector<std::string_view> present;
    for (Component* component : object.Components()) {
        const Type& actual = component->GetType();
        // `skip` drops only for components that fit both types, so the index ignores the others.
        // With "Hinge[1]" on Hinge, Light, Hinge, the first Hinge takes it from 1 to 0, Light
        // leaves it alone and the second Hinge is returned.
        if (type && actual.IsA(*type) && actual.IsA(wanted) && skip-- == 0) return *component;
        present.push_back(actual.Name());
    }
    const std::string what =
        name.empty() ? std::string(wanted.Name()) : fmt::format("{} that is a {}", selector, wanted.Name());
    throw ContentFault(
        fmt::format("\"{}\" has no {}{}", object.Name(), what, name.empty() ? "" : SuggestName(name, present)));
}

}  // namespace

Entity& ResolveInTree(const Object& start, std::string_view path, const Type& wanted) {
    const std::size_t colon = path.find(':');
    const std::string_view selector = colon == path.npos ? std::string_view() : path.substr(colon + 1);
    Object& object = Follow(start, path.substr(0, colon));
    // Without a selector, a wanted type that the object itself satisfies gives the object;
    // otherwise the first component of that type is taken.
    if (selector.empty() && object.GetType().IsA(wanted)) return object;
    return Select(object, selector, wanted);
}

}  // namespace engine
