#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Described;
class Json;
class Type;

/// Thrown by whatever reads a value or a file and finds it wrong. The loader adds the file and the place.
class ContentFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The names of an enumeration's values, taken from the compiler. Values from -4 to 130, powers of two and runs of
/// low bits have names; of two names for one value the first counts.
class EnumInfo {
public:
    struct Enumerator {
        std::string_view name;
        std::int64_t value = 0;
    };

    /// `signature` is the compiler's text for a function whose template arguments are `values`.
    EnumInfo(std::string_view signature, std::span<const std::int64_t> values);

    std::span<const Enumerator> Enumerators() const { return m_enumerators; }
    /// Empty for a value without a name.
    std::string_view NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

private:
    std::vector<Enumerator> m_enumerators;
};

// clang-format off
enum class ValueKind {
    Bool, Integer, Float, Double, Text, Enum, Vec2, Vec3, Vec4, Quat, Color, Curve, Gradient,
    Custom,       ///< Has `void FromJson(const Json&)`, which may throw `ContentFault`, and `void ToJson(Json&) const`.
    List,         ///< `std::vector` or `std::array`.
    Optional,     ///< `std::optional`.
    Map,          ///< `std::map` or `std::unordered_map`, keyed by text, integer or enumeration.
    Record,       ///< A `DECLARE_RECORD` or `DECLARE_TYPE` class, by value.
    Polymorphic,  ///< `std::unique_ptr` or `std::shared_ptr` to a `DECLARE_TYPE` class that the field owns.
    Reference,    ///< `Ref`.
    EventList,
    Opaque,       ///< Anything else: listed by name, but never read, written or copied.
};
// clang-format on

/// How to handle a value of one C++ type without knowing that type. Only the members of its kind are set.
struct ValueType {
    using EntryVisitor = void (*)(void* context, const void* key, const void* value);

    ValueKind kind = ValueKind::Opaque;
    std::size_t size = 0;
    bool isSigned = false;

    /// Kinds up to Custom.
    void (*assign)(void* to, const void* from) = nullptr;
    const EnumInfo& (*enumInfo)() = nullptr;
    void (*fromJson)(void* value, const Json& json) = nullptr;
    void (*toJson)(const void* value, Json& json) = nullptr;

    /// List, Optional (a list of at most one) and Map. Resizing an array does nothing; a map can only be emptied.
    const ValueType* element = nullptr;
    std::size_t (*count)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    /// Map. `key` is a `std::string`, or an integer of the key type's size.
    const ValueType* key = nullptr;
    void* (*insert)(void* map, const void* key) = nullptr;
    void (*forEach)(const void* map, void* context, EntryVisitor visit) = nullptr;

    /// Record: its type. Polymorphic: the base type.
    const Type& (*type)() = nullptr;
    Described* (*held)(const void* pointer) = nullptr;
    void (*hold)(void* pointer, Described* owned) = nullptr;

    /// Reference: the target's qualified name, so that the target may be incomplete where the field is described.
    std::string_view targetName;

    /// EventList: the event's arguments.
    std::span<const ValueType* const> arguments;

    /// Integer and Enum, of whatever width.
    std::int64_t ReadInteger(const void* value) const;
    void WriteInteger(void* value, std::int64_t integer) const;

    /// Reference: null when the class is not in this program.
    const Type* Target() const;
};

}  // namespace engine
