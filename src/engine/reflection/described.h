#pragma once

#include <string>
#include <vector>

namespace engine {

class Type;
template <class T>
class TypeBuilder;

namespace detail {
template <class T = void>
using FirstOrVoid = T;
template <class... I>
struct InterfaceList {};
}  // namespace detail

/// What is wrong with a piece of content, one sentence each.
using Faults = std::vector<std::string>;

/// The base of every class that knows its own type: components, assets and polymorphic records.
class Described {
public:
    using Self = Described;
    using Super = void;
    using Interfaces = detail::InterfaceList<>;
    static const Type& StaticType();
    static void Describe(TypeBuilder<Described>& type);

    virtual ~Described() = default;
    virtual const Type& GetType() const { return StaticType(); }

    /// Adds the faults that reading the fields cannot find. Only the content check calls it. A record takes part by
    /// declaring the same function.
    virtual void Check(Faults& /*faults*/) const {}

protected:
    Described() = default;
    Described(const Described&) = default;
    Described& operator=(const Described&) = default;
};

/// The base of an interface that components or assets implement. A `Ref` can hold one, and look-ups can find one
/// on the classes that name it in `DECLARE_TYPE`.
class Interface {
public:
    virtual ~Interface() = default;
};

}  // namespace engine

#define ENGINE_DECLARE_COMMON(Class, ...)                     \
public:                                                       \
    using Self = Class;                                       \
    using Super = ::engine::detail::FirstOrVoid<__VA_ARGS__>; \
    static const ::engine::Type& StaticType()

/// Opens a class derived from `Described`: `DECLARE_TYPE(Hand, Component, IHand)`. The base comes first, then any
/// interfaces. Its .cpp file has the matching `DESCRIBE_TYPE`. Members after it are private.
#define DECLARE_TYPE(Class, Base, ...)                                      \
    ENGINE_DECLARE_COMMON(Class, Base);                                     \
    const ::engine::Type& GetType() const override { return StaticType(); } \
    using Interfaces = ::engine::detail::InterfaceList<__VA_ARGS__>;        \
    static void Describe(::engine::TypeBuilder<Class>& type);               \
                                                                            \
private:                                                                    \
    friend class ::engine::TypeBuilder<Class>

/// Opens a plain value record, which stays an aggregate: `DECLARE_RECORD(Row)` or `DECLARE_RECORD(Row, BaseRow)`.
/// Its .cpp file has the matching `DESCRIBE_TYPE`. Members after it are public.
#define DECLARE_RECORD(Class, ...)                        \
    ENGINE_DECLARE_COMMON(Class, __VA_ARGS__);            \
    using Interfaces = ::engine::detail::InterfaceList<>; \
    static void Describe(::engine::TypeBuilder<Class>& type)

/// `DECLARE_TYPE` for a class template, whose description follows at once:
///     DECLARE_TEMPLATE_TYPE(Holder, Component) { FIELD(m_items); }
#define DECLARE_TEMPLATE_TYPE(Class, Base)                                                      \
public:                                                                                         \
    using Self = Class;                                                                         \
    using Super = Base;                                                                         \
    using Interfaces = ::engine::detail::InterfaceList<>;                                       \
    static const ::engine::Type& StaticType() { return ::engine::TypeBuilder<Class>::Build(); } \
    const ::engine::Type& GetType() const override { return StaticType(); }                     \
    static void Describe([[maybe_unused]] ::engine::TypeBuilder<Class>& type)
