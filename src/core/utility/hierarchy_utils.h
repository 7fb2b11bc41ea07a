#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/object.h"

// A hierarchy is an object with all its descendants.

namespace orvex::Utils {

/// The shallowest match in the hierarchy, active or not; null when there is none.
Object* FindDeepChild(Object& parent, std::string_view name);
Object* FindChildWithTag(Object& parent, std::string_view tag);

/// Depth first.
std::vector<Ref<Object>> FindObjectsWithTag(Object& parent, std::string_view tag, Inactive inactive = Inactive::Skip);

void SetLayerRecursively(Object& object, int layer);

/// Finds the nearest `T1` or `T2` at or above `object`, preferring a `T1` on the same object. At most one output is
/// set.
template <class T1, class T2>
bool GetFirstComponentOfAnyInParent(const Object& object, Ref<T1>& output1, Ref<T2>& output2) {
    output1 = nullptr;
    output2 = nullptr;
    for (const Object* level = &object; level && !output1 && !output2; level = level->Parent()) {
        output1 = level->GetComponent<T1>();
        if (!output1) output2 = level->GetComponent<T2>();
    }
    return output1 || output2;
}

}  // namespace orvex::Utils
