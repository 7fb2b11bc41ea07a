#pragma once

#include "engine/reflection/value_type.h"

namespace engine {

/// Reads a value of one of the kinds up to `ValueKind::Custom`, or throws `ContentFault`.
void ReadPlainValue(const Json& json, const ValueType& type, void* value);

[[noreturn]] void ThrowExpected(std::string_view wanted, const Json& found);

}  // namespace engine
