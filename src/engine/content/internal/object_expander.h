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
    /// `ExpandScene` in steps, for a large scene: `BeginScene`, then `ExpandSceneObject` with each index from 0 until
    /// it returns false. Each step adds one of the scene's objects; the last applies those that name a descendant.
    Json BeginScene(const Json& source);
    bool ExpandSceneObject(const Json& source, std::size_t index, Json& scene);
    /// Objects made so far, inherited ones included.
    std::size_t Made() const { return m_made; }
    /// Whether the expansion stopped at `Documents::kMaxObjects`, with a fault.
    bool IsTooLarge() const { return m_isTooLarge; }

private:
    void Apply(Json& object, const Json& source);
    void Inherit(Json& object, const Json& from);
    void ApplyComponents(Json& object, const Json& list);
    void ApplyChildren(Json& object, const Json& list);
    void ApplyChild(Json& children, std::vector<bool>& claimed, const Json& source);
    void ApplyPathChild(Json& object, const Json& source);
    void ApplyToDescendant(Json& object, std::string_view path, const Json& source);
    /// Throws once the expansion would make too many objects, and then ends it.
    void Make(std::size_t objects);

    Documents& m_documents;
    Place m_place;
    std::size_t m_made = 0;
    bool m_isTooLarge = false;
};

}  // namespace engine
