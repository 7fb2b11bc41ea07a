/*
 * Converts a JSON value to the C++ type that a `ValueType` describes, and writes it to the memory
 * given. `ReadPlainValue` picks a reader by kind; the readers check the shape, build on one
 * another and throw a `ContentFault` for what they cannot take. Apart from custom types, which
 * read themselves, the target is written only after the whole value is read, so a fault leaves it
 * as it was.
 */
#include "engine/content/internal/plain_values.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/reflection/describe.h"
#include "engine/system/json.h"

namespace engine {
namespace {

float ReadFloat(const Json& json) {
    // Tests the value as a float, so that a number that becomes infinite in that type is refused.
    if (!json.IsNumber() || !std::isfinite(json.AsFloat())) ThrowExpected("a number", json);
    return json.AsFloat();
}

template <class Vector>
Vector ReadVector(const Json& json) {
    // One number fills every component: 2 read as a `Vec3` gives (2, 2, 2).
    if (json.IsNumber()) return Vector(ReadFloat(json));
    if (!json.IsArray() || json.Size() != Vector::length())
        ThrowExpected(fmt::format("{} numbers", Vector::length()), json);
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = ReadFloat(json[i]);
    return vector;
}

Color ReadColor(const Json& json) {
    if (const std::optional<Color> color = ParseColor(json.AsText())) return *color;
    if (!json.IsArray()) ThrowExpected("a colour such as \"#ff8800\"", json);
    // Three channels get an alpha of 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). For any other
    // length but four, `ReadVector` throws.
    const Vec4 channels = json.Size() == 3 ? Vec4(ReadVector<Vec3>(json), 1) : ReadVector<Vec4>(json);
    return {channels.x, channels.y, channels.z, channels.w};
}

std::vector<Vec2> ReadPoints(const Json& json) {
    if (!json.IsArray()) ThrowExpected("a curve", json);
    std::vector<Vec2> points;
    for (const Json& point : json.Items()) {
        // Needed because `ReadVector` would take a bare 3 for the point (3, 3).
        if (!point.IsArray()) ThrowExpected("[time, value]", point);
        points.push_back(ReadVector<Vec2>(point));
    }
    // `StraightCurve` needs ascending times, so the file may list its points in any order.
    std::ranges::sort(points, {}, [](Vec2 point) { return point.x; });
    return points;
}

// Gives both ends of each segment the segment's slope. For (0, 0), (2, 4) and (4, 4), the first
// key leaves with slope 2; the second arrives with 2 and leaves with 0, set when the third is
// read. Points at the same time get slope 0, which avoids a division by zero.
Curve StraightCurve(std::span<const Vec2> points) {
    std::vector<Curve::Key> keys;
    for (const Vec2& point : points) {
        float slope = 0;
        if (!keys.empty() && point.x > keys.back().time) {
            slope = keys.back().outTangent = (point.y - keys.back().value) / (point.x - keys.back().time);
        }
        keys.push_back({point.x, point.y, slope, slope});
    }
    return Curve(keys);
}

Curve ReadCurve(const Json& json) {
    if (json.IsNumber()) return Curve::Constant(ReadFloat(json));
    if (json.Contains("linear")) return StraightCurve(ReadPoints(json["linear"]));
    // The first item decides the form: four entries mean keys with their tangents, anything else
    // means points to be smoothed.
    if (json[0].Size() != 4) return Curve::Smooth(ReadPoints(json));
    std::vector<Curve::Key> keys;
    for (const Json& item : json.Items()) {
        const auto key = ReadVector<Vec4>(item);
        keys.push_back({key.x, key.y, key.z, key.w});
    }
    return Curve(keys);
}

Gradient ReadGradient(const Json& json) {
    // A list whose first item is no list is itself a colour, as [1, 0, 0] is, and makes a gradient
    // of one key.
    if (!json[0].IsArray()) return Gradient({{0, ReadColor(json)}});
    std::vector<Gradient::Key> keys;
    for (const Json& key : json.Items()) {
        if (key.Size() != 2) ThrowExpected("[time, colour]", key);
        keys.push_back({ReadFloat(key[0]), ReadColor(key[1])});
    }
    return Gradient(keys);
}

// A list combines flags: names with the values 1 and 4 give 5, and an empty list gives 0. A whole
// number is taken as it is, without a look at the enumerators.
std::int64_t ReadEnumerator(const Json& json, const EnumInfo& info) {
    if (json.IsArray()) {
        std::int64_t flags = 0;
        for (const Json& flag : json.Items()) flags |= ReadEnumerator(flag, info);
        return flags;
    }
    if (json.IsInteger()) return json.AsInteger();
    if (const auto value = info.ValueOf(json.AsText())) return *value;
    std::vector<std::string_view> names;
    for (const EnumInfo::Enumerator& enumerator : info.Enumerators()) names.push_back(enumerator.name);
    throw ContentFault(fmt::format("unknown enumerator {}{}", json.Dump(), SuggestName(json.AsText(), names)));
}

void ReadInteger(const Json& json, const ValueType& type, void* value) {
    if (!json.IsInteger()) ThrowExpected("a whole number", json);
    // Writes to a scratch value in the type's own width and reads it back. In an unsigned 8-bit
    // type 300 comes back as 44, which differs and is refused before `value` is touched.
    std::int64_t narrowed = 0;
    type.WriteInteger(&narrowed, json.AsInteger());
    if (type.ReadInteger(&narrowed) != json.AsInteger())
        throw ContentFault(fmt::format("{} is out of range", json.Dump()));
    type.WriteInteger(value, json.AsInteger());
}

// The cast is unchecked, so `T` must be exactly the type that the kind stands for, and `value`
// must point to a live object, since it is assigned to.
template <class T>
void Store(void* value, T read) {
    *static_cast<T*>(value) = std::move(read);
}

}  // namespace

void ThrowExpected(std::string_view wanted, const Json& found) {
    // The precision cuts the quoted JSON to 60 characters, so that a large value does not swamp
    // the message.
    throw ContentFault(fmt::format("expected {}, found {:.60}", wanted, found.Dump()));
}

void ReadPlainValue(const Json& json, const ValueType& type, void* value) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.IsBool()) ThrowExpected("true or false", json);
            return Store(value, json.AsBool());
        case ValueKind::Text:
            if (!json.IsText()) ThrowExpected("a text", json);
            return Store(value, json.AsText());
        case ValueKind::Double:
            if (!json.IsNumber()) ThrowExpected("a number", json);
            // Not read through `ReadFloat`, which would lose the extra precision.
            return Store(value, json.AsDouble());
        case ValueKind::Integer: return ReadInteger(json, type, value);
        case ValueKind::Float: return Store(value, ReadFloat(json));
        case ValueKind::Enum: return type.WriteInteger(value, ReadEnumerator(json, type.enumInfo()));
        case ValueKind::Vec2: return Store(value, ReadVector<Vec2>(json));
        case ValueKind::Vec3: return Store(value, ReadVector<Vec3>(json));
        case ValueKind::Vec4: return Store(value, ReadVector<Vec4>(json));
        // Rotations are written as three Euler angles, not as the four components of a quaternion.
        case ValueKind::Quat: return Store(value, FromEuler(ReadVector<Vec3>(json)));
        case ValueKind::Color: return Store(value, ReadColor(json));
        case ValueKind::Curve: return Store(value, ReadCurve(json));
        case ValueKind::Gradient: return Store(value, ReadGradient(json));
        case ValueKind::Custom: return type.fromJson(value, json);
        default: throw ContentFault("content cannot set a value of this type");
    }
}

}  // namespace engine
