#pragma once

#include <map>
#include <string>

#include "core/saves/player_data_object.h"
#include "core/types/item_types.h"

namespace orvex {

/// Everything that the player has unlocked, by reference id.
class UnlocksPlayerDataObject : public PlayerDataObject {
public:
    using SeenType = orvex::SeenType;

    struct UnlockData {
        SeenType m_seenType{};
        int m_unlockTime = -1;  ///< Seconds since 1970 UTC; -1 when it was not recorded.

        SaveFields Fields();
    };

    /// False when it was unlocked already.
    bool UnlockItem(const std::string& id);
    bool IsUnlocked(const std::string& id) const { return m_unlockData.contains(id); }
    const UnlockData* GetUnlockData(const std::string& id) const;

    /// False when the item is locked or none of the flags is new.
    bool SetUnlockSeen(const std::string& id, SeenType flags);
    bool HasUnlockBeenSeen(const std::string& id, SeenType flags) const;

private:
    friend class UnlocksPlayerDataObjectV2;

    SaveFields Fields() override;

    std::map<std::string, UnlockData> m_unlockData;
};

}  // namespace orvex
