#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/internal/documents.h"
#include "engine/content/internal/place.h"
#include "engine/content/project.h"
#include "engine/scene/object.h"

namespace engine {

class TreeBuilder;

/// Owns the assets and templates of a run, and loads each on first use.
///
/// A fault inside a file is logged under that file's name, and the rest of the file is still used. Failing to find
/// something throws `ContentFault`, since the fault then lies with whoever asked.
class Library {
public:
    explicit Library(std::vector<std::filesystem::path> folders);
    ~Library();

    static Library& Get();
    static std::map<std::string, Importer, std::less<>>& Importers();
    static std::map<std::string, ImportHalves, std::less<>>& ImportHalvesByExtension();
    /// Logs and counts them.
    static void Report(std::string_view path, const Faults& faults);

    /// `reference` is "path", "path#inner" or "path:Type", with or without a leading "@".
    Entity& Resolve(std::string_view reference, const Type& wanted);
    Asset& ReadAssetInPlace(const Json& json, const Type& wanted, Place& place);
    /// A scene's objects, as the children of one object that is in no scene.
    std::unique_ptr<Object> BuildScene(const std::string& path);

    /// Builds a scene in steps, for frames of their own: its objects, then their fields, a share at a time. An asset or
    /// a template that the fields bring in is made at once but read in the same shares, after the scene's own, so that
    /// a field which names a few large files costs no long frame. Nothing is handed to anyone else before it is whole.
    /// The scene's large document is freed when it ends.
    class SceneBuild {
    public:
        /// Decoding a picture or a mesh takes about as long as reading the fields of a hundred components.
        static constexpr std::size_t kFileCost = 100;

        explicit SceneBuild(std::string path);
        ~SceneBuild();
        SceneBuild(const SceneBuild&) = delete;
        SceneBuild& operator=(const SceneBuild&) = delete;

        /// Reads components' fields while `budget` lasts, and takes their cost from it: one for each component, and
        /// `kFileCost` more for each file that they bring in. True once every one is read, along with what any scene's
        /// fields brought in.
        bool ReadFields(std::size_t& budget);
        /// Once all fields are read: reports the faults, and hands the objects over.
        std::unique_ptr<Object> Take();
        /// For a build over several frames: has workers decode ahead the files that its objects name, and those that
        /// what they bring in names, so that importing them costs the frames little.
        void DecodeAhead();

    private:
        Library& m_library;
        std::string m_path;
        std::unique_ptr<Faults> m_faults;  ///< Where the builder's place points.
        std::unique_ptr<TreeBuilder> m_builder;
        std::unique_ptr<Object> m_holder;
        bool m_decodesAhead = false;
    };
    Asset& Add(std::unique_ptr<Asset> asset);
    bool Exists(const std::string& path) const;

    Documents& Files() { return m_documents; }
    const ProjectSettings& GetProject();
    const std::vector<std::unique_ptr<Asset>>& Assets() const { return m_assets; }
    int FaultCount() const { return m_faultCount; }

    void CallUnloadHooks();
    void Clear();

private:
    /// A template or an asset whose fields are yet to be read.
    struct Unread {
        std::string key;
        std::unique_ptr<Faults> faults;        ///< Where a builder's place points.
        std::unique_ptr<TreeBuilder> builder;  ///< For a template: its objects exist already.
        Asset* asset = nullptr;                ///< For an asset.
        const Json* json = nullptr;            ///< The asset's.
    };

    /// While it lasts, the fields of templates and assets that are brought in are read later, in `ReadUnread`, and the
    /// files that they name may be decoded ahead.
    class Deferring {
    public:
        Deferring(Library& library, bool decodesAhead)
            : m_library(library), m_wasDecodingAhead(std::exchange(library.m_decodesAhead, decodesAhead)) {
            ++library.m_deferDepth;
        }
        ~Deferring() {
            --m_library.m_deferDepth;
            m_library.m_decodesAhead = m_wasDecodingAhead;
        }

    private:
        Library& m_library;
        bool m_wasDecodingAhead;
    };

    /// Holds back the load hooks until the outermost load has set every field, and those of assets read with scenes
    /// until nothing is unread.
    class Loading {
    public:
        explicit Loading(Library& library) : m_library(library) { ++library.m_loadDepth; }
        ~Loading();

    private:
        Library& m_library;
    };

    Entity& Load(const std::string& key);
    Asset& LoadAsset(const std::string& key, const Json& json);
    Object& LoadTemplate(const std::string& path, const Json& json);
    /// Reads the fields of at most `most` components, or of one asset, of what is unread, in the order brought in.
    /// True once nothing is left.
    bool ReadUnread(std::size_t most);
    void ReadEveryUnread();
    /// What was brought in last, outside the scenes' reading, and is still to be read.
    void ReadLast();
    void Read(Unread& unread);
    Asset& Import(const std::string& path);
    std::unique_ptr<Asset> ImportFile(const std::string& path, const std::string& extension, Importer importer,
                                      const std::filesystem::path& file);
    /// Has workers read and decode ahead the files that `json` names and that an importer in halves takes, so that
    /// importing them when their fields are read costs little.
    void DecodeAhead(const Json& json);
    Asset& Keep(std::unique_ptr<Described> asset, const std::string& key);
    void Fill(Asset& asset, const Json& json, Place& place);

    static inline Library* s_current = nullptr;

    Documents m_documents;
    std::optional<ProjectSettings> m_project;
    std::map<std::string, Entity*> m_loaded;
    std::vector<std::unique_ptr<Asset>> m_assets;
    std::vector<std::unique_ptr<Object>> m_templates;
    std::vector<Asset*> m_awaitingHook;
    /// Read while scenes were, so their hooks wait until nothing is unread.
    std::vector<Asset*> m_awaitingWhole;
    std::deque<Unread> m_unread;
    /// What the scenes' reading has brought in since the last time that nothing was unread.
    std::set<std::string, std::less<>> m_broughtInDeferred;
    /// What workers decoded ahead, by path, with the extension of the file.
    std::map<std::string, std::pair<std::string, std::shared_ptr<void>>> m_decoded;
    std::set<std::string> m_decoding;
    int m_loadDepth = 0;
    int m_deferDepth = 0;
    bool m_decodesAhead = false;
    int m_faultCount = 0;
    std::size_t m_filesLoaded = 0;
};

}  // namespace engine
