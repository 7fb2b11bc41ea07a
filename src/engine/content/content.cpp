/*
 * Passes the public calls for content and importers on to `Library`. `Load` is where a
 * `ContentFault` becomes a logged error and a null result; the other calls catch nothing. The
 * registrations fill tables that `Library` hands out.
 */
#include "engine/content/content.h"

#include "engine/content/internal/library.h"
#include "engine/system/log.h"

namespace engine {

DESCRIBE_TYPE(Asset) {}

std::string Asset::DebugName() const {
    return fmt::format("{} \"{}\"", GetType().Name(), m_path.empty() ? m_name : m_path);
}

bool RegisterImporter(std::string_view extension, Importer importer) {
    // An extension keeps its first importer: a second registration changes nothing and gives
    // false.
    return Library::Importers().emplace(extension, importer).second;
}

bool RegisterImportHalves(std::string_view extension, ImportHalves halves) {
    return Library::ImportHalvesByExtension().emplace(extension, halves).second;
}

Entity* Content::Load(std::string_view path, const Type& wanted) {
    try {
        return &Library::Get().Resolve(path, wanted);
    } catch (const ContentFault& fault) {
        LogError("Cannot load \"{}\": {}", path, fault.what());
        return nullptr;
    }
}

bool Content::Exists(std::string_view path) {
    // `starts_with` counts as 1 or 0 here, so one leading "@" is cut: "@sounds/click" becomes
    // "sounds/click".
    return Library::Get().Exists(std::string(path.substr(path.starts_with('@'))));
}

Asset& Content::AddAsset(std::unique_ptr<Asset> asset) { return Library::Get().Add(std::move(asset)); }

void Content::Define(std::string path, std::string json) {
    Library::Get().Files().Define(std::move(path), std::move(json));
}

std::optional<std::filesystem::path> Content::FindFile(std::string_view path) {
    return Library::Get().Files().FindFile(path);
}

std::vector<std::string> Content::ListFiles(std::string_view folder) {
    return Library::Get().Files().ListFiles(folder);
}

}  // namespace engine
