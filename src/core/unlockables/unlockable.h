#pragma once

#include <string>

#include "core/config/config_assets.h"
#include "core/saves/objects/unlocks_data.h"
#include "core/types/reference_id.h"
#include "engine/localisation/localised_string.h"

namespace orvex {

class IUnlockable : public Interface {
public:
    /// False when it was unlocked already.
    virtual bool Unlock() = 0;
    virtual bool IsUnlocked() const = 0;
};

/// Something that the player can earn. Its state is in the unlocks save object, under its id.
class Unlockable : public ManagedConfigAsset, public IReferenceId, public IUnlockable {
    DECLARE_TYPE(Unlockable, ManagedConfigAsset, IReferenceId, IUnlockable);

public:
    std::string GetReferenceId() const override { return m_id; }
    bool Unlock() override;
    bool IsUnlocked() const override;

    /// Whether it is offered at all.
    virtual bool IsVisible() const { return true; }

    void PerformUnlock() { Unlock(); }

    /// False when it is locked or none of the flags is new.
    bool SetUnlockSeen(SeenType flags);
    bool HasUnlockBeenSeen(SeenType flags) const;

    /// Null while it is locked.
    const UnlocksPlayerDataObject::UnlockData* GetUnlockData() const;

    /// What the player reads; `Name` is the asset's own.
    const LocalisedString& DisplayName() const { return m_name; }

    std::string m_id;  ///< Unique among all unlockables. Saves, analytics and peers rely on it.
    bool m_analyticsEnabled = true;
    bool m_unlockedByDefault = false;  ///< Only a mark: a `DefaultUnlocks` does the unlocking.
    Event<> OnUnlock;
    Event<> OnUnlockSeen;

private:
    void Report(bool seen) const;

    LocalisedString m_name;
};

}  // namespace orvex
