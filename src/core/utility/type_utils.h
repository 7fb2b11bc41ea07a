#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/reflection/describe.h"

namespace orvex::Utils {

enum class NestedTypes { Skip, Include };

/// The described classes below `target`, without instances of templates. It scans every class: not for every frame.
std::vector<const Type*> GetTypesInheritedFrom(const Type& target, NestedTypes nested = NestedTypes::Skip);

/// Those of them that can be created, nested ones too.
std::vector<const Type*> FindSubClassesOf(const Type& target);

/// The described field of that name; null when there is none, or it is not a `T`.
template <class T>
T* GetInstanceField(Described& instance, std::string_view fieldName) {
    const FieldAddress field = FindFieldByPath(instance, fieldName);
    return field.type == &ValueTypeOf<T>() ? static_cast<T*>(field.address) : nullptr;
}

}  // namespace orvex::Utils
