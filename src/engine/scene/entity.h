#pragma once

#include <cstdint>
#include <string>

#include "engine/reflection/described.h"

namespace engine {

class Entity;

/// Unique for the life of the process, and rising in order of creation. 0 is nobody.
using EntityId = std::uint64_t;

namespace detail {

/// Slots are reused but never freed, so a `Ref` may always read its own.
struct Slot {
    EntityId id = 0;
    union {
        Entity* entity = nullptr;
        Slot* nextFree;
    };
};

/// What an empty `Ref` points at: it matches no id.
inline constexpr Slot kNoSlot{.id = ~EntityId()};

}  // namespace detail

/// Anything with an identity: a `Ref` can hold it, and it can own handlers, callbacks and locks. Objects, components
/// and assets are entities, and a plain class becomes one by deriving from this. Main thread only.
class Entity : public Described {
    DECLARE_TYPE(Entity, Described);

public:
    Entity();
    /// A copy has an identity of its own.
    Entity(const Entity&) : Entity() {}
    Entity& operator=(const Entity&) { return *this; }
    ~Entity() override { Retire(); }

    EntityId Id() const { return m_id; }
    /// False once destroyed, while the memory lasts at least until the end of the next frame.
    bool IsAlive() const { return m_slot->id == m_id; }

    /// How error lines name it.
    virtual std::string DebugName() const;

protected:
    /// Empties every `Ref` to it.
    void Retire();

private:
    friend class RefBase;
    friend class TreeCopier;

    detail::Slot* m_slot;
    EntityId m_id;
    Entity* m_copy = nullptr;  ///< Its counterpart, only while its tree is being copied.
};

/// Logs the exception being handled as an error that names `culprit`, which may be null.
void ReportException(const Entity* culprit, const char* during) noexcept;

/// Calls into game code: an exception is logged against `culprit` and goes no further.
template <class Function>
void Guarded(const Entity* culprit, const char* during, Function&& function) noexcept {
    try {
        function();
    } catch (...) {
        ReportException(culprit, during);
    }
}

}  // namespace engine
