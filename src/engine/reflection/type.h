#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/described.h"
#include "engine/reflection/value.h"
#include "engine/reflection/value_type.h"

namespace engine {

/// One described member variable.
struct Field {
    std::string_view name;
    const ValueType* type = nullptr;
    const Type* declaredBy = nullptr;
    std::size_t offset = 0;
    bool isRequired = false;

    /// Makes it a fault for content to leave this reference, list or text empty.
    Field& Required() {
        isRequired = true;
        return *this;
    }

    /// `instance` is a record's address, or what `Type::Address` gives, for the type that listed this field.
    void* In(void* instance) const { return static_cast<char*>(instance) + offset; }
    const void* In(const void* instance) const { return static_cast<const char*>(instance) + offset; }
};

/// A member function that content can call by name.
struct Operation {
    std::string_view name;
    std::span<const ValueType* const> parameters;
    /// Takes at least as many arguments as there are parameters.
    void (*call)(Described& target, std::span<const Value> arguments) = nullptr;
};

/// What is known of a class while the program runs.
class Type {
public:
    /// By simple or qualified name; null when unknown. A shared name finds the one class that can be created, or none.
    static const Type* Find(std::string_view name);
    /// Every described class and interface, ordered by qualified name.
    static std::span<const Type* const> All();

    /// Without namespaces or enclosing classes.
    std::string_view Name() const { return m_name; }
    std::string_view QualifiedName() const { return m_qualifiedName; }
    const Type* Base() const { return m_base; }

    /// Whether this is `other`, derives from it or implements it.
    bool IsA(const Type& other) const {
        for (const Type* ancestor : m_ancestry)
            if (ancestor == &other) return true;
        return false;
    }

    /// In the order listed, the base's first.
    std::span<const Field> Fields() const { return m_fields; }
    const Field* FindField(std::string_view name) const;

    /// The base's first. Several may share a name.
    std::span<const Operation> Operations() const { return m_operations; }
    /// The last listed of that name that takes `argumentCount` arguments.
    const Operation* FindOperation(std::string_view name, std::size_t argumentCount) const;

    /// False for records, interfaces, abstract classes and those without a default constructor.
    bool CanCreate() const { return m_create != nullptr; }
    std::unique_ptr<Described> Create() const { return std::unique_ptr<Described>(m_create ? m_create() : nullptr); }

    /// `instance`, which is of this type, as a pointer to this class or interface.
    void* Address(Described& instance) const { return m_address(&instance); }
    const void* Address(const Described& instance) const { return m_address(const_cast<Described*>(&instance)); }

    /// Runs the class's own `Check`, if it has one.
    void Check(const void* instance, Faults& faults) const {
        if (m_check) m_check(instance, faults);
    }

    /// A component's place within each phase: lower runs first.
    int Order() const { return m_order; }
    /// The `Hook`s that a component class overrides.
    std::uint32_t Hooks() const { return m_hooks; }

private:
    template <class T>
    friend class TypeBuilder;

    /// Registers a new type, which lives as long as the program.
    static Type& Add(std::string_view qualifiedName);
    void Inherit(const Type& base, std::size_t offset);
    void Implement(const Type& interface);

    std::string_view m_name;
    std::string_view m_qualifiedName;
    const Type* m_base = nullptr;
    std::vector<const Type*> m_ancestry;  ///< Itself first.
    std::vector<Field> m_fields;
    std::vector<Operation> m_operations;
    Described* (*m_create)() = nullptr;
    void* (*m_address)(Described*) = nullptr;
    void (*m_check)(const void*, Faults&) = nullptr;
    int m_order = 0;
    std::uint32_t m_hooks = 0;
};

/// A value somewhere inside a described object. It lasts until a list on the way to it is resized.
struct FieldAddress {
    void* address = nullptr;
    const ValueType* type = nullptr;

    explicit operator bool() const { return address != nullptr; }
};

/// Follows a path of fields, list indexes and vector or colour channels: "m_rows.2.m_tint.a". Empty if it leads
/// nowhere.
FieldAddress FindFieldByPath(Described& root, std::string_view path);

/// Calls an operation by name. False when there is none that takes that many arguments.
bool CallOperation(Described& target, std::string_view name, std::span<const Value> arguments = {});

/// `; did you mean "x"?` for the candidate that is nearest to `name`; empty without candidates.
std::string SuggestName(std::string_view name, std::span<const std::string_view> candidates);

}  // namespace engine
