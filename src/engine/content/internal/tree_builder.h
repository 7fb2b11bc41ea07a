#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/internal/place.h"
#include "engine/scene/component.h"
#include "engine/system/json.h"

namespace engine {

/// Makes an object tree, in no scene, from an expanded document. It takes two steps, so that trees can refer to each
/// other: the objects and components exist before any field is read.
class TreeBuilder {
public:
    explicit TreeBuilder(Faults& faults) : m_place(faults) {}

    /// `json` must outlive the builder.
    std::unique_ptr<Object> BuildShape(const Json& json);
    /// Of at most `most` more components, in the order built; true once every one is read.
    bool ReadFields(std::size_t most = SIZE_MAX);

private:
    struct Unread {
        Component* component;
        const Json* json;
        std::string place;
    };

    void Build(Object& object, const Json& json, const std::string& path);
    static void SetProperty(Object& object, std::string_view key, const Json& value);

    Place m_place;
    std::vector<Unread> m_unread;
    std::size_t m_read = 0;
};

}  // namespace engine
