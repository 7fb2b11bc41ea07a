/*
 * Fills C++ values from JSON by following their reflected types. `Read` picks a reader by the kind
 * of value, and the readers of lists, maps, records and polymorphic pointers come back to `Read`
 * for what they hold. Members and elements are read inside `m_place.Within`, so a `ContentFault`
 * thrown deep down is noted for that place while its neighbours are still read. References go to
 * `Library`, which may load further files, or to the object tree around `m_context`. Calls of an
 * event list are matched to an operation here, by name and by arguments.
 */
#include "engine/content/internal/field_reader.h"

#include <algorithm>

#include "engine/content/internal/library.h"
#include "engine/content/internal/plain_values.h"
#include "engine/content/record_json.h"

namespace engine {
namespace {

template <class Items>
std::string SuggestAmong(std::string_view name, const Items& items) {
    std::vector<std::string_view> names;
    for (const auto& item : items) names.push_back(item.name);
    return SuggestName(name, names);
}

// A kind whose type has no `count` is never empty, so a required field of such a kind is never
// reported as missing.
bool IsEmpty(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Reference: return !*static_cast<const RefBase*>(value);
        case ValueKind::Text: return static_cast<const std::string*>(value)->empty();
        case ValueKind::Curve: return static_cast<const Curve*>(value)->IsEmpty();
        case ValueKind::Polymorphic: return !type.held(value);
        case ValueKind::EventList: return static_cast<const AuthoredCalls*>(value)->calls.empty();
        default: return type.count && type.count(value) == 0;
    }
}

// An integer argument may go to a float parameter, but not the other way round.
bool CanPass(const ValueType* argument, const ValueType* parameter) {
    return argument->kind == parameter->kind ||
           (argument->kind == ValueKind::Integer && parameter->kind == ValueKind::Float);
}

/// Without constants, the operation that takes the most of the event's arguments.
const Operation* FindOperation(const Type& type, const Json& call, const ValueType& event) {
    // Given constants, their number alone picks the operation, and `ReadConstant` checks them
    // later. An empty "with" therefore asks for the operation without parameters, even if the
    // event has arguments.
    const std::string& name = call["call"].AsText();
    if (call.Contains("with")) return type.FindOperation(name, call["with"].Size());
    // Counts down to 0 inclusive, dropping arguments from the end. For an event with an integer
    // and a text, an operation that takes one float is missed at 2 and found at 1, since the
    // integer can pass as a float.
    for (std::size_t count = event.arguments.size() + 1; count-- > 0;) {
        const Operation* operation = type.FindOperation(name, count);
        if (operation && std::ranges::equal(event.arguments.first(count), operation->parameters, CanPass))
            return operation;
    }
    return nullptr;
}

template <class T>
Value ReadPlain(const Json& json) {
    T value{};
    ReadPlainValue(json, ValueTypeOf<T>(), &value);
    return ToValue(value);
}

}  // namespace

std::unique_ptr<Described> FieldReader::Create(const Json& json, const Type& base) {
    if (!json.IsObject()) ThrowExpected("an object with a \"type\"", json);
    // Without a "type" the instance is a `base` itself. That is refused where `base` derives
    // directly from `Entity`, even if it can be created: a derived class must then be named.
    const Type* type = json.Contains("type") ? Type::Find(json["type"].AsText()) : &base;
    if (type && type->IsA(base) && type->CanCreate() && (type != &base || base.Base() != &TypeOf<Entity>()))
        return type->Create();

    // Suggestions are drawn from creatable classes under `base`, not from all types.
    std::vector<std::string_view> names;
    for (const Type* candidate : Type::All())
        if (candidate->IsA(base) && candidate->CanCreate()) names.push_back(candidate->Name());
    const std::string problem = !type ? "unknown type" : fmt::format("cannot make a {} of type", base.Name());
    throw ContentFault(fmt::format("{} {}{}", problem, json["type"].Dump(), SuggestName(json["type"].AsText(), names)));
}

void FieldReader::Read(const Json& json, const ValueType& type, void* value) {
    switch (type.kind) {
        case ValueKind::List: return ReadList(json, type, value);
        case ValueKind::Map: return ReadMap(json, type, value);
        case ValueKind::Record: return ReadRecord(json, type.type(), value);
        case ValueKind::Polymorphic: return ReadPolymorphic(json, type, value);
        case ValueKind::Reference: return ReadReference(json, type, *static_cast<RefBase*>(value));
        case ValueKind::EventList: return ReadCalls(json, type, *static_cast<AuthoredCalls*>(value));
        // The element must exist before it can be read into, so the size is set first: 0 for null,
        // which leaves the optional empty, and 1 for anything else.
        case ValueKind::Optional:
            type.resize(value, json.IsNull() ? 0 : 1);
            if (!json.IsNull()) Read(json, *type.element, type.at(value, 0));
            return;
        default: return ReadPlainValue(json, type, value);
    }
}

// Only members that `json` has are written, so a field that it leaves out keeps the value that the
// instance came with.
void FieldReader::ReadFields(const Json& json, const Type& type, void* instance,
                             std::initializer_list<std::string_view> ownKeys) {
    for (const auto& [key, value] : json.Members()) {
        if (std::ranges::count(ownKeys, key) > 0) continue;
        m_place.Within(".", key, [&] {
            const Field* field = type.FindField(key);
            if (!field)
                throw ContentFault(fmt::format("unknown field of {}{}", type.Name(), SuggestAmong(key, type.Fields())));
            Read(value, *field->type, field->In(instance));
        });
    }
    CheckRequired(json, type, instance);
}

// Judges the value after reading, not the JSON: a default that is not empty satisfies a required
// field, and an explicit empty text does not.
void FieldReader::CheckRequired(const Json& json, const Type& type, const void* instance) {
    for (const Field& field : type.Fields()) {
        if (!field.isRequired || !IsEmpty(*field.type, field.In(instance))) continue;
        // A reference that was given but is still empty has failed to resolve, and that fault has
        // been noted. An absent or null one has not been.
        const bool isReportedAlready = field.type->kind == ValueKind::Reference && !json[field.name].IsNull();
        if (!isReportedAlready) m_place.Fault(fmt::format("the required field {} is missing", field.name));
    }
}

void FieldReader::ReadRecord(const Json& json, const Type& type, void* instance) {
    if (json.IsObject()) return ReadFields(json, type, instance);
    if (!json.IsArray() || json.Size() > type.Fields().size())
        ThrowExpected(fmt::format("the fields of {}", type.Name()), json);
    // Pairs items with fields in their declared order: for fields a, b and c, [1, 2] becomes a = 1
    // and b = 2, and c keeps its value. Too many items were refused above.
    Json named = Json::Object();
    for (std::size_t i = 0; i < json.Size(); ++i) named.Set(type.Fields()[i].name, json[i]);
    ReadFields(named, type, instance);
}

void FieldReader::ReadList(const Json& json, const ValueType& type, void* list) {
    if (!json.IsArray()) ThrowExpected("a list", json);
    // Emptied first, because `ReadFields` leaves unmentioned fields alone and old elements would
    // otherwise show through the new ones.
    type.resize(list, 0);
    type.resize(list, json.Size());
    // A list of fixed length does not follow `resize`, which shows in its count: 5 items for a
    // list that holds 4 are a fault, while 3 are accepted.
    if (json.Size() > type.count(list)) ThrowExpected(fmt::format("at most {} items", type.count(list)), json);
    // A faulty element stays in the list, so the ones after it keep their indices.
    for (std::size_t i = 0; i < json.Size(); ++i)
        m_place.Within("", fmt::format("[{}]", i), [&] { Read(json[i], *type.element, type.at(list, i)); });
}

void FieldReader::ReadMap(const Json& json, const ValueType& type, void* map) {
    if (!json.IsObject()) ThrowExpected("an object", json);
    type.resize(map, 0);
    for (const auto& [key, value] : json.Members()) {
        m_place.Within(".", key, [&] {
            const ValueKind kind = type.key->kind;
            if (kind == ValueKind::Text) return Read(value, *type.element, type.insert(map, &key));
            if (kind != ValueKind::Integer && kind != ValueKind::Enum)
                throw ContentFault("content cannot set a map with such keys");
            // Room for the widest integer key, zeroed because a narrower key type may fill only
            // part of it.
            alignas(std::int64_t) char number[sizeof(std::int64_t)] = {};
            // JSON keys are text. An enum key stays text, while the integer key "12" is parsed
            // into the number 12. Text that does not parse is passed on unchanged, for
            // `ReadPlainValue` to judge.
            ReadPlainValue(kind == ValueKind::Enum ? Json(key) : Json::Parse(key).value_or(key), *type.key, number);
            Read(value, *type.element, type.insert(map, number));
        });
    }
}

void FieldReader::ReadPolymorphic(const Json& json, const ValueType& type, void* pointer) {
    // If `Create` throws, the pointer still holds what it held before.
    Described* const made = json.IsNull() ? nullptr : Create(json, type.type()).release();
    // The pointer takes ownership before the fields are read, so the instance is not lost if
    // reading throws.
    type.hold(pointer, made);
    if (made) ReadFields(json, made->GetType(), made->GetType().Address(*made), {"type"});
}

void FieldReader::ReadReference(const Json& json, const ValueType& type, RefBase& reference) {
    if (json.IsNull()) return reference.Reset();
    const Type* wanted = type.Target();
    if (!wanted) throw ContentFault(fmt::format("nothing in this program is a {}", type.targetName));
    // Throws before `reference` is touched, so a failed lookup leaves it as it was.
    Entity& target = Resolve(json, *wanted);
    reference = RefBase(target, wanted->Address(target));
}

// Takes three forms: an object is an asset written in place, text that begins with "@" is looked
// up in the library, and other text is a path from `m_context`, which an asset does not have.
Entity& FieldReader::Resolve(const Json& json, const Type& wanted) {
    if (json.IsObject()) return Library::Get().ReadAssetInPlace(json, wanted, m_place);
    if (!json.IsText()) ThrowExpected("a reference", json);
    if (json.AsText().starts_with('@')) return Library::Get().Resolve(json.AsText(), wanted);
    if (!m_context)
        throw ContentFault(fmt::format("{} is no path: outside an object, a reference begins with @", json.Dump()));
    return ResolveInTree(*m_context, json.AsText(), wanted);
}

// Adds to the calls already in the list. One with a fault throws before `push_back` and is left
// out, so later calls move up.
void FieldReader::ReadCalls(const Json& json, const ValueType& type, AuthoredCalls& list) {
    if (!json.IsArray()) ThrowExpected("a list of calls", json);
    for (std::size_t i = 0; i < json.Size(); ++i)
        m_place.Within("", fmt::format("[{}]", i), [&] { list.calls.push_back(ReadCall(json[i], type)); });
}

AuthoredCall FieldReader::ReadCall(const Json& json, const ValueType& event) {
    const bool hasConstants = json["with"].IsArray();
    // Comparing the number of members also catches misspelt ones. With all three given, 1 + 1 + 1
    // = 3 must match; a "with" that is no array is not counted, so "call" and "with": 5 make 2
    // against 1 and are refused.
    if (!json["call"].IsText() || json.Size() != 1U + json.Contains("target") + hasConstants) {
        ThrowExpected(R"({ "target": ..., "call": "Name", "with": [...] })", json);
    }
    // A call without a target looks up "." from the context, so in an asset, where there is no
    // context, the target must be given.
    Entity& target = Resolve(json.Contains("target") ? json["target"] : Json("."), TypeOf<Entity>());
    std::vector<Entity*> candidates;
    if (const Object* object = Cast<Object>(&target))
        candidates.assign(object->Components().begin(), object->Components().end());
    // The object's own few operations come first, so that "SetActive" always means the object.
    candidates.insert(candidates.begin(), &target);

    // Gathers the operations of the candidates that did not match, for the suggestion in the
    // fault.
    std::vector<Operation> known;
    for (Entity* candidate : candidates) {
        const Type& type = candidate->GetType();
        if (const Operation* operation = FindOperation(type, json, event)) {
            AuthoredCall call{candidate, operation};
            // `FindOperation` chose by the number of constants, so there is a parameter for each
            // index.
            for (std::size_t i = 0; i < json["with"].Size(); ++i)
                call.constants.push_back(ReadConstant(json["with"][i], *operation->parameters[i]));
            return call;
        }
        known.insert(known.end(), type.Operations().begin(), type.Operations().end());
    }
    throw ContentFault(fmt::format("{} has no operation {} that takes these arguments{}", target.DebugName(),
                                   json["call"].Dump(), SuggestAmong(json["call"].AsText(), known)));
}

// Constants are stored in fewer types than parameters have: a float is kept as a double, and a
// reference as a `Ref<Entity>` whatever its target class, which `ReadReference` has checked by
// then.
Value FieldReader::ReadConstant(const Json& json, const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Bool: return ReadPlain<bool>(json);
        case ValueKind::Float:
        case ValueKind::Double: return ReadPlain<double>(json);
        case ValueKind::Text: return ReadPlain<std::string>(json);
        case ValueKind::Vec2: return ReadPlain<Vec2>(json);
        case ValueKind::Vec3: return ReadPlain<Vec3>(json);
        case ValueKind::Color: return ReadPlain<Color>(json);
        case ValueKind::Integer:
        case ValueKind::Enum: {
            // Zeroed and wide enough for any integer or enum; `ReadInteger` then reads back as
            // much as the parameter's type uses.
            std::int64_t number = 0;
            ReadPlainValue(json, type, &number);
            return type.ReadInteger(&number);
        }
        case ValueKind::Reference: {
            RefBase reference;
            ReadReference(json, type, reference);
            return Ref<Entity>(reference.AsEntity());
        }
        default: throw ContentFault("the operation takes something that content cannot give");
    }
}

void ReadJson(const Json& json, const ValueType& type, void* value, Faults& faults) {
    Place place(faults);
    // The nameless place catches a fault of the outermost value too, so it ends in `faults`
    // instead of reaching the caller. Without a context, plain object paths are refused.
    place.Within("", "", [&] { FieldReader(place, nullptr).Read(json, type, value); });
}

}  // namespace engine
