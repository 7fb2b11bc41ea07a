/*
 * Turns JSON files into documents in which the "from" references are replaced by what they name.
 * `Parsed` keeps the JSON of a file and `Expanded` keeps the finished document, under "path" or
 * "path#name"; expanding one document expands its bases first through the same cache.
 * `SceneExpansion` reaches the same result for a scene in small steps: it reads the files
 * involved, expands the bases in order, then the scene's objects, and stores the document where
 * `Expanded` finds it.
 */
#include "engine/content/internal/documents.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/internal/object_expander.h"
#include "engine/reflection/type.h"
#include "engine/system/files.h"

namespace engine {
namespace {

// Refuses ".." anywhere in the path, even where the whole would still end up inside.
bool StaysInside(const std::filesystem::path& path) {
    return path.is_relative() && std::ranges::none_of(path, [](const auto& step) { return step == ".."; });
}

/// Turns "@#name" into "@path#name", so that it still holds when another file inherits it.
void QualifyOwnReferences(Json& json, std::string_view path) {
    // In "props/house", "@#door" becomes "@props/house#door".
    if (json.AsText().starts_with("@#")) json = fmt::format("@{}{}", path, json.AsText().substr(1));
    for (Json& item : json.Items()) QualifyOwnReferences(item, path);
    for (Json::Member& member : json.Members()) QualifyOwnReferences(member.value, path);
}

Json EmptyObject() { return Json::Object({{"components", Json::Array()}, {"children", Json::Array()}}); }

// Counts the object itself too: a root with two children, one of which has a child, gives 4.
std::size_t CountObjects(const Json& object) {
    std::size_t count = 1;
    for (const Json& child : object["children"].Items()) count += CountObjects(child);
    return count;
}

const Json& BundleMember(const Json& bundle, std::string_view path, std::string_view name) {
    if (const Json* asset = bundle["assets"].Find(name)) return *asset;
    std::vector<std::string_view> names;
    for (const Json::Member& member : bundle["assets"].Members()) names.push_back(member.key);
    throw ContentFault(fmt::format("\"{}\" has no asset \"{}\"{}", path, name, SuggestName(name, names)));
}

}  // namespace

std::string BasePath(const Json& from) {
    if (!from.AsText().starts_with('@')) throw ContentFault("\"from\" takes a path that begins with @");
    return from.AsText().substr(1);
}

// Objects are merged key by key, and other values, lists included, are replaced whole. Size {x: 1,
// y: 2} overridden by {y: 5} gives {x: 1, y: 5}.
void MergeRecord(Json& record, const Json& overrides) {
    for (const auto& [key, value] : overrides.Members()) {
        Json* const inherited = record.Find(key);
        // A value with its own "from" or a different "type" describes another thing, so it must
        // not be mixed with the inherited fields.
        const bool isSameRecord = inherited && inherited->IsObject() && value.IsObject() && !value.Contains("from") &&
                                  (!value.Contains("type") || value["type"] == (*inherited)["type"]);
        if (isSameRecord) {
            MergeRecord(*inherited, value);
        } else {
            record.Set(key, value);
        }
    }
}

// The order of the folders matters: the first one that has the file wins.
std::optional<std::filesystem::path> Documents::FindFile(std::string_view pathWithExtension) const {
    if (!StaysInside(pathWithExtension)) return std::nullopt;
    for (const std::filesystem::path& folder : m_folders)
        if (FileExists(folder / pathWithExtension)) return folder / pathWithExtension;
    return std::nullopt;
}

bool Documents::Has(const std::string& path) const {
    if (m_defined.contains(path)) return true;
    if (const auto parsed = m_parsed.find(path); parsed != m_parsed.end() && parsed->second) return true;
    return FindFile(path + ".json").has_value();
}

std::vector<std::string> Documents::ListFiles(std::string_view folder) const {
    // The set sorts the paths and joins those that occur in more than one folder.
    std::set<std::string> paths;
    for (const std::filesystem::path& root : m_folders)
        for (const std::filesystem::path& file : engine::ListFiles(root / folder, Subfolders::Include))
            paths.insert(file.lexically_relative(root).lexically_normal().generic_string());
    return {paths.begin(), paths.end()};
}

std::vector<std::string> Documents::Paths() const {
    std::set<std::string> paths;
    for (const std::string& file : ListFiles(""))
        if (file.ends_with(".json")) paths.insert(file.substr(0, file.rfind('.')));
    for (const auto& [path, text] : m_defined) paths.insert(path);
    return {paths.begin(), paths.end()};
}

std::string Documents::DescribeMissing(std::string_view path) const {
    // `paths` holds views into these strings, so the list must live until the message is made.
    const std::vector<std::string> files = ListFiles("");
    std::vector<std::string_view> paths;
    for (const std::string_view file : files) paths.push_back(file.substr(0, file.rfind('.')));
    for (const auto& [defined, text] : m_defined) paths.push_back(defined);
    return fmt::format("there is no file \"{}\"{}", path, SuggestName(path, paths));
}

const Json& Documents::Parsed(const std::string& path) {
    if (!m_parsed.contains(path)) {
        // Throws before an entry is made, so a path that is missing now can still be defined
        // later.
        if (!Has(path)) throw ContentFault(DescribeMissing(path));
        const auto text = m_defined.contains(path) ? m_defined[path] : ReadFile(*FindFile(path + ".json"));
        JsonError error;
        // A failure is stored as an empty entry. The fault is therefore reported once, and later
        // calls go straight to the exception below.
        std::optional<Json>& json = m_parsed[path] = text ? Json::Parse(*text, &error) : std::nullopt;
        if (!json) m_report(path, {text ? error.ToString() : "cannot be read"});
        if (json) QualifyOwnReferences(*json, path);
    }
    if (!m_parsed[path]) throw ContentFault(fmt::format("\"{}\" is unusable", path));
    return *m_parsed[path];
}

const Documents::Document& Documents::Expanded(const std::string& key) {
    if (const auto known = m_expanded.find(key); known != m_expanded.end()) return known->second;
    // A key that is already in the set is being expanded further up the call stack, so its bases
    // have led back to it.
    if (!m_expanding.insert(key).second)
        throw ContentFault(fmt::format("\"from\" leads in a cycle back to \"{}\"", key));
    try {
        Faults faults;
        Document document = Expand(key, faults);
        m_report(key, faults);
        m_expanding.erase(key);
        return m_expanded[key] = std::move(document);
    } catch (...) {
        // Without this, the next request for the key would be taken for a cycle. Nothing is cached
        // after a failure, so that request tries again.
        m_expanding.erase(key);
        throw;
    }
}

Documents::Document Documents::Expand(const std::string& key, Faults& faults) {
    const std::size_t hash = key.find('#');
    const std::string path = key.substr(0, hash);
    // The key "props#lamp" takes the member "lamp" from the assets of "props".
    const Json& source = hash == key.npos ? Parsed(path) : BundleMember(Parsed(path), path, key.substr(hash + 1));
    if (!source.IsObject()) throw ContentFault(fmt::format("\"{}\" is {}, not an object", key, source.KindName()));

    Document document{.isAbstract = source["abstract"].AsBool()};
    // An asset may leave out its type when it has a base, so the base is expanded to learn its
    // kind.
    const bool derivesFromAsset = source.Contains("from") && Expanded(BasePath(source["from"])).kind == Kind::Asset;
    if (source.Contains("assets")) {
        // A bundle gets no expanded JSON; its members are expanded one at a time under their own
        // keys.
        document.kind = Kind::Bundle;
    } else if (source.Contains("type") || derivesFromAsset || hash != key.npos) {
        document.kind = Kind::Asset;
        document.json = ExpandAsset(source);
    } else {
        ObjectExpander expander(*this, faults);
        document.kind = source.Contains("objects") ? Kind::Scene : Kind::Template;
        document.json = document.kind == Kind::Scene ? expander.ExpandScene(source) : expander.Expand(source);
        // What was made before the limit is no use, and files that name this one would copy it.
        if (expander.IsTooLarge()) document.json = EmptyObject();
        // "props/door" is named "door". Without a slash, `npos + 1` is 0 and the whole path is
        // used. Only a name in the document itself counts, not one from its base.
        if (document.kind == Kind::Template && !source.Contains("name"))
            document.json.Set("name", path.substr(path.rfind('/') + 1));
        document.objects = CountObjects(document.json);
    }
    return document;
}

Json Documents::ExpandAsset(const Json& asset) {
    Json expanded = Json::Object();
    if (asset.Contains("from")) {
        const Document& base = Expanded(BasePath(asset["from"]));
        if (base.kind != Kind::Asset) throw ContentFault(fmt::format("{} is not an asset", asset["from"].Dump()));
        expanded = base.json;
        // The name belongs to the base alone; a derived asset has one only if it gives it.
        expanded.Erase("name");
    }
    MergeRecord(expanded, asset);
    // Both keys have done their work by now and are not fields of the asset.
    expanded.Erase("from");
    expanded.Erase("abstract");
    return expanded;
}

// Finds "from" at any depth, in the order of the text. One without "@" is not collected; expansion
// complains about it.
void Documents::CollectBases(const Json& json, std::vector<std::string>& bases) {
    for (const Json& item : json.Items()) CollectBases(item, bases);
    for (const auto& [key, value] : json.Members()) {
        if (key == "from" && value.AsText().starts_with('@')) {
            bases.push_back(BasePath(value));
        } else {
            CollectBases(value, bases);
        }
    }
}

// Drops the entries under exactly this key. Documents already expanded from it keep what they
// took.
void Documents::Forget(const std::string& path) {
    m_parsed.erase(path);
    m_expanded.erase(path);
}

// The list starts from `m_path`, since `path` has been moved away. A scene that is already
// expanded is done at once.
Documents::SceneExpansion::SceneExpansion(Documents& documents, std::string path)
    : m_documents(documents), m_path(std::move(path)), m_toRead{m_path} {
    m_isDone = m_documents.m_expanded.contains(m_path);
}

Documents::SceneExpansion::~SceneExpansion() = default;

// A step is charged at least 1, so steps without cost still use up the budget. The last step may
// cost more than is left: with 10 left and 25 objects made, the budget ends at 0 and does not wrap
// around.
bool Documents::SceneExpansion::Continue(std::size_t& budget) {
    while (!m_isDone && budget > 0) budget -= std::min(budget, std::max<std::size_t>(Step(), 1));
    return m_isDone;
}

// Does one piece of work and gives its cost. The phases follow one another: read the files, order
// the bases once, expand one base a step, then one scene object a step.
std::size_t Documents::SceneExpansion::Step() {
    if (m_nextToRead < m_toRead.size()) return Discover();
    if (!std::exchange(m_isOrdered, true)) {
        // The scene counts as placed from the start, so a base that leads back to it does not put
        // it among its own bases.
        std::set<std::string> placed{m_path};
        for (const std::string& base : m_named[m_path]) Order(base, placed);
        return 0;
    }
    if (m_nextBase < m_bases.size()) {
        try {
            // The index moves on before the call, so a base that throws is passed over and not
            // tried for ever.
            return m_documents.Expanded(m_bases[m_nextBase++]).objects;
        } catch (const ContentFault&) {
            return 0;  // The scene's own expansion meets it again, and says where.
        }
    }
    const Json& source = m_documents.Parsed(m_path);
    if (!m_expander) {
        // Anything but a plain scene is expanded at once, and says what is wrong with it.
        const bool isPlainScene = source.IsObject() && source.Contains("objects") && !source.Contains("type") &&
                                  !source.Contains("assets") && !source.Contains("from");
        if (!isPlainScene) {
            m_documents.Expanded(m_path);
            m_isDone = true;
            return 0;
        }
        m_expander = std::make_unique<ObjectExpander>(m_documents, m_faults);
        m_scene = m_expander->BeginScene(source);
    }
    const std::size_t madeBefore = m_expander->Made();
    if (!m_expander->ExpandSceneObject(source, m_nextObject++, m_scene)) Finish();
    return m_expander->Made() - madeBefore;
}

std::size_t Documents::SceneExpansion::Discover() {
    const std::string& key = m_toRead[m_nextToRead++];
    const std::size_t hash = key.find('#');
    const std::string path = key.substr(0, hash);
    // Must be asked before `Parsed`, which adds the file to the cache. Only a first read is
    // charged `kFileCost`; a second member of the same bundle is not.
    const bool isRead = m_documents.m_parsed.contains(path);
    // The scene's own file throws as expanding it would; whatever else cannot be read is left to the expansion, which
    // says where it was named.
    if (key != m_path && !m_documents.Has(path)) return 0;
    std::vector<std::string>& named = m_named[key];
    try {
        const Json& file = m_documents.Parsed(path);
        CollectBases(hash == key.npos ? file : file["assets"][key.substr(hash + 1)], named);
    } catch (const ContentFault&) {
        if (key == m_path) throw;
    }
    for (const std::string& base : named)
        if (!m_named.contains(base) && !m_documents.m_expanded.contains(base)) {
            // The empty entry marks the base as queued, so one that is named twice is read once
            // and a cycle comes to an end.
            m_named[base];
            m_toRead.push_back(base);
        }
    return isRead ? 0 : kFileCost;
}

// Places a document after its bases: if the scene names A and A names B, the order is B, A. Each
// later step then finds the bases it needs in the cache. The key is marked before the recursion,
// which stops at cycles.
void Documents::SceneExpansion::Order(const std::string& key, std::set<std::string>& placed) {
    if (!placed.insert(key).second || m_documents.m_expanded.contains(key)) return;
    for (const std::string& base : m_named[key]) Order(base, placed);
    m_bases.push_back(key);
}

void Documents::SceneExpansion::Finish() {
    Document document{.kind = Kind::Scene, .isAbstract = m_documents.Parsed(m_path)["abstract"].AsBool()};
    document.json = m_expander->IsTooLarge() ? EmptyObject() : std::move(m_scene);
    document.objects = CountObjects(document.json);
    m_documents.m_report(m_path, m_faults);
    // From here on `Expanded` gives this document without further work.
    m_documents.m_expanded[m_path] = std::move(document);
    m_isDone = true;
}

}  // namespace engine
