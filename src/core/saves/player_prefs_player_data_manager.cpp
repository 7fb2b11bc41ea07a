/*
 * Reads and writes save documents as JSON texts in the preference store, one entry per class key.
 * Reads go through `ReadInto`, whose false becomes the "no usable document" answer that the base
 * class expects.
 */
#include "core/saves/player_prefs_player_data_manager.h"

#include "core/logging/logging.h"
#include "engine/scene/runtime.h"
#include "engine/system/preferences.h"

namespace orvex {
namespace {

// Has no fields of its own, so reading a document into it asks just for the version that
// `DocumentFields` adds, whichever version's class wrote it.
class VersionOnly : public PlayerDataObject {
    SaveFields Fields() override { return {}; }
};

}  // namespace

int PlayerPrefsPlayerDataManager::GetDataVersion(const SaveClass& saveClass) {
    VersionOnly data;
    return ReadInto(saveClass.Key(), data) ? data.m_version : UnsavedDataVersion;
}

std::unique_ptr<PlayerDataObject> PlayerPrefsPlayerDataManager::GetInternal(const SaveClass& saveClass,
                                                                            const SaveVersion& version) {
    std::unique_ptr<PlayerDataObject> data = version.create();
    return ReadInto(saveClass.Key(), *data) ? std::move(data) : nullptr;
}

void PlayerPrefsPlayerDataManager::SaveInternal(const SaveClass& saveClass, PlayerDataObject& data) {
    Runtime::Prefs().SetString(saveClass.Key(), data.Serialise());
    Runtime::Prefs().Save();
}

bool PlayerPrefsPlayerDataManager::ReadInto(const std::string& key, PlayerDataObject& data) const {
    const std::string text = Runtime::Prefs().GetString(key);
    // No text is the normal state of a class never saved, so it is not logged as an error.
    if (text.empty()) return false;
    if (data.Deserialise(text)) return true;
    Logging::LogError(fmt::format("Failed to parse player pref json string: {}:\n{}", key, text), this);
    return false;
}

}  // namespace orvex
