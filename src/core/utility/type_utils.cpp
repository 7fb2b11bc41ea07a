/*
 * Finds the described types below a given one by scanning the full type list, then filters them by
 * nesting or by whether they can be created.
 */
#include "core/utility/type_utils.h"

#include <algorithm>

namespace orvex::Utils {
namespace {

bool IsNested(const Type& type) {
    const std::string_view name = type.QualifiedName();
    // For "a::B::C" the scope is "a::B", which means nested if a described type has that name. A
    // name without "::" stays whole, so the type itself must be excluded from the match.
    const std::string_view scope = name.substr(0, name.rfind("::"));
    return std::ranges::any_of(Type::All(),
                               [&](const Type* other) { return other != &type && other->QualifiedName() == scope; });
}

}  // namespace

std::vector<const Type*> GetTypesInheritedFrom(const Type& target, NestedTypes nested) {
    std::vector<const Type*> found;
    for (const Type* type : Type::All()) {
        if (type == &target || !type->IsA(target) || type->QualifiedName().ends_with('>')) continue;
        if (nested == NestedTypes::Include || !IsNested(*type)) found.push_back(type);
    }
    return found;
}

std::vector<const Type*> FindSubClassesOf(const Type& target) {
    std::vector<const Type*> found = GetTypesInheritedFrom(target, NestedTypes::Include);
    std::erase_if(found, [](const Type* type) { return !type->CanCreate(); });
    return found;
}

}  // namespace orvex::Utils
