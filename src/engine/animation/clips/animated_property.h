#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/reflection/type.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
class Json;
class Object;

/// Up to four numbers. Authored as a flag, a list, a colour, or one number that stands for every channel.
struct AnimatedValue {
    Vec4 channels;

    /// Whether `FromJson` takes it.
    static bool Fits(const Json& json);
    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

inline constexpr unsigned kAllChannels = 0b1111;

/// The name of something that can be animated: an optional path to a descendant and a colon, then "position",
/// "rotation" or "scale" (local; ".x", ".y" or ".z" picks one axis), "active", "Class.enabled", or a class and a path
/// of its fields.
///
///     "position.y"    "Arm/Hand:rotation"    "Glow:active"    "Lamp:Light.m_color.a"
struct PropertyPath {
    PropertyPath() = default;
    explicit PropertyPath(std::string_view text);

    /// `base` with the channels that this path names taken from `value`.
    Vec4 Merge(Vec4 base, Vec4 value) const;

    bool NamesSameProperty(const PropertyPath& other) const {
        return object == other.object && subject == other.subject && field == other.field;
    }

    std::string object;
    std::string subject;  ///< A property of the object, or a class.
    std::string field;
    unsigned channels = kAllChannels;  ///< A bit for each.
};

/// A property found under an object. Once its holder is gone, it reads 0 and ignores writes.
class AnimatedProperty {
public:
    AnimatedProperty(Object& root, const PropertyPath& path);

    explicit operator bool() const { return m_kind != Kind::Missing; }

    /// Whether it can be read and blended. Texts, enumerations and references can only be assigned.
    bool IsNumeric() const { return m_kind != Kind::Missing && m_kind != Kind::OtherField; }
    /// Its channels are Euler angles.
    bool IsRotation() const { return m_kind == Kind::Rotation || m_kind == Kind::RotationField; }
    Object& Holder() const { return *m_object; }

    /// Angles come in (-180, 180].
    Vec4 Read() const;
    /// Leaves the other channels as they are, except that a rotation is always written whole.
    void Write(Vec4 value, unsigned channels) const;
    void Assign(const Json& value) const;

private:
    enum class Kind { Missing, Position, Rotation, Scale, Active, Enabled, NumberField, RotationField, OtherField };

    static Kind KindOfObjectProperty(std::string_view name);
    Kind FindOnComponent(std::string_view className);
    FieldAddress Address() const;
    void WriteField(Vec4 value) const;

    Kind m_kind = Kind::Missing;
    Ref<Object> m_object;
    Ref<Component> m_component;
    std::string m_field;
    FieldAddress m_fixedAddress;  ///< Empty for a path that may lead through a list.
};

/// The descendant at a path of names or, failing that, the nearest of that name. An empty path is `root` itself.
Object* FindAnimatedObject(Object& root, std::string_view path);

}  // namespace engine
