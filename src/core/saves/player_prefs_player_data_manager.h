#pragma once

#include "core/saves/player_data_manager.h"

namespace orvex {

/// Keeps each save class as a text in the preference store, under its key. The game itself uses files.
class PlayerPrefsPlayerDataManager final : public PlayerDataManager {
private:
    int GetDataVersion(const SaveClass& saveClass) override;
    std::unique_ptr<PlayerDataObject> GetInternal(const SaveClass& saveClass, const SaveVersion& version) override;
    void SaveInternal(const SaveClass& saveClass, PlayerDataObject& data) override;

    bool ReadInto(const std::string& key, PlayerDataObject& data) const;
};

}  // namespace orvex
