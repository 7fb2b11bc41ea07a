#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/saves/save_field.h"
#include "engine/scene/entity.h"

namespace orvex {

/// One kind of progress or settings: the in-memory form of one document of the `PlayerDataManager`.
///
/// A save class lists its fields in `Fields`, marks itself dirty in whatever changes them, and is registered with
/// `SAVE_CLASS`.
class PlayerDataObject : public Entity {
public:
    PlayerDataObject() = default;
    PlayerDataObject(const PlayerDataObject&) = delete;
    PlayerDataObject& operator=(const PlayerDataObject&) = delete;

    /// Whether the document lives in the cache folder.
    virtual bool IsCache() const { return false; }

    virtual std::string Serialise();

    /// Fills this object from a document. False, with the object in any state, when the text is not one of its class.
    virtual bool Deserialise(std::string_view text);

    /// The class's own fields and the version.
    SaveFields DocumentFields();

    /// A write is due. Setting it also sets whether the listeners are due.
    bool IsDirty() const { return m_isDirty; }
    void SetIsDirty(bool dirty) { m_isDirty = IsDirtyNotify = dirty; }

    int m_version = 0;           ///< Set by the store.
    bool IsDirtyNotify = false;  ///< The class's change listeners are due.

protected:
    virtual SaveFields Fields() = 0;

    /// Stores the value and marks the object dirty, even when nothing changed.
    template <class T>
    void Change(T& field, std::type_identity_t<T> value) {
        field = std::move(value);
        SetIsDirty(true);
    }

private:
    bool m_isDirty = false;
};

/// Copies the fields that have the same key and type in both objects.
void CopyMatchingFields(PlayerDataObject& from, PlayerDataObject& to);

/// The same for numbers, flags and enumerations only.
void DeepMemberwiseClone(PlayerDataObject& from, PlayerDataObject& to);

}  // namespace orvex
