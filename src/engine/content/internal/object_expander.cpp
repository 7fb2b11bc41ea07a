/*
 * Turns an object's JSON as it is written, with a base and overrides in short forms, into a record
 * that holds a list of components and a list of children. `Apply` does the work: it copies the
 * base, lays the source's children and then its other keys over it, and is called again for
 * children and named descendants. The lists are edited in place, so entries to remove are only
 * marked while overrides are matched, and dropped afterwards. Faults are caught by the steps of
 * `m_place`. The count of objects made runs on over all calls on one expander.
 */
#include "engine/content/internal/object_expander.h"

#include <algorithm>
#include <deque>

#include <fmt/format.h>

#include "engine/content/internal/documents.h"
#include "engine/reflection/type.h"

namespace engine {
namespace {

constexpr std::string_view kProperties[] = {"name", "position", "rotation", "scale", "active", "layer", "tag"};
// `Apply` raises no fault for these: "from" and "children" are dealt with before its loop, and
// "abstract" changes nothing in the expansion.
constexpr std::string_view kDirectives[] = {"from", "abstract", "remove", "components", "children"};

// Both lists exist from the start, because the code that edits them dereferences what `Find`
// returns without a check.
Json EmptyObject() { return Json::Object({{"components", Json::Array()}, {"children", Json::Array()}}); }

bool IsAmong(std::string_view key, std::span<const std::string_view> keys) { return std::ranges::count(keys, key) > 0; }

/// A child that names a descendant, "Door/Handle", overrides it rather than adding an object.
bool IsPath(const Json& source) { return source["name"].AsText().find('/') != std::string::npos; }

// Goes by the first letter alone: "Layer" is taken for a component, "layer" for the property.
bool NamesComponent(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

void Expect(const Json& json, Json::Kind kind, std::string_view wanted) {
    if (json.GetKind() != kind) throw ContentFault(fmt::format("expected {}, found {}", wanted, json.KindName()));
}

/// The one-entry component list that `"Type": fields` is short for.
Json ComponentList(std::string_view type, const Json& fields) {
    Expect(fields, Json::Kind::Object, "a component's fields");
    Json component = fields;
    // Set after the copy, so that the key's type wins over a "type" among the fields.
    component.Set("type", type);
    return Json::Array({component});
}

// Rebuilding the list invalidates pointers and indexes into it, so callers do this after their
// last use of an item.
void DropRemoved(Json& list) {
    const auto isRemoved = [](const Json& item) { return item["remove"].AsBool(); };
    if (std::ranges::none_of(list.Items(), isRemoved)) return;
    Json kept = Json::Array();
    for (Json& item : list.Items())
        if (!isRemoved(item)) kept.Append(std::move(item));
    list = std::move(kept);
}

/// The first inherited item with that value under `key` that no earlier override of the same list has taken.
Json* Claim(Json& list, std::vector<bool>& claimed, std::string_view key, const Json& value) {
    // The bound is the size of `claimed`, not of the list, so items appended since are never
    // matched. With one inherited Light and two Light overrides, the first changes the inherited
    // one and the second is added. A null value matches nothing, so a child without a name is
    // always new.
    for (std::size_t i = 0; i < claimed.size(); ++i) {
        if (claimed[i] || value.IsNull() || !(list[i][key] == value)) continue;
        claimed[i] = true;
        return &list.Items()[i];
    }
    return nullptr;
}

/// The parent of the shallowest descendant called `name`.
Json& ParentOfDescendant(Json& object, std::string_view name) {
    // Searches level by level, and returns the parent because the caller may have to drop the
    // child from its list. `seen` only serves the suggestion in the fault.
    std::vector<std::string_view> seen;
    for (std::deque<Json*> parents{&object}; !parents.empty(); parents.pop_front()) {
        for (Json& child : parents.front()->Find("children")->Items()) {
            if (child["name"].AsText() == name) return *parents.front();
            seen.push_back(child["name"].AsText());
            parents.push_back(&child);
        }
    }
    throw ContentFault(fmt::format("there is no descendant \"{}\"{}", name, SuggestName(name, seen)));
}

}  // namespace

Json ObjectExpander::Expand(const Json& source) {
    Json object = EmptyObject();
    Apply(object, source);
    return object;
}

Json ObjectExpander::ExpandScene(const Json& source) {
    Json scene = BeginScene(source);
    for (std::size_t index = 0; ExpandSceneObject(source, index, scene); ++index) {
    }
    return scene;
}

Json ObjectExpander::BeginScene(const Json& source) {
    // Only checks the keys. A fault is recorded and the loop goes on; `ExpandSceneObject` tests
    // again whether "objects" is a list.
    for (const auto& [key, value] : source.Members()) {
        m_place.Within("", "", [&] {
            if (key != "objects") throw ContentFault(fmt::format("a scene has only \"objects\", not \"{}\"", key));
            Expect(value, Json::Kind::Array, "a list of objects");
        });
    }
    return EmptyObject();
}

bool ObjectExpander::ExpandSceneObject(const Json& source, std::size_t index, Json& scene) {
    const Json& objects = source["objects"];
    if (!objects.IsArray() || index > objects.Size()) return false;
    m_place.Within("", "", [&] {
        // The step after the last object. With three objects, indexes 0 to 2 return true, and
        // index 3 applies the path overrides and returns false.
        if (index == objects.Size()) {
            // A scene inherits nothing, so none of its objects is dropped before these find their descendants.
            for (const Json& object : objects.Items())
                if (IsPath(object)) ApplyPathChild(scene, object);
        } else if (!IsPath(objects[index])) {
            // With nothing to claim, two scene objects of the same name stay two objects, and a
            // "remove" is a fault.
            std::vector<bool> noneInherited;
            ApplyChild(*scene.Find("children"), noneInherited, objects[index]);
        }
    });
    return index < objects.Size();
}

// The flag is set before the throw, so the limit is reported once and later calls of `Apply`
// return early. Exactly `kMaxObjects` is still allowed.
void ObjectExpander::Make(std::size_t objects) {
    m_made += objects;
    if (m_made <= Documents::kMaxObjects || m_isTooLarge) return;
    m_isTooLarge = true;
    throw ContentFault(
        fmt::format("makes more than {} objects; does a \"from\" repeat too often?", Documents::kMaxObjects));
}

void ObjectExpander::Inherit(Json& object, const Json& from) {
    const Documents::Document& base = m_documents.Expanded(BasePath(from));
    if (base.kind != Documents::Kind::Template) throw ContentFault(fmt::format("{} is not a template", from.Dump()));
    // Counted before the copy, so that a template that would pass the limit is not copied.
    Make(base.objects);
    // Replaces the object whole. An override with its own "from" thus loses what that child had
    // inherited.
    object = base.json;
}

void ObjectExpander::Apply(Json& object, const Json& source) {
    Expect(source, Json::Kind::Object, "an object");
    if (m_isTooLarge) return;
    // The base comes first wherever "from" stands in the source, since it would wipe out anything
    // applied earlier. Children come before the other keys, so that a key such as "Door:Light"
    // also finds a child that this source adds.
    if (source.Contains("from")) m_place.Within(".", "from", [&] { Inherit(object, source["from"]); });
    if (source.Contains("children")) m_place.Within("", "", [&] { ApplyChildren(object, source["children"]); });

    for (const auto& [key, value] : source.Members()) {
        m_place.Within(".", key, [&] {
            // "Door:Light" gives the descendant Door a one-entry component list, while "Door:"
            // applies its value to Door as a whole object.
            if (const std::size_t colon = key.find(':'); colon != key.npos) {
                const std::string type = key.substr(colon + 1);
                const Json overrides =
                    type.empty() ? value : Json::Object({{"components", ComponentList(type, value)}});
                ApplyToDescendant(object, key.substr(0, colon), overrides);
            } else if (key == "components" || NamesComponent(key)) {
                ApplyComponents(object, key == "components" ? value : ComponentList(key, value));
            } else if (IsAmong(key, kProperties) || key == "remove") {
                object.Set(key, value);
            } else if (!IsAmong(key, kDirectives)) {
                throw ContentFault("an object has no such property" + SuggestName(key, kProperties));
            }
        });
    }
}

void ObjectExpander::ApplyComponents(Json& object, const Json& list) {
    Expect(list, Json::Kind::Array, "a list of components");
    Json& components = *object.Find("components");
    std::vector<bool> claimed(components.Size());
    for (const Json& source : list.Items()) {
        // "replaces" looks up the inherited component by its old type, so that the merge can give
        // it another. The key is erased afterwards, as it has no meaning in the result.
        const Json& type = source.Contains("replaces") ? source["replaces"] : source["type"];
        if (Json* inherited = Claim(components, claimed, "type", type)) {
            MergeRecord(*inherited, source);
            inherited->Erase("replaces");
        } else if (source.Contains("replaces") || source.Contains("remove")) {
            // Recorded rather than thrown, so that the rest of the list is still applied.
            m_place.Fault(fmt::format("there is no inherited {} component", type.Dump()));
        } else {
            components.Append(source);
        }
    }
    DropRemoved(components);
}

void ObjectExpander::ApplyChildren(Json& object, const Json& list) {
    Expect(list, Json::Kind::Array, "a list of objects");
    Json& children = *object.Find("children");
    std::vector<bool> claimed(children.Size());
    for (const Json& source : list.Items())
        if (!IsPath(source)) ApplyChild(children, claimed, source);
    // Dropping waits until the claims are done, since it would shift their indexes. It comes
    // before the path overrides, so that these cannot find a removed child but do find those added
    // anywhere in this list.
    DropRemoved(children);
    for (const Json& source : list.Items())
        if (IsPath(source)) ApplyPathChild(object, source);
}

void ObjectExpander::ApplyChild(Json& children, std::vector<bool>& claimed, const Json& source) {
    m_place.Within("/", source["name"].IsText() ? source["name"].AsText() : source["from"].AsText(), [&] {
        Json* const inherited = Claim(children, claimed, "name", source["name"]);
        // Thrown before anything is counted or appended, so a failed removal leaves no empty child
        // behind.
        if (!inherited && source.Contains("remove")) throw ContentFault("there is no such inherited child");
        if (!inherited) Make(1);
        Apply(inherited ? *inherited : children.Append(EmptyObject()), source);
    });
}

void ObjectExpander::ApplyPathChild(Json& object, const Json& source) {
    m_place.Within("/", source["name"].AsText(), [&] { ApplyToDescendant(object, source["name"].AsText(), source); });
}

void ObjectExpander::ApplyToDescendant(Json& object, std::string_view path, const Json& source) {
    // Each part of the path is searched for at any depth: "Door/Handle" finds the nearest Door,
    // then the nearest Handle below that.
    const std::size_t slash = path.find('/');
    const std::string name(path.substr(0, slash));
    Json& siblings = *ParentOfDescendant(object, name).Find("children");
    // The search cannot fail, since `ParentOfDescendant` has just found a child of that name here.
    Json& child = *std::ranges::find(siblings.Items(), name, [](const Json& item) { return item["name"].AsText(); });
    if (slash != path.npos) return ApplyToDescendant(child, path.substr(slash + 1), source);
    Apply(child, source);
    // `Apply` may have set the name to the whole path, "Door/Handle", so the last part is put
    // back. This must precede `DropRemoved`, which may invalidate `child`.
    child.Set("name", name);
    DropRemoved(siblings);
}

}  // namespace engine
