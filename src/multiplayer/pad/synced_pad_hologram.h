#pragma once

#include "multiplayer/players/player_data.h"
#include "ui/pad/device/pad_hologram.h"

namespace orvex {

/// The hologram of a networked player's stored pad, on the side that the player's own settings choose, as every peer
/// knows them. On its owner it also hides for arena games as the single-player hologram does.
class SyncedPadHologram : public PadHologram {
    DECLARE_TYPE(SyncedPadHologram, PadHologram);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayerSettingsChanged(const PlayerData::PlayerSetting& settings);

    Ref<PlayerData> m_playerData;
};

}  // namespace orvex
