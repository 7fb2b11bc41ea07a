/*
 * Keeps the program-wide registry of described types and answers look-ups by name against it. A
 * `TypeBuilder` adds a type, has it inherit from its base and implement its interfaces, and only
 * then lists the type's own fields and operations. Paths are resolved one step at a time, each
 * step turning an address and its value type into the next pair, and a step that leads nowhere
 * yields an empty address.
 */
#include "engine/reflection/type.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <numeric>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/reflection/describe.h"

namespace engine {
namespace {

struct Registry {
    // A deque, because growing at the end leaves existing elements in place, and bases, fields and
    // both indexes below hold pointers to them.
    std::deque<Type> types;
    std::vector<const Type*> sorted;
    std::unordered_multimap<std::string_view, const Type*> byName;
};

/// Never destroyed: entities with static storage may ask for their type at exit.
Registry& TheRegistry() {
    // Built on first use, so static initialisers in any source file can register types whatever
    // order they run in.
    static Registry* const registry = new Registry;
    return *registry;
}

std::string_view SimpleName(std::string_view qualified) {
    // Searching back from the first '<' ignores colons in template arguments: "a::Holder<b::Item>"
    // gives "Holder<b::Item>".
    const std::size_t colons = qualified.rfind("::", qualified.find('<'));
    return colons == qualified.npos ? qualified : qualified.substr(colons + 2);
}

// Levenshtein distance in one row: `row[j]` is the cost of turning the letters of `a` read so far
// into the first `j` of `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        std::size_t diagonal = row[0]++;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const std::size_t replaced = diagonal + (letter != b[i]);
            // `row[i]` already belongs to this letter and `row[i + 1]` still to the previous one,
            // whose old value becomes the next diagonal.
            diagonal = std::exchange(row[i + 1], std::min({replaced, row[i] + 1, row[i + 1] + 1}));
        }
    }
    return row.back();
}

FieldAddress Member(const Type& type, void* instance, std::string_view name) {
    const Field* field = type.FindField(name);
    return field ? FieldAddress{field->In(instance), field->type} : FieldAddress();
}

FieldAddress Channel(void* floats, std::string_view channels, std::string_view name) {
    // Without the length check, an empty name or "xy" would be found at index 0.
    const std::size_t index = name.size() == 1 ? channels.find(name) : channels.npos;
    if (index == channels.npos) return {};
    return {static_cast<float*>(floats) + index, &ValueTypeOf<float>()};
}

FieldAddress Element(FieldAddress list, std::string_view number) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(number.begin(), number.end(), index);
    // "2x" parses as 2 but stops before the end, so it is refused.
    if (error != std::errc() || end != number.end() || index >= list.type->count(list.address)) return {};
    return {list.type->at(list.address, index), list.type->element};
}

FieldAddress Inside(FieldAddress outer, std::string_view step) {
    switch (outer.type->kind) {
        case ValueKind::Vec2: return Channel(outer.address, "xy", step);
        case ValueKind::Vec3: return Channel(outer.address, "xyz", step);
        case ValueKind::Vec4: return Channel(outer.address, "xyzw", step);
        case ValueKind::Color: return Channel(outer.address, "rgba", step);
        case ValueKind::List: return Element(outer, step);
        case ValueKind::Record: return Member(outer.type->type(), outer.address, step);
        case ValueKind::Polymorphic: {
            Described* held = outer.type->held(outer.address);
            // Looks in the held object's actual class, whose field offsets count from what
            // `Address` returns.
            return held ? Member(held->GetType(), held->GetType().Address(*held), step) : FieldAddress();
        }
        default: return {};
    }
}

}  // namespace

DESCRIBE_TYPE(Described) {}

Type& Type::Add(std::string_view qualifiedName) {
    Registry& registry = TheRegistry();
    Type& type = registry.types.emplace_back();
    type.m_qualifiedName = qualifiedName;
    type.m_name = SimpleName(qualifiedName);
    type.m_ancestry = {&type};
    registry.byName.emplace(type.m_qualifiedName, &type);
    // A name without a namespace is entered once, or `Find` would take the type for two that share
    // a name.
    if (type.m_name != qualifiedName) registry.byName.emplace(type.m_name, &type);
    registry.sorted.insert(std::ranges::upper_bound(registry.sorted, qualifiedName, {}, &Type::QualifiedName), &type);
    return type;
}

// Replaces the field and operation lists, so it must run before the type lists its own. A base
// field at 8, in a base that lies at 16, ends up at 24.
void Type::Inherit(const Type& base, std::size_t offset) {
    m_base = &base;
    m_ancestry.insert(m_ancestry.end(), base.m_ancestry.begin(), base.m_ancestry.end());
    m_fields = base.m_fields;
    for (Field& field : m_fields) field.offset += offset;
    m_operations = base.m_operations;
    m_order = base.m_order;
}

void Type::Implement(const Type& interface) { m_ancestry.push_back(&interface); }

const Type* Type::Find(std::string_view name) {
    const auto [first, last] = TheRegistry().byName.equal_range(name);
    if (std::distance(first, last) == 1) return first->second;
    const auto canCreate = [](const auto& entry) { return entry.second->CanCreate(); };
    return std::count_if(first, last, canCreate) == 1 ? std::find_if(first, last, canCreate)->second : nullptr;
}

// The span holds until the next `Add`, which may reallocate the vector.
std::span<const Type* const> Type::All() { return TheRegistry().sorted; }

const Field* Type::FindField(std::string_view name) const {
    // Searched from the back, so a class's own field hides a base's of the same name.
    const auto field = std::ranges::find(m_fields.rbegin(), m_fields.rend(), name, &Field::name);
    return field == m_fields.rend() ? nullptr : &*field;
}

const Operation* Type::FindOperation(std::string_view name, std::size_t argumentCount) const {
    const auto operation = std::find_if(m_operations.rbegin(), m_operations.rend(), [&](const Operation& candidate) {
        return candidate.name == name && candidate.parameters.size() == argumentCount;
    });
    return operation == m_operations.rend() ? nullptr : &*operation;
}

FieldAddress FindFieldByPath(Described& root, std::string_view path) {
    std::size_t dot = path.find('.');
    FieldAddress found = Member(root.GetType(), root.GetType().Address(root), path.substr(0, dot));
    // "m_rows.2.m_tint.a" takes `m_rows` from the root, then goes through "2", "m_tint" and "a".
    // An empty result must end the loop, as `Inside` reads its type.
    while (found && dot != path.npos) {
        path.remove_prefix(dot + 1);
        dot = path.find('.');
        found = Inside(found, path.substr(0, dot));
    }
    return found;
}

bool CallOperation(Described& target, std::string_view name, std::span<const Value> arguments) {
    const Operation* operation = target.GetType().FindOperation(name, arguments.size());
    if (operation) operation->call(target, arguments);
    return operation != nullptr;
}

std::string SuggestName(std::string_view name, std::span<const std::string_view> candidates) {
    // `min_element` would return the end iterator here, which must not be dereferenced.
    if (candidates.empty()) return {};
    const auto distance = [&](std::string_view candidate) { return EditDistance(name, candidate); };
    return fmt::format("; did you mean \"{}\"?", *std::ranges::min_element(candidates, {}, distance));
}

}  // namespace engine
