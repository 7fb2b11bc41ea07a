/*
 * Holds a JSON value in one variant, whose kind decides which accessors answer. Readers asked for
 * the wrong kind return a fallback, something empty or a shared null, so lookups need no checks
 * between them. `Append` and `Set` instead change the kind to suit. Object members sit in a vector
 * in the order they were added.
 */
#include "engine/system/json.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// One shared null that outlives the call, so a failed lookup can return a reference, and a further
// lookup on that gives null again.
const Json& NullValue() {
    static const Json null;
    return null;
}

// Two integers compare exactly, since as doubles 9007199254740993 and 9007199254740992 would be
// equal. If either is a `Float`, both are cut to that precision, so the double 0.1 equals the
// float 0.1, though as doubles they differ.
bool SameNumber(const Json& a, const Json& b) {
    if (a.IsInteger() && b.IsInteger()) return a.AsInteger() == b.AsInteger();
    if (a.GetKind() == Json::Kind::Float || b.GetKind() == Json::Kind::Float) return a.AsFloat() == b.AsFloat();
    return a.AsDouble() == b.AsDouble();
}

// Order does not count. The sizes must match, or an `a` whose members are only some of `b`'s would
// pass.
bool SameMembers(const Json& a, const Json& b) {
    return a.Size() == b.Size() && std::ranges::all_of(a.Members(), [&](const Json::Member& member) {
               const Json* counterpart = b.Find(member.key);
               return counterpart && *counterpart == member.value;
           });
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(double value) : m_value(value) {}
Json::Json(float value) : m_value(value) {}
Json::Json(std::string text) : m_value(std::move(text)) {}
Json::Json(std::string_view text) : m_value(std::string(text)) {}
Json::Json(const char* text) : m_value(std::string(text)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be assigned one of its own parts.
Json& Json::operator=(Json other) noexcept {
    m_value = std::move(other.m_value);
    m_line = other.m_line;
    return *this;
}

void Json::SetBool(bool value) { m_value = value; }
void Json::SetInteger(int64_t value) { m_value = value; }

Json Json::Array() { return Array({}); }

Json Json::Array(std::initializer_list<Json> items) {
    Json array;
    array.m_value.emplace<std::vector<Json>>(items);
    return array;
}

Json Json::Object() { return Object({}); }

Json Json::Object(std::initializer_list<Member> members) {
    Json object;
    object.m_value.emplace<std::vector<Member>>(members);
    return object;
}

std::string_view Json::KindName() const {
    switch (GetKind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return "true or false";
        case Kind::Text: return "a text";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
        default: return "a number";
    }
}

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(m_value) : fallback; }

int64_t Json::AsInteger(int64_t fallback) const {
    if (IsInteger()) return std::get<int64_t>(m_value);
    if (!IsNumber()) return fallback;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(AsDouble());
    // 2^63 is the first double too large for `int64_t`, so the upper bound excludes it. NaN fails
    // the comparisons and gives the fallback.
    return rounded >= -0x1p63 && rounded < 0x1p63 ? static_cast<int64_t>(rounded) : fallback;
}

int Json::AsInt(int fallback) const {
    const int64_t value = AsInteger(fallback);
    // 3000000000 fits `AsInteger` but not a 32-bit `int`, so it gives the fallback rather than a
    // wrapped number.
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

double Json::AsDouble(double fallback) const {
    switch (GetKind()) {
        case Kind::Integer: return static_cast<double>(std::get<int64_t>(m_value));
        case Kind::Double: return std::get<double>(m_value);
        case Kind::Float: return std::get<float>(m_value);
        default: return fallback;
    }
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

const std::string& Json::AsText() const {
    static const std::string empty;
    return IsText() ? std::get<std::string>(m_value) : empty;
}

size_t Json::Size() const { return IsArray() ? Items().size() : Members().size(); }

std::span<const Json> Json::Items() const {
    return IsArray() ? std::get<std::vector<Json>>(m_value) : std::span<const Json>();
}

std::span<Json> Json::Items() { return IsArray() ? std::get<std::vector<Json>>(m_value) : std::span<Json>(); }

const Json& Json::operator[](size_t index) const { return index < Items().size() ? Items()[index] : NullValue(); }

// A value of another kind first becomes an empty array, losing what it held. The reference lasts
// until the array next grows.
Json& Json::Append(Json item) {
    if (!IsArray()) m_value.emplace<std::vector<Json>>();
    return std::get<std::vector<Json>>(m_value).emplace_back(std::move(item));
}

std::span<const Json::Member> Json::Members() const {
    return IsObject() ? std::get<std::vector<Member>>(m_value) : std::span<const Member>();
}

std::span<Json::Member> Json::Members() {
    return IsObject() ? std::get<std::vector<Member>>(m_value) : std::span<Member>();
}

// Searches from the front, and finds nothing in a value that is no object. The pointer leads into
// the member vector, so adding or erasing members can leave it dangling.
const Json* Json::Find(std::string_view key) const {
    const std::span<const Member> members = Members();
    const auto found = std::ranges::find(members, key, &Member::key);
    return found == members.end() ? nullptr : &found->value;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

const Json& Json::operator[](std::string_view key) const {
    const Json* value = Find(key);
    return value ? *value : NullValue();
}

// An existing key keeps its place and takes the new value; a new one goes at the end. A value that
// is no object loses its content and becomes one.
Json& Json::Set(std::string_view key, Json value) {
    if (Json* existing = Find(key)) return *existing = std::move(value);
    if (!IsObject()) m_value.emplace<std::vector<Member>>();
    return std::get<std::vector<Member>>(m_value).emplace_back(Member{std::string(key), std::move(value)}).value;
}

bool Json::Erase(std::string_view key) {
    if (!IsObject()) return false;
    auto& members = std::get<std::vector<Member>>(m_value);
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found == members.end()) return false;
    members.erase(found);
    return true;
}

bool Json::operator==(const Json& other) const {
    // Numbers come before the check of kinds, so the integer 1 equals the double 1.0.
    if (IsNumber() && other.IsNumber()) return SameNumber(*this, other);
    if (GetKind() != other.GetKind()) return false;
    switch (GetKind()) {
        case Kind::Bool: return AsBool() == other.AsBool();
        case Kind::Text: return AsText() == other.AsText();
        case Kind::Array: return std::ranges::equal(Items(), other.Items());
        case Kind::Object: return SameMembers(*this, other);
        // Two nulls end here, as numbers have been dealt with above.
        default: return true;
    }
}

}  // namespace engine
