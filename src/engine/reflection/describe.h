#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/reflection/type.h"
#include "engine/reflection/value_type_of.h"

namespace engine {

/// The type of a described class, record or interface.
template <class T>
const Type& TypeOf() {
    if constexpr (std::is_base_of_v<Interface, T> && !std::is_base_of_v<Described, T>) {
        return TypeBuilder<T>::BuildInterface();
    } else {
        static_assert(std::is_same_v<typename T::Self, T>, "the class lacks DECLARE_TYPE or DECLARE_RECORD");
        return T::StaticType();
    }
}

/// `instance` as a `T`, which may be an interface; null when it is none.
template <class T>
T* Cast(Described* instance) {
    if (!instance || !instance->GetType().IsA(TypeOf<T>())) return nullptr;
    if constexpr (std::is_base_of_v<Described, T>) {
        return static_cast<T*>(instance);
    } else {
        return dynamic_cast<T*>(instance);
    }
}

template <class T>
const T* Cast(const Described* instance) {
    return Cast<T>(const_cast<Described*>(instance));
}

/// What a `DESCRIBE_TYPE` body knows as `type`.
template <class T>
class TypeBuilder {
public:
    static const Type& Build() {
        static const Type& type = TypeBuilder().Finish();
        return type;
    }

    static const Type& BuildInterface() {
        static const Type& type = [] {
            Type& interface = Type::Add(QualifiedNameOf<T>());
            interface.m_address = [](Described* instance) -> void* { return dynamic_cast<T*>(instance); };
            return std::cref(interface);
        }();
        return type;
    }

    /// For a field whose name in content or files differs from the member's; `FIELD` otherwise.
    template <class Member>
    Field& AddField(std::string_view name, std::size_t offset) {
        return m_type.m_fields.emplace_back(Field{name, &ValueTypeOf<Member>(), &m_type, offset});
    }

    /// `Function` is a member function, or a lambda without captures that takes the object first.
    template <auto Function>
    void AddOperation(std::string_view name) {
        if constexpr (std::is_member_function_pointer_v<decltype(Function)>) {
            AddOperation<Function>(name, Parameters(Function));
        } else {
            AddOperation<Function>(name, Parameters(+Function));
        }
    }

    /// The component's place within each phase: lower runs first, and the default is the base's or 0.
    void SetOrder(int order) { m_type.m_order = order; }

private:
    template <class... P>
    struct List {};
    template <class R, class C, class... P>
    static List<P...> Parameters(R (C::*)(P...)) {
        return {};
    }
    template <class R, class C, class... P>
    static List<P...> Parameters(R (C::*)(P...) const) {
        return {};
    }
    template <class R, class... P>
    static List<P...> Parameters(R (*)(T&, P...)) {
        return {};
    }

    template <auto Function, class... P>
    void AddOperation(std::string_view name, List<P...>) {
        const auto call = [](Described& target, [[maybe_unused]] std::span<const Value> arguments) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                static_cast<void>(std::invoke(Function, static_cast<T&>(target), FromValue<P>(arguments[I])...));
            }(std::index_sequence_for<P...>());
        };
        m_type.m_operations.push_back({name, detail::kParameterTypes<P...>, call});
    }

    [[clang::no_sanitize("undefined")]] static std::size_t BaseOffset() {
        constexpr std::uintptr_t kAnywhere = 0x1000;
        return reinterpret_cast<std::uintptr_t>(static_cast<typename T::Super*>(reinterpret_cast<T*>(kAnywhere))) -
               kAnywhere;
    }

    const Type& Finish() {
        if constexpr (!std::is_void_v<typename T::Super>) m_type.Inherit(TypeOf<typename T::Super>(), BaseOffset());
        [&]<class... I>(detail::InterfaceList<I...>) {
            (m_type.Implement(TypeOf<I>()), ...);
        }(typename T::Interfaces());
        if constexpr (std::is_base_of_v<Described, T>) {
            m_type.m_address = [](Described* instance) -> void* { return static_cast<T*>(instance); };
            if constexpr (requires { new T(); }) m_type.m_create = []() -> Described* { return new T(); };
            m_type.m_check = [](const void* instance, Faults& faults) {
                static_cast<const Described*>(static_cast<const T*>(instance))->Check(faults);
            };
        } else if constexpr (requires(const T& record, Faults& faults) { record.Check(faults); }) {
            m_type.m_check = [](const void* instance, Faults& faults) {
                static_cast<const T*>(instance)->Check(faults);
            };
        }
        if constexpr (requires { T::template HooksOverriddenBy<T>(); })
            m_type.m_hooks = T::template HooksOverriddenBy<T>();
        T::Describe(*this);
        return m_type;
    }

    Type& m_type = Type::Add(QualifiedNameOf<T>());
};

}  // namespace engine

#define ENGINE_JOIN_EXPANDED(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)

/// Lists the fields and operations of a class or record, and registers it. Write it in the class's namespace.
#define DESCRIBE_TYPE(Class)                                                                                   \
    const ::engine::Type& Class::StaticType() { return ::engine::TypeBuilder<Class>::Build(); }                \
    [[maybe_unused]] static const ::engine::Type& ENGINE_JOIN(kRegistered, __COUNTER__) = Class::StaticType(); \
    void Class::Describe([[maybe_unused]] ::engine::TypeBuilder<Class>& type)

/// A member that is loaded, copied, saved and found by name. The base's members are already listed.
#define FIELD(member) FIELD_AS(#member, member)
#define FIELD_AS(name, member) type.template AddField<decltype(Self::member)>(name, offsetof(Self, member))

/// A member function that event lists, animation events and messages can call.
#define OPERATION(function) type.template AddOperation<&Self::function>(#function)
/// For an overloaded function or default arguments: `OPERATION_AS("Recycle", [](Self& self) { self.Recycle(); })`.
#define OPERATION_AS(name, ...) type.template AddOperation<__VA_ARGS__>(name)
