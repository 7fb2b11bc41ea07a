/*
 * Stores and loads save objects as one JSON file per save class, in one of two folders taken from
 * the platform provider. The constructor fills in the folders. Loading, saving and keeping a copy
 * of an unusable file all get their path from DocumentPath, and an empty path makes loading return
 * null and saving do nothing. File contents are read and written through the shared m_writer.
 */
#include "core/saves/json_file_player_data_manager.h"

#include <algorithm>

#include "core/logging/logging.h"
#include "engine/system/files.h"
#include "platform/provider_base.h"

namespace orvex {

JsonFilePlayerDataManager::JsonFilePlayerDataManager() {
    const Platform::ProviderBase* provider = Platform::ProviderBase::Instance.Get();
    if (!provider) {
        Logging::LogError("The save store was created before the platform facade, so nothing will be saved", this);
        return;
    }
    m_directoryPath = provider->UserDataPath;
    m_cacheDirectoryPath = provider->CacheUserDataPath;
    for (const auto& folder : {m_directoryPath, m_cacheDirectoryPath}) RemoveAbandonedWrites(folder, ".json");
    // Looks in the main folder alone, so a machine that holds only cache files counts as having no
    // earlier saves.
    m_hadPreviouslySavedData = std::ranges::any_of(SaveClass::All(), [this](const auto& saveClass) {
        return FileExists(m_directoryPath / (saveClass->Key() + ".json"));
    });
}

std::unique_ptr<PlayerDataObject> JsonFilePlayerDataManager::GetInternal(const SaveClass& saveClass,
                                                                         const SaveVersion& version) {
    // Made before the file is read, because DocumentPath asks the object itself, through IsCache,
    // which folder it belongs in.
    std::unique_ptr<PlayerDataObject> data = version.create();
    const std::filesystem::path path = DocumentPath(saveClass, *data);
    if (path.empty()) return nullptr;

    const std::optional<std::string> text = m_writer.Read(path);
    if (text && data->Deserialise(*text)) return data;
    // Also when the version was read a moment ago and only this second read has failed.
    OnDocumentUnusable(saveClass, *data);
    return nullptr;
}

void JsonFilePlayerDataManager::SaveInternal(const SaveClass& saveClass, PlayerDataObject& data) {
    std::filesystem::path path = DocumentPath(saveClass, data);
    std::string text = data.Serialise();
    if (path.empty() || text.empty()) return;
    // Logged first, since the next line moves the path away.
    LOG_FEATURE(LOGGING_LEVEL_DATA, "Saving " + path.string(), this);
    m_writer.Write(std::move(path), std::move(text));
}

void JsonFilePlayerDataManager::OnDocumentUnusable(const SaveClass& saveClass, const PlayerDataObject& replacement) {
    const std::filesystem::path path = DocumentPath(saveClass, replacement);
    // A load that found no file also ends up here, and then there is nothing to keep a copy of.
    if (FileExists(path)) m_writer.KeepCopyBeforeOverwriting(path);
}

std::filesystem::path JsonFilePlayerDataManager::DocumentPath(const SaveClass& saveClass,
                                                              const PlayerDataObject& data) const {
    const std::filesystem::path& folder = data.IsCache() ? m_cacheDirectoryPath : m_directoryPath;
    // An empty folder must stay empty: joined with a key of Hub it would give the relative path
    // Hub.json, in the working directory.
    return folder.empty() ? folder : folder / (saveClass.Key() + ".json");
}

}  // namespace orvex
