#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/reflection/described.h"
#include "engine/system/json.h"

namespace engine {

class ObjectExpander;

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

    /// Any thread may call it.
    std::optional<std::filesystem::path> FindFile(std::string_view pathWithExtension) const;
    std::vector<std::string> ListFiles(std::string_view folder) const;
    void Define(std::string path, std::string text) { m_defined[std::move(path)] = std::move(text); }
    /// Whether there is JSON at `path`. Only a path that has not been read yet costs a look at the disk, which a bundle
    /// referred to by hundreds of objects would otherwise pay for each.
    bool Has(const std::string& path) const;
    /// Whether there is JSON at `path` that has been read or defined already, which costs no look at the disk.
    bool IsKnown(const std::string& path) const { return m_defined.contains(path) || m_parsed.contains(path); }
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

    /// Expands a scene in steps, so that a large one takes several frames. First it reads the files that the scene
    /// names with `from`, and those that they name in turn, a file at a time; then it expands each that is not expanded
    /// yet, after those that it names; then the scene's own objects, one at a time. Ends with the same document in
    /// `Expanded` as expanding the scene at once, and throws as that does.
    class SceneExpansion {
    public:
        /// Reading a file costs about as much as expanding this many objects.
        static constexpr std::size_t kFileCost = 20;

        SceneExpansion(Documents& documents, std::string path);
        ~SceneExpansion();
        SceneExpansion(const SceneExpansion&) = delete;
        SceneExpansion& operator=(const SceneExpansion&) = delete;

        /// Works while `budget` lasts, and takes from it the cost of each step: the objects that it made, or
        /// `kFileCost` for a file read. True once it is done.
        bool Continue(std::size_t& budget);

    private:
        std::size_t Step();
        std::size_t Discover();
        void Order(const std::string& key, std::set<std::string>& placed);
        void Finish();

        Documents& m_documents;
        std::string m_path;
        /// What each file named, as it was found.
        std::map<std::string, std::vector<std::string>> m_named;
        std::vector<std::string> m_toRead;
        std::size_t m_nextToRead = 0;
        /// Each after those that it names.
        std::vector<std::string> m_bases;
        std::size_t m_nextBase = 0;
        bool m_isOrdered = false;
        Faults m_faults;
        std::unique_ptr<ObjectExpander> m_expander;
        Json m_scene;
        std::size_t m_nextObject = 0;
        bool m_isDone = false;
    };

private:
    Document Expand(const std::string& key, Faults& faults);
    /// Adds to `bases` what `json` names with `from`.
    static void CollectBases(const Json& json, std::vector<std::string>& bases);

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
