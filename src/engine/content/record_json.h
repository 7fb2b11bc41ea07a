#pragma once

#include "engine/reflection/describe.h"
#include "engine/system/json.h"

namespace engine {

/// Reads described fields from JSON by the rules of content, adding each fault with its place. References may name
/// assets and templates.
void ReadJson(const Json& json, const ValueType& type, void* value, Faults& faults);

template <class T>
void ReadJson(const Json& json, T& value, Faults& faults) {
    ReadJson(json, ValueTypeOf<T>(), &value, faults);
}

/// For `FromJson` functions: throws the first fault as a `ContentFault`.
template <class T>
T ReadJson(const Json& json) {
    T value{};
    Faults faults;
    ReadJson(json, value, faults);
    if (!faults.empty()) throw ContentFault(faults.front());
    return value;
}

}  // namespace engine
