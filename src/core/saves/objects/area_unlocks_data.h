#pragma once

#include <vector>

#include "core/saves/player_data_object.h"
#include "core/types/area_type.h"

namespace orvex {

/// The areas of the hub that are open to the player.
class AreaUnlocksPlayerDataObject : public PlayerDataObject {
public:
    /// In the order of unlocking, with any repeats.
    const std::vector<AreaType>& UnlockedAreas() const { return m_unlockedAreas; }
    bool IsAreaUnlocked(AreaType area) const;
    void UnlockArea(AreaType area);
    void ClearUnlockData() { Change(m_unlockedAreas, {}); }

    bool IntroSequenceSeen() const { return m_introSequenceSeen; }
    void SetIntroSequenceSeen(bool value) { Change(m_introSequenceSeen, value); }

private:
    SaveFields Fields() override;

    std::vector<AreaType> m_unlockedAreas;
    bool m_introSequenceSeen = false;
};

}  // namespace orvex
