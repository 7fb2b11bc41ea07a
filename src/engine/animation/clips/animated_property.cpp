/*
 * Binds a textual property path to a pose, a flag or a reflected field, and carries its value as
 * four floats whatever the real type is. `PropertyPath` splits the text, and the constructor of
 * `AnimatedProperty` settles once which kind of property it names. `Read` and `Write` branch on
 * that kind, and pass fields on to `ReadNumbers` and `WriteNumbers`. Values that cannot be blended
 * go through `Assign`, which takes them as JSON. Holders are kept as references and tested at each
 * use, because an object or component may go while the binding lives.
 */
#include "engine/animation/clips/animated_property.h"

#include <algorithm>
#include <cstring>

#include "engine/content/record_json.h"
#include "engine/scene/component.h"
#include "engine/system/json.h"
#include "engine/system/log.h"

namespace engine {
namespace {

// Bit 0 of `channels` stands for x and bit 3 for w. With 0b0010, only y comes from `value`.
Vec4 SelectChannels(Vec4 base, Vec4 value, unsigned channels) {
    for (int channel = 0; channel < 4; ++channel) {
        if (channels >> channel & 1) base[channel] = value[channel];
    }
    return base;
}

// Brings each angle to its signed form, so that 350 degrees reads as -10 and a blend with 0 takes
// the short way.
Vec4 SignedEuler(Quat rotation) {
    const Vec3 euler = ToEuler(rotation);
    return {DeltaAngle(0, euler.x), DeltaAngle(0, euler.y), DeltaAngle(0, euler.z), 0};
}

bool IsMadeOfFloats(ValueKind kind) {
    return kind == ValueKind::Float || kind == ValueKind::Vec2 || kind == ValueKind::Vec3 || kind == ValueKind::Vec4 ||
           kind == ValueKind::Color;
}

bool HoldsNumbers(ValueKind kind) {
    return IsMadeOfFloats(kind) || kind == ValueKind::Bool || kind == ValueKind::Integer || kind == ValueKind::Double;
}

// Channels that the field does not fill stay 0. The default branch copies raw bytes into a `Vec4`,
// so a kind may get there only if it is made of at most four floats. `FindOnComponent` keeps the
// others out by giving them `OtherField`.
Vec4 ReadNumbers(FieldAddress field) {
    Vec4 value(0);
    switch (field.type->kind) {
        case ValueKind::Bool: value.x = *static_cast<const bool*>(field.address) ? 1 : 0; break;
        case ValueKind::Integer: value.x = static_cast<float>(field.type->ReadInteger(field.address)); break;
        case ValueKind::Double: value.x = static_cast<float>(*static_cast<const double*>(field.address)); break;
        case ValueKind::Quat: return SignedEuler(*static_cast<const Quat*>(field.address));
        default: std::memcpy(&value, field.address, field.type->size);
    }
    return value;
}

// The inverse of `ReadNumbers`. A blended value need not suit the field: a flag turns true from
// 0.5 up, and an integer takes the nearest whole number, so 2.6 is stored as 3.
void WriteNumbers(FieldAddress field, Vec4 value) {
    switch (field.type->kind) {
        case ValueKind::Bool: *static_cast<bool*>(field.address) = value.x >= 0.5f; break;
        case ValueKind::Integer: field.type->WriteInteger(field.address, RoundToInt(value.x)); break;
        case ValueKind::Double: *static_cast<double*>(field.address) = value.x; break;
        case ValueKind::Quat: *static_cast<Quat*>(field.address) = FromEuler(Vec3(value)); break;
        default: std::memcpy(field.address, &value, field.type->size);
    }
}

}  // namespace

bool AnimatedValue::Fits(const Json& json) {
    if (json.IsArray())
        return json.Size() >= 2 && json.Size() <= 4 && std::ranges::all_of(json.Items(), &Json::IsNumber);
    return json.IsBool() || json.IsNumber() || ParseColor(json.AsText());
}

// A value that does not fit throws before `channels` is touched, so the old value stays.
void AnimatedValue::FromJson(const Json& json) {
    if (!Fits(json)) throw ContentFault("expected a flag, a colour, a number or two to four numbers");
    if (const auto color = ParseColor(json.AsText())) {
        channels = {color->r, color->g, color->b, color->a};
    } else if (json.IsArray()) {
        // The fourth channel falls back to 1, so a colour listed as [1, 0.5, 0] is opaque.
        channels = {json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat(), json[3].AsFloat(1)};
    } else {
        // One number fills all four channels: 2.5 gives 2.5 in each, and `true` gives 1 in each.
        // It therefore serves a vector as well as a single float.
        channels = Vec4(json.AsFloat(json.AsBool() ? 1 : 0));
    }
}

// Writes four numbers however the value was authored. `FromJson` reads that list back to the same
// channels.
void AnimatedValue::ToJson(Json& json) const { json = Json::Array({channels.x, channels.y, channels.z, channels.w}); }

// "Arm/Hand:rotation.x" gives the object "Arm/Hand", the subject "rotation", an empty field and
// the channel bit 0b0001. "Lamp:Light.m_color.a" is cut at its first dot only, so the field is
// "m_color.a" and all the channel bits stay set.
PropertyPath::PropertyPath(std::string_view text) {
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        object = text.substr(0, colon);
        text.remove_prefix(colon + 1);
    }
    const auto dot = text.find('.');
    subject = text.substr(0, dot);
    if (dot != std::string_view::npos) field = text.substr(dot + 1);

    const bool isPose = subject == "position" || subject == "rotation" || subject == "scale";
    // An axis becomes a channel bit instead of a field: "y" gives 1 << 1. With the field cleared,
    // "position.x" and "position.y" count as the same property in `NamesSameProperty`, and the
    // constructor of `AnimatedProperty` looks on the object and not for a component.
    if (isPose && (field == "x" || field == "y" || field == "z")) {
        channels = 1U << (field[0] - 'x');
        field.clear();
    }
}

Vec4 PropertyPath::Merge(Vec4 base, Vec4 value) const { return SelectChannels(base, value, channels); }

// A match of the whole path wins over a deeper descendant that merely has that name.
Object* FindAnimatedObject(Object& root, std::string_view path) {
    if (path.empty()) return &root;
    Object* found = root.Find(path);
    return found ? found : root.FindDescendant(path);
}

AnimatedProperty::AnimatedProperty(Object& root, const PropertyPath& path)
    : m_object(FindAnimatedObject(root, path.object)), m_field(path.field) {
    // An empty field means a property of the object itself, so a class name alone, such as
    // "Light", ends up as `Missing`.
    if (m_object) m_kind = m_field.empty() ? KindOfObjectProperty(path.subject) : FindOnComponent(path.subject);
}

AnimatedProperty::Kind AnimatedProperty::KindOfObjectProperty(std::string_view name) {
    if (name == "position") return Kind::Position;
    if (name == "rotation") return Kind::Rotation;
    if (name == "scale") return Kind::Scale;
    return name == "active" ? Kind::Active : Kind::Missing;
}

AnimatedProperty::Kind AnimatedProperty::FindOnComponent(std::string_view className) {
    const Type* type = Type::Find(className);
    if (!type) return Kind::Missing;
    const auto components = m_object->Components();
    // `IsA` lets the name of a base class find a derived component. Of several that match, the
    // first in component order is taken.
    const auto found = std::ranges::find_if(components, [type](Component* each) { return each->GetType().IsA(*type); });
    if (found == components.end()) return Kind::Missing;
    // Must be set before `Address` is called below, which returns nothing without a component.
    m_component = *found;
    if (m_field == "enabled") return Kind::Enabled;

    const FieldAddress field = Address();
    if (!field) return Kind::Missing;
    // A dotted path may lead through a list whose elements move, so its address is looked up anew
    // at each use. A plain field stays put within its component and is looked up once.
    if (m_field.find('.') == std::string::npos) m_fixedAddress = field;
    if (field.type->kind == ValueKind::Quat) return Kind::RotationField;
    return HoldsNumbers(field.type->kind) ? Kind::NumberField : Kind::OtherField;
}

FieldAddress AnimatedProperty::Address() const {
    // The kept address points into the component, so it counts only while the component is there.
    if (!m_component) return {};
    return m_fixedAddress ? m_fixedAddress : FindFieldByPath(*m_component, m_field);
}

Vec4 AnimatedProperty::Read() const {
    if (!m_object || !IsNumeric()) return {};
    switch (m_kind) {
        case Kind::Position: return {m_object->LocalPosition(), 0};
        case Kind::Rotation: return SignedEuler(m_object->LocalRotation());
        case Kind::Scale: return {m_object->LocalScale(), 0};
        case Kind::Active: return Vec4(m_object->IsActiveSelf() ? 1 : 0);
        case Kind::Enabled: return Vec4(m_component && m_component->IsEnabled() ? 1 : 0);
        // A dotted path can stop leading anywhere later on, for instance when a list shrinks. It
        // then reads 0.
        default: return Address() ? ReadNumbers(Address()) : Vec4();
    }
}

void AnimatedProperty::Write(Vec4 value, unsigned channels) const {
    if (!m_object || !IsNumeric()) return;
    // Setting a pose makes work for others, so one that has not changed is left alone.
    if (m_kind == Kind::Position) {
        const Vec3 position(SelectChannels(Read(), value, channels));
        if (position != m_object->LocalPosition()) m_object->SetLocalPosition(position);
    } else if (m_kind == Kind::Scale) {
        const Vec3 scale(SelectChannels(Read(), value, channels));
        if (scale != m_object->LocalScale()) m_object->SetLocalScale(scale);
    } else if (m_kind == Kind::Rotation) {
        // A rotation ignores `channels`, so the caller has to supply all three angles, merged
        // beforehand if it keys only one axis.
        const Quat rotation = FromEuler(Vec3(value));
        if (glm::normalize(rotation) != m_object->LocalRotation()) m_object->SetLocalRotation(rotation);
    } else if (m_kind == Kind::Active) {
        m_object->SetActive(value.x >= 0.5f);
    } else if (m_kind == Kind::Enabled) {
        if (m_component) m_component->SetEnabled(value.x >= 0.5f);
    } else {
        // A field is written whole as well. One channel of a vector is reached through its own
        // field path, as in "m_color.a".
        WriteField(value);
    }
}

void AnimatedProperty::WriteField(Vec4 value) const {
    const FieldAddress field = Address();
    if (!field) return;
    // Compares what the field holds before and after, not the value passed in. Writing 2.4 to an
    // integer that holds 2 changes nothing, so the component is not told.
    const Vec4 before = ReadNumbers(field);
    WriteNumbers(field, value);
    if (ReadNumbers(field) != before && m_component->IsCreated()) m_component->OnFieldsChanged();
}

// Does nothing for position, rotation, scale and active, which have no component and so no
// address. Faults are logged and not thrown, and the component is told of a change without a
// comparison.
void AnimatedProperty::Assign(const Json& value) const {
    const FieldAddress field = Address();
    if (!field) return;
    Faults faults;
    ReadJson(value, *field.type, field.address, faults);
    for (const std::string& fault : faults)
        LogError("{}: cannot animate {}: {}", m_component->DebugName(), m_field, fault);
    if (m_component->IsCreated()) m_component->OnFieldsChanged();
}

}  // namespace engine
