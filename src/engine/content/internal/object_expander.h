#pragma once

#include <vector>

#include "engine/content/internal/place.h"
#include "engine/system/json.h"

namespace engine {

class Documents;

/// Writes out an object's `from`, its overrides and its short forms.
class ObjectExpander {
public:
    ObjectExpander(Documents& documents, Faults& faults) : m_documents(documents), m_place(faults) {}

    Json Expand(const Json& source);
    Json ExpandScene(const Json& source);

private:
    void Apply(Json& object, const Json& source);
    void Inherit(Json& object, const Json& from);
    void ApplyComponents(Json& object, const Json& list);
    void ApplyChildren(Json& object, const Json& list);
    void ApplyToDescendant(Json& object, std::string_view path, const Json& source);

    Documents& m_documents;
    Place m_place;
};

}  // namespace engine
