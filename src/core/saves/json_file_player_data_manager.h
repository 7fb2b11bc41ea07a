#pragma once

#include <filesystem>

#include "core/saves/document_writer.h"
#include "core/saves/player_data_manager.h"

namespace orvex {

/// Keeps each save class in a JSON file of its own, in the platform facade's folders.
class JsonFilePlayerDataManager final : public PlayerDataManager {
public:
    /// Without a facade it logs an error, and neither loads nor saves.
    JsonFilePlayerDataManager();

private:
    std::unique_ptr<PlayerDataObject> GetInternal(const SaveClass& saveClass, const SaveVersion& version) override;
    void SaveInternal(const SaveClass& saveClass, PlayerDataObject& data) override;
    void OnDocumentUnusable(const SaveClass& saveClass, const PlayerDataObject& replacement) override;
    void FinishWrites() override { m_writer.Flush(); }

    /// Empty while the folder is not known.
    std::filesystem::path DocumentPath(const SaveClass& saveClass, const PlayerDataObject& data) const;

    std::filesystem::path m_directoryPath;
    std::filesystem::path m_cacheDirectoryPath;
    DocumentWriter m_writer{typeid(JsonFilePlayerDataManager)};
};

}  // namespace orvex
