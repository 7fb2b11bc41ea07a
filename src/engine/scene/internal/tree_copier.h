#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {

/// Copies object trees: their described fields, with references into the tree pointing into the copy.
class TreeCopier {
public:
    /// The copy is in no scene, and no hook has run.
    static std::unique_ptr<Object> Copy(const Object& source);

private:
    static std::unique_ptr<Object> CopyShape(Object& source);
    static void CopyComponentFields(const Object& source);
    static void Forget(Object& source);

    static void CopyFields(const Type& type, void* to, const void* from);
    static void CopyValue(const ValueType& type, void* to, const void* from);
    static void CopyList(const ValueType& type, void* to, const void* from);
    static void CopyMap(const ValueType& type, void* to, const void* from);
    static void CopyPolymorphic(const ValueType& type, void* to, const void* from);
    static void CopyCalls(AuthoredCalls& to, const AuthoredCalls& from);
    static void Remap(RefBase& reference);
};

}  // namespace engine
