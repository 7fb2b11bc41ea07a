#pragma once

#include <initializer_list>
#include <memory>

#include "engine/content/internal/place.h"
#include "engine/scene/component.h"
#include "engine/system/json.h"

namespace engine {

/// Fills described values from JSON. A fault spoils only the innermost field or element that it is in.
class FieldReader {
public:
    /// Names of objects are looked up from `context`, which is null in an asset.
    FieldReader(Place& place, const Object* context) : m_place(place), m_context(context) {}

    /// Makes an instance of the class that the "type" of `json` names, which must be a `base`.
    static std::unique_ptr<Described> Create(const Json& json, const Type& base);

    void Read(const Json& json, const ValueType& type, void* value);
    /// `ownKeys` are members of `json` that the caller deals with.
    void ReadFields(const Json& json, const Type& type, void* instance,
                    std::initializer_list<std::string_view> ownKeys = {});

private:
    void ReadRecord(const Json& json, const Type& type, void* instance);
    void ReadList(const Json& json, const ValueType& type, void* list);
    void ReadMap(const Json& json, const ValueType& type, void* map);
    void ReadPolymorphic(const Json& json, const ValueType& type, void* pointer);
    void ReadReference(const Json& json, const ValueType& type, RefBase& reference);
    Entity& Resolve(const Json& json, const Type& wanted);
    void ReadCalls(const Json& json, const ValueType& type, AuthoredCalls& list);
    AuthoredCall ReadCall(const Json& json, const ValueType& event);
    Value ReadConstant(const Json& json, const ValueType& type);
    void CheckRequired(const Json& json, const Type& type, const void* instance);

    Place& m_place;
    const Object* m_context;
};

/// Follows "Name/Child:Type[1]" from `start` to an object or a component that is a `wanted`, or throws `ContentFault`.
Entity& ResolveInTree(const Object& start, std::string_view path, const Type& wanted);

}  // namespace engine
