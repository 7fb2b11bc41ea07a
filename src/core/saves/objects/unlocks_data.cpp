/*
 * Records which reference ids are unlocked, when, and which seen flags each has, and brings two
 * older document layouts up to that shape. An id counts as unlocked exactly when the map has an
 * entry for it, so code that must not unlock anything has to check before it uses `operator[]`.
 * Old documents pass through each layout in turn: version 1 into 2, then 2 into 3, the current
 * class.
 */
#include "core/saves/objects/unlocks_data.h"

#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"
#include "core/utility/time_utils.h"

namespace orvex {

/// The document when it had a single "seen" flag.
class UnlocksPlayerDataObjectV2 : public PlayerDataObject {
public:
    struct UnlockDataOld {
        bool m_unlockSeen = false;
        int m_unlockTime = -1;

        SaveFields Fields() { return {SAVED(m_unlockSeen), SAVED(m_unlockTime)}; }
    };

    bool DataUpgrade(UnlocksPlayerDataObject& next) const {
        for (const auto& [id, old] : m_unlockData) {
            next.m_unlockData[id] = {old.m_unlockSeen ? SeenType::Seen : SeenType{}, old.m_unlockTime};
        }
        return true;
    }

    // Public because the version 1 class fills it directly.
    std::map<std::string, UnlockDataOld> m_unlockData;

private:
    SaveFields Fields() override { return {SAVED(m_unlockData)}; }
};

/// The document when it was a plain list of ids.
class UnlocksPlayerDataObjectV1 : public PlayerDataObject {
public:
    bool DataUpgrade(UnlocksPlayerDataObjectV2& next) const {
        // The list holds neither flag nor time, so each id becomes unseen with time -1; a repeated
        // id gives one entry.
        for (const std::string& id : m_unlockedRefIds) next.m_unlockData.try_emplace(id);
        return true;
    }

private:
    SaveFields Fields() override { return {SAVED(m_unlockedRefIds)}; }

    std::vector<std::string> m_unlockedRefIds;
};

SAVE_CLASS(UnlocksPlayerDataObject)
    .UpgradesFrom<UnlocksPlayerDataObjectV1, UnlocksPlayerDataObjectV2>(1)
    .UpgradesFrom<UnlocksPlayerDataObjectV2, UnlocksPlayerDataObject>(2);

SaveFields UnlocksPlayerDataObject::Fields() { return {SAVED(m_unlockData)}; }

SaveFields UnlocksPlayerDataObject::UnlockData::Fields() { return {SAVED(m_seenType), SAVED(m_unlockTime)}; }

bool UnlocksPlayerDataObject::UnlockItem(const std::string& id) {
    if (IsUnlocked(id)) return false;
    Change(m_unlockData[id].m_unlockTime, Utils::ConvertDateTimeToEpochTimestamp(std::chrono::system_clock::now()));
    return true;
}

const UnlocksPlayerDataObject::UnlockData* UnlocksPlayerDataObject::GetUnlockData(const std::string& id) const {
    return FindRecord(m_unlockData, id);
}

bool UnlocksPlayerDataObject::SetUnlockSeen(const std::string& id, SeenType flags) {
    // A locked id also counts as not seen, so it needs its own check, or `operator[]` below would
    // unlock it.
    if (!IsUnlocked(id) || HasUnlockBeenSeen(id, flags)) return false;
    SeenType& seen = m_unlockData[id].m_seenType;
    Change(seen, seen | flags);
    return true;
}

// True only when all of `flags` are set already: with 1 stored, asking for 3 gives false, as 1 | 3
// is 3.
bool UnlocksPlayerDataObject::HasUnlockBeenSeen(const std::string& id, SeenType flags) const {
    const UnlockData* data = GetUnlockData(id);
    return data && (data->m_seenType | flags) == data->m_seenType;
}

}  // namespace orvex
