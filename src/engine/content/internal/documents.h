#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/reflection/described.h"
#include "engine/system/json.h"

namespace engine {

/// The files of the content folders, and their JSON with every `from` and short form written out.
///
/// An expanded object has only its own properties, "components" and "children"; an expanded scene is such an object,
/// with the scene's objects as its children. Functions that take a path throw `ContentFault` when it leads nowhere.
class Documents {
public:
    enum class Kind { Template, Scene, Asset, Bundle };

    /// The most objects that one file's template or scene may make, its `from`s included. Far more than any real one
    /// needs, and few enough that a file which names another ten times, which names another ten times, and so on,
    /// cannot take all memory.
    static constexpr std::size_t kMaxObjects = 100'000;

    struct Document {
        Kind kind = Kind::Template;
        bool isAbstract = false;
        Json json;
        std::size_t objects = 0;  ///< In `json`, for a template or a scene.
    };

    /// `report` is told the faults of a file's own text, once.
    using Report = void (*)(std::string_view path, const Faults& faults);

    Documents(std::vector<std::filesystem::path> folders, Report report)
        : m_folders(std::move(folders)), m_report(report) {}

    std::optional<std::filesystem::path> FindFile(std::string_view pathWithExtension) const;
    std::vector<std::string> ListFiles(std::string_view folder) const;
    void Define(std::string path, std::string text) { m_defined[std::move(path)] = std::move(text); }
    /// Whether there is JSON at `path`. Only a path that has not been read yet costs a look at the disk, which a bundle
    /// referred to by hundreds of objects would otherwise pay for each.
    bool Has(const std::string& path) const;
    /// The paths of all JSON, and the fault for a path that is not among the files.
    std::vector<std::string> Paths() const;
    std::string DescribeMissing(std::string_view path) const;

    /// As written.
    const Json& Parsed(const std::string& path);
    /// `key` is a path, or "path#name" for an asset of a bundle.
    const Document& Expanded(const std::string& key);
    /// An asset with its `from` written out.
    Json ExpandAsset(const Json& asset);
    /// Frees a large document that is needed only once.
    void Forget(const std::string& path);

private:
    Document Expand(const std::string& key, Faults& faults);

    std::vector<std::filesystem::path> m_folders;
    Report m_report;
    std::map<std::string, std::string> m_defined;
    std::map<std::string, std::optional<Json>> m_parsed;
    std::map<std::string, Document> m_expanded;
    std::set<std::string> m_expanding;
};

/// The path that `from` names, without its "@".
std::string BasePath(const Json& from);

/// Sets the members of `overrides` in `record`. Nested records of the same type merge likewise.
void MergeRecord(Json& record, const Json& overrides);

}  // namespace engine
