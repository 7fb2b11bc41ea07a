/*
 * Stores shader properties as two lists of name and value pairs, one for numbers and one for
 * textures, each searched from the front. Setting a name that is already there overwrites its
 * entry, so a name occurs at most once in a list. Numbers, colours and vectors share one four-part
 * form, and JSON carries these but no textures.
 */
#include "engine/render/assets/property_block.h"

#include <algorithm>

#include "engine/render/assets/texture.h"
#include "engine/system/json.h"

namespace engine {
namespace {

// The result points into the list itself, so it holds only until the list is next changed in size.
// It is null when the name is absent.
auto* FindEntry(auto& entries, ShaderName name) {
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const auto& each) { return each.first == name; });
    return entry == entries.end() ? nullptr : &entry->second;
}

template <class T>
void SetEntry(std::vector<std::pair<ShaderName, T>>& entries, ShaderName name, const T& value) {
    if (T* known = FindEntry(entries, name)) {
        *known = value;
    } else {
        entries.emplace_back(name, value);
    }
}

// Tries a number, then a colour, then an array of two to four numbers; anything else gives no
// value.
std::optional<Vec4> ReadValue(const Json& json) {
    if (json.IsNumber()) return Vec4(json.AsFloat(), 0, 0, 0);
    if (const auto color = ParseColor(json.AsText())) return Vec4(color->r, color->g, color->b, color->a);
    const auto items = json.Items();
    if (items.size() < 2 || items.size() > 4 || !std::ranges::all_of(items, &Json::IsNumber)) return std::nullopt;
    // The fallback for w depends on the length: [1, 2, 3] becomes (1, 2, 3, 1), while an array of
    // two gets a w of 0.
    return Vec4(items[0].AsFloat(), items[1].AsFloat(), json[2].AsFloat(), json[3].AsFloat(items.size() == 3 ? 1 : 0));
}

}  // namespace

void PropertyBlock::SetVector(ShaderName name, Vec4 value) { SetEntry(m_values, name, value); }

void PropertyBlock::SetTexture(ShaderName name, const Ref<Texture>& texture) { SetEntry(m_textures, name, texture); }

std::optional<Vec4> PropertyBlock::FindValue(ShaderName name) const {
    const Vec4* value = FindEntry(m_values, name);
    return value ? std::optional(*value) : std::nullopt;
}

const Texture* PropertyBlock::FindTexture(ShaderName name) const {
    const Ref<Texture>* texture = FindEntry(m_textures, name);
    return texture ? texture->Get() : nullptr;
}

void PropertyBlock::Clear() {
    m_values.clear();
    m_textures.clear();
}

// Merges into what is already set: names that the JSON leaves out keep their values. Members ahead
// of a faulty one have been applied by the time it throws.
void PropertyBlock::FromJson(const Json& json) {
    if (!json.IsObject()) throw ContentFault(fmt::format("expected properties by name, not {}", json.KindName()));
    for (const auto& [name, written] : json.Members()) {
        const auto value = ReadValue(written);
        if (!value) throw ContentFault(fmt::format("\"{}\" must be a number, a colour or a vector", name));
        SetVector(name, *value);
    }
}

void PropertyBlock::ToJson(Json& json) const {
    json = Json::Object();
    // The original kind is not kept: 0.5 is written as [0.5, 0, 0, 0], which reads back as the
    // same four parts.
    for (const auto& [name, value] : m_values) json.Set(name.Text(), Json::Array({value.x, value.y, value.z, value.w}));
}

}  // namespace engine
