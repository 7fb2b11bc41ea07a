#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Why and where a text is not JSON. Lines and columns count from 1.
struct JsonError {
    std::string message;
    int line = 0;
    int column = 0;

    /// "line 3, column 7: unexpected '}'".
    std::string ToString() const;
};

/// A JSON value whose objects keep the order of their members.
///
/// Reading never throws: a value of another kind gives the fallback, or no items or members.
class Json {
public:
    /// `Float` is a number that is written with a 32-bit float's digits (0.01, not 0.009999999776482582). Parsing
    /// gives only `Integer` and `Double`.
    enum class Kind { Null, Bool, Integer, Double, Float, Text, Array, Object };
    enum class Layout { Compact, Indented };
    struct Member;

    static constexpr int kMaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    Json(double value);
    Json(float value);
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    template <std::integral T>
    Json(T value) : Json() {
        if constexpr (std::same_as<T, bool>) {
            SetBool(value);
        } else {
            SetInteger(static_cast<int64_t>(value));
        }
    }
    /// Null when empty.
    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array();
    static Json Array(std::initializer_list<Json> items);
    static Json Object();
    static Json Object(std::initializer_list<Member> members);

    /// Accepts comments and a byte order mark. Of members with the same key the last one holds.
    static std::optional<Json> Parse(std::string_view text, JsonError* error = nullptr, int maxDepth = kMaxDepth);

    /// The result always parses: bytes that are not UTF-8 become U+FFFD, and a number that is not finite becomes null.
    /// Whole floats keep their point (2.0). Indentation is two spaces.
    std::string Dump(Layout layout = Layout::Compact) const;

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    /// For messages: "null", "a number", "an object" and so on.
    std::string_view KindName() const;
    /// The line on which a parsed value begins; 0 for one made in code.
    int Line() const { return m_line; }

    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsNumber() const { return GetKind() >= Kind::Integer && GetKind() <= Kind::Float; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool(bool fallback = false) const;
    /// Other numbers are rounded, half to even. One that does not fit gives the fallback.
    int64_t AsInteger(int64_t fallback = 0) const;
    int AsInt(int fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    /// Empty unless this is a text.
    const std::string& AsText() const;

    /// The number of items or members.
    size_t Size() const;

    std::span<const Json> Items() const;
    std::span<Json> Items();
    /// A null value past the end.
    const Json& operator[](size_t index) const;
    /// Makes this an array first if it is none. Returns the new item.
    Json& Append(Json item);

    std::span<const Member> Members() const;
    std::span<Member> Members();
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// A null value for an absent key.
    const Json& operator[](std::string_view key) const;
    /// Makes this an object first if it is none. A key that exists keeps its place. Returns the stored value.
    Json& Set(std::string_view key, Json value);
    bool Erase(std::string_view key);

    /// Numbers compare by value, a `Float` at its own precision. The order of members does not matter.
    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    void SetBool(bool value);
    void SetInteger(int64_t value);

    std::variant<std::monostate, bool, int64_t, double, float, std::string, std::vector<Json>, std::vector<Member>>
        m_value;
    int m_line = 0;
};

struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace engine
