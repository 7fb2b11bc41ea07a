/*
 * Loads assets and templates by path, and keeps them until the library is cleared. `Resolve`
 * splits a reference and asks `Load`, which returns what `m_loaded` has or makes it in two halves:
 * the asset or tree is registered first, and its fields are read afterwards, so files may refer to
 * each other in a circle. Normally the second half follows at once. While a `SceneBuild` reads, it
 * waits in `m_unread` instead, and is worked off within a budget. `OnLoad` hooks wait for the
 * outermost `Loading` to end, and for assets read during a scene build also until nothing is
 * unread.
 */
#include "engine/content/internal/library.h"

#include <algorithm>

#include "engine/content/internal/field_reader.h"
#include "engine/content/internal/tree_builder.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"
#include "engine/system/worker_pool.h"

namespace engine {
namespace {

// An asset that is not a `wanted` itself is asked for an inner one even if no name is given, so it
// can offer a part of itself for a bare "@path".
Entity& ViewAs(Asset& asset, std::string_view inner, const Type& wanted) {
    if (inner.empty() && asset.GetType().IsA(wanted)) return asset;
    Entity* const view = asset.FindInner(inner, wanted);
    if (view && view->GetType().IsA(wanted)) return *view;
    if (!inner.empty()) throw ContentFault(fmt::format("{} has no {} \"{}\"", asset.DebugName(), wanted.Name(), inner));
    throw ContentFault(fmt::format("{} is no {}", asset.DebugName(), wanted.Name()));
}

/// The paths of the files that "@path", "@path#inner" and "@path:Type" name, without those of a file's own assets.
void CollectPaths(const Json& json, std::set<std::string>& paths) {
    for (const Json& item : json.Items()) CollectPaths(item, paths);
    for (const Json::Member& member : json.Members()) CollectPaths(member.value, paths);
    const std::string& text = json.AsText();
    // In "@ui/icons#close" the "#" is at 9, so 8 characters from 1 on give "ui/icons". Without "#"
    // or ":" the count is far too large, and `substr` takes the rest.
    if (text.size() > 1 && text[0] == '@' && text[1] != '#') paths.insert(text.substr(1, text.find_first_of("#:") - 1));
}

/// On a worker: what the importer in halves that would import the file at `path` decodes of it, with the file's
/// extension. Nothing for JSON, for a file that an importer without halves takes, or for one that cannot be decoded:
/// importing it on the main thread then does as it always did, and reports what is wrong.
std::optional<std::pair<std::string, std::shared_ptr<void>>> Decode(const Documents& documents,
                                                                    const std::string& path) {
    if (documents.FindFile(path + ".json")) return std::nullopt;
    // Goes through the extensions in the same order as `Import`, so both settle on the same file
    // if several share a path.
    for (const auto& [extension, importer] : Library::Importers()) {
        const auto file = documents.FindFile(path + extension);
        if (!file) continue;
        const auto halves = Library::ImportHalvesByExtension().find(extension);
        if (halves == Library::ImportHalvesByExtension().end()) return std::nullopt;
        try {
            return std::pair{extension, halves->second.decode(*file)};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

Library::Library(std::vector<std::filesystem::path> folders) : m_documents(std::move(folders), &Report) {
    s_current = this;
}

Library::~Library() {
    // Cleared while `s_current` is still set, so that destructors run by it can call `Get`.
    Clear();
    s_current = nullptr;
}

Library& Library::Get() {
    if (!s_current) throw std::logic_error("there is no Runtime");
    return *s_current;
}

// Made on first use, so importers can be registered during static initialisation, whatever the
// order of the source files.
std::map<std::string, Importer, std::less<>>& Library::Importers() {
    static std::map<std::string, Importer, std::less<>> importers;
    return importers;
}

std::map<std::string, ImportHalves, std::less<>>& Library::ImportHalvesByExtension() {
    static std::map<std::string, ImportHalves, std::less<>> halves;
    return halves;
}

void Library::Report(std::string_view path, const Faults& faults) {
    if (faults.empty()) return;
    // The extension goes before the "#": a fault in "ui/icons#close" is logged under
    // "ui/icons.json#close". Without a "#", `min` turns `npos` into the whole length.
    const std::size_t hash = std::min(path.find('#'), path.size());
    const bool isJson = Get().m_documents.Has(std::string(path.substr(0, hash)));
    for (const std::string& fault : faults)
        LogError("{}{}{}: {}", path.substr(0, hash), isJson ? ".json" : "", path.substr(hash), fault);
    Get().m_faultCount += static_cast<int>(faults.size());
}

Library::Loading::~Loading() {
    // Loads nest, since reading one file resolves references to others. Only the end of the
    // outermost one calls hooks, when the files it brought in have been made.
    if (--m_library.m_loadDepth > 0) return;
    std::vector<Asset*> due;
    // These were filled while others were still unread, so they wait until the queue is empty,
    // which may be several slices of a scene build later.
    if (m_library.m_unread.empty()) due = std::exchange(m_library.m_awaitingWhole, {});
    due.insert(due.end(), m_library.m_awaitingHook.begin(), m_library.m_awaitingHook.end());
    // Both lists are emptied before the first hook runs, since a hook may load more and so come
    // through here again.
    m_library.m_awaitingHook.clear();
    for (Asset* asset : due) Guarded(asset, "OnLoad", [&] { asset->OnLoad(); });
}

Entity& Library::Resolve(std::string_view reference, const Type& wanted) {
    if (reference.starts_with('@')) reference.remove_prefix(1);
    const std::string path(reference.substr(0, reference.find_first_of("#:")));
    // "@icons#close" gives the path "icons" and the inner name "close". In "@panel:Button" the
    // colon stays in `inner`, because `ResolveInTree` needs it to tell a type from a name.
    std::string_view inner = reference.substr(path.size());
    if (inner.starts_with('#')) inner.remove_prefix(1);

    const Loading loading(*this);
    // Assets of a bundle are loaded one by one under keys such as "icons#close", so a path that is
    // in `m_loaded` itself needs no look at its JSON.
    const bool isBundle =
        !m_loaded.contains(path) && m_documents.Has(path) && m_documents.Parsed(path).Contains("assets");
    if (isBundle) return ViewAs(static_cast<Asset&>(Load(fmt::format("{}#{}", path, inner))), {}, wanted);
    Entity& loaded = Load(path);
    if (const Object* root = Cast<Object>(&loaded)) return ResolveInTree(*root, inner, wanted);
    return ViewAs(static_cast<Asset&>(loaded), inner, wanted);
}

Entity& Library::Load(const std::string& key) {
    // What the scenes' reading brought in may be unread, or lead to something unread: asked for outside it, all that is
    // unread is read first. Anything else was whole when it came, or is read whole now, on its own.
    if (m_deferDepth == 0 && m_broughtInDeferred.contains(key)) ReadEveryUnread();
    // Also finds what is still being read, which ends a circle of references: the caller gets the
    // right entity, though its fields may not be filled yet.
    if (const auto known = m_loaded.find(key); known != m_loaded.end()) return *known->second;
    // `SceneBuild::ReadFields` charges its budget by how much this grows during a step.
    ++m_filesLoaded;
    if (m_deferDepth > 0) m_broughtInDeferred.insert(key);
    if (!m_documents.Has(key.substr(0, key.find('#')))) return Import(key);
    const Documents::Document& document = m_documents.Expanded(key);
    if (document.kind == Documents::Kind::Asset) return LoadAsset(key, document.json);
    if (document.kind == Documents::Kind::Template) return LoadTemplate(key, document.json);
    throw ContentFault(fmt::format("\"{}\" is neither an asset nor a template", key));
}

// `made` must hold an `Asset`, since the cast is unchecked. With an empty key the asset is owned
// but cannot be found by path.
Asset& Library::Keep(std::unique_ptr<Described> made, const std::string& key) {
    Asset& asset = *m_assets.emplace_back(static_cast<Asset*>(made.release()));
    if (key.empty()) return asset;
    asset.m_path = key;
    // "ui/icons#close" is named "close". With neither sign in the key, `npos` + 1 is 0 and the
    // name is the whole key.
    asset.m_name = key.substr(key.find_last_of("/#") + 1);
    m_loaded[key] = &asset;
    return asset;
}

void Library::Fill(Asset& asset, const Json& json, Place& place) {
    // Replaces the name that `Keep` took from the key.
    if (json["name"].IsText()) asset.m_name = json["name"].AsText();
    FieldReader(place, nullptr).ReadFields(json, asset.GetType(), asset.GetType().Address(asset), {"type", "name"});
    // What it names may still be unread.
    (m_deferDepth > 0 ? m_awaitingWhole : m_awaitingHook).push_back(&asset);
}

Asset& Library::LoadAsset(const std::string& key, const Json& json) {
    Asset& asset = Keep(FieldReader::Create(json, TypeOf<Asset>()), key);
    // Keeps a pointer to the JSON, so the expanded document must stay where it is until the asset
    // is read.
    m_unread.push_back({.key = key, .faults = std::make_unique<Faults>(), .asset = &asset, .json = &json});
    if (m_decodesAhead) DecodeAhead(json);
    if (m_deferDepth == 0) ReadLast();
    return asset;
}

Asset& Library::ReadAssetInPlace(const Json& json, const Type& wanted, Place& place) {
    const Loading loading(*this);
    const Json expanded = m_documents.ExpandAsset(json);
    // If `wanted` is not an asset class, any asset may be made, and the check below decides
    // whether it fits. Otherwise `wanted` is also the default for a missing "type".
    const Type& base = wanted.IsA(TypeOf<Asset>()) ? wanted : TypeOf<Asset>();
    std::unique_ptr<Described> made = FieldReader::Create(expanded, base);
    if (!made->GetType().IsA(wanted))
        throw ContentFault(fmt::format("a {} is no {}", made->GetType().Name(), wanted.Name()));
    Asset& asset = Keep(std::move(made), {});
    // Filled at once even during a scene build, because `expanded` ends with this call and could
    // not wait in the queue.
    Fill(asset, expanded, place);
    return asset;
}

Object& Library::LoadTemplate(const std::string& path, const Json& json) {
    // The faults live on the heap because the builder keeps a reference to them while the `Unread`
    // around them is moved into and out of the queue.
    Unread unread{.key = path, .faults = std::make_unique<Faults>()};
    unread.builder = std::make_unique<TreeBuilder>(*unread.faults);
    Object& root = *m_templates.emplace_back(unread.builder->BuildShape(json));
    m_loaded[path] = &root;
    m_unread.push_back(std::move(unread));
    if (m_decodesAhead) DecodeAhead(json);
    if (m_deferDepth == 0) ReadLast();
    return root;
}

// Does one step for the file at the front, and is true once nothing is left. `most` limits a
// template only; an asset is read whole in one call.
bool Library::ReadUnread(std::size_t most) {
    if (m_unread.empty()) return true;
    Unread& next = m_unread.front();
    if (next.asset) {
        Place place(*next.faults);
        // Files that this brings in are added at the back of the queue, which leaves the reference
        // `next` valid.
        Fill(*std::exchange(next.asset, nullptr), *next.json, place);
    } else if (!next.builder->ReadFields(most)) {
        return false;
    }
    // It leaves the queue before its faults are told, so that nothing reads it twice.
    const Unread read = std::move(m_unread.front());
    m_unread.pop_front();
    Report(read.key, *read.faults);
    // With nothing unread, everything brought in so far is whole, and `Load` need not watch for it
    // any longer.
    if (m_unread.empty()) m_broughtInDeferred.clear();
    return m_unread.empty();
}

void Library::ReadEveryUnread() {
    while (!m_unread.empty()) {
        // Each leaves the queue before it is read, since what it brings in reads the rest.
        Unread unread = std::move(m_unread.front());
        m_unread.pop_front();
        Read(unread);
    }
    m_broughtInDeferred.clear();
}

// Takes the entry that the caller has just added, and leaves older ones that a scene build has
// queued to their turn.
void Library::ReadLast() {
    Unread unread = std::move(m_unread.back());
    m_unread.pop_back();
    Read(unread);
}

void Library::Read(Unread& unread) {
    if (unread.asset) {
        Place place(*unread.faults);
        Fill(*unread.asset, *unread.json, place);
    } else {
        unread.builder->ReadFields();
    }
    Report(unread.key, *unread.faults);
}

Asset& Library::Import(const std::string& path) {
    for (const auto& [extension, importer] : Importers()) {
        const auto file = m_documents.FindFile(path + extension);
        if (!file) continue;
        try {
            // An imported file has no fields to read, so it waits for its hook alone. If the
            // import throws, nothing is kept, and the next request tries again.
            return *m_awaitingHook.emplace_back(&Keep(ImportFile(path, extension, importer, *file), path));
        } catch (const std::exception& fault) {
            throw ContentFault(fmt::format("{}{}: {}", path, extension, fault.what()));
        }
    }
    throw ContentFault(m_documents.DescribeMissing(path));
}

std::unique_ptr<Asset> Library::ImportFile(const std::string& path, const std::string& extension, Importer importer,
                                           const std::filesystem::path& file) {
    // Taken out of the map whether it fits or not, so decoded data is used at most once and does
    // not linger.
    auto decoded = m_decoded.extract(path);
    const auto halves = ImportHalvesByExtension().find(extension);
    if (decoded && decoded.mapped().first == extension && halves != ImportHalvesByExtension().end())
        return halves->second.make(std::move(decoded.mapped().second));
    return importer(file);
}

void Library::DecodeAhead(const Json& json) {
    std::set<std::string> paths;
    CollectPaths(json, paths);
    for (const std::string& path : paths) {
        if (m_loaded.contains(path) || m_decoded.contains(path) || m_documents.IsKnown(path)) continue;
        // A path that is already with a worker is not handed out twice.
        if (!m_decoding.insert(path).second) continue;
        Runtime::Workers().Compute([path, documents = &m_documents] { return Decode(*documents, path); },
                                   [path](std::optional<std::pair<std::string, std::shared_ptr<void>>> decoded) {
                                       Library& library = Get();
                                       library.m_decoding.erase(path);
                                       // The main thread may have needed the file sooner and
                                       // imported it itself; the late result is then dropped.
                                       if (decoded && !library.m_loaded.contains(path))
                                           library.m_decoded.emplace(path, std::move(*decoded));
                                   });
    }
}

std::unique_ptr<Object> Library::BuildScene(const std::string& path) {
    SceneBuild build(path);
    // Large enough that the one call below reads the scene and everything it brings in.
    std::size_t budget = SIZE_MAX;
    build.ReadFields(budget);
    return build.Take();
}

Library::SceneBuild::SceneBuild(std::string path)
    : m_library(Get()), m_path(std::move(path)), m_faults(std::make_unique<Faults>()) {
    const Documents::Document& document = m_library.m_documents.Expanded(m_path);
    if (document.kind != Documents::Kind::Scene) throw ContentFault(fmt::format("\"{}\" is not a scene", m_path));
    const Loading loading(m_library);
    m_builder = std::make_unique<TreeBuilder>(*m_faults);
    m_holder = m_builder->BuildShape(document.json);
}

Library::SceneBuild::~SceneBuild() {
    // A load that the end of the run cut short outlives its library.
    if (s_current == &m_library) m_library.m_documents.Forget(m_path);
}

bool Library::SceneBuild::ReadFields(std::size_t& budget) {
    // Declared before `deferring` and so destroyed after it: hooks run when deferral has ended,
    // and what they load is read whole at once.
    const Loading loading(m_library);
    const Deferring deferring(m_library, m_decodesAhead);
    for (;;) {
        // A limit of 0 reads nothing and only tells whether the scene's own objects are finished.
        // This is asked before the budget is checked, so a build that ends exactly as the budget
        // does still returns true.
        const bool isOwnRead = m_builder->ReadFields(0);
        if (isOwnRead && m_library.m_unread.empty()) return true;
        if (budget == 0) return false;
        const std::size_t filesBefore = m_library.m_filesLoaded;
        // The scene's own objects come first, then the files that they brought in, which may bring
        // in more.
        isOwnRead ? m_library.ReadUnread(1) : m_builder->ReadFields(1);
        // A step that makes 2 files costs 1 + 2 * `kFileCost`. The cost is known only afterwards,
        // so the last step may exceed the budget; `min` then leaves 0 instead of wrapping round.
        const std::size_t cost = 1 + kFileCost * (m_library.m_filesLoaded - filesBefore);
        budget -= std::min(budget, cost);
    }
}

void Library::SceneBuild::DecodeAhead() {
    // Makes later slices decode ahead too, for what the scene's assets and templates name in turn.
    m_decodesAhead = true;
    m_library.DecodeAhead(m_library.m_documents.Expanded(m_path).json);
}

// To be called once, after `ReadFields` has returned true: earlier, fields may be unread, and
// afterwards the holder is gone.
std::unique_ptr<Object> Library::SceneBuild::Take() {
    Report(m_path, *m_faults);
    return std::move(m_holder);
}

// The asset has no path, so `Load` cannot find it. Outside any other load, its `OnLoad` has run by
// the time this returns.
Asset& Library::Add(std::unique_ptr<Asset> asset) {
    const Loading loading(*this);
    return *m_awaitingHook.emplace_back(&Keep(std::move(asset), {}));
}

bool Library::Exists(const std::string& path) const {
    const auto hasFile = [&](const auto& importer) { return m_documents.FindFile(path + importer.first).has_value(); };
    return m_documents.Has(path) || std::ranges::any_of(Importers(), hasFile);
}

const ProjectSettings& Library::GetProject() {
    if (m_project) return *m_project;
    Faults faults;
    Json document;
    Place(faults).Within("", "", [&] {
        if (m_documents.Has("project")) document = m_documents.Parsed("project");
    });
    // Kept even if there were faults or no file, so the settings are read, and their faults
    // reported, once.
    m_project = ProjectSettings::Read(std::move(document), faults);
    Report("project", faults);
    return *m_project;
}

void Library::CallUnloadHooks() {
    // Goes from the newest to the oldest, by index, so that the loop survives a hook that adds
    // assets; those added are not visited.
    for (std::size_t i = m_assets.size(); i-- > 0;)
        Guarded(m_assets[i].get(), "OnUnload", [&] { m_assets[i]->OnUnload(); });
}

// What points at others goes first: unread entries refer to assets and template trees, and
// templates may refer to assets. Assets are popped singly from the end because `vector::clear`
// promises no order of destruction.
void Library::Clear() {
    m_decoded.clear();
    m_unread.clear();
    m_broughtInDeferred.clear();
    m_awaitingWhole.clear();
    m_loaded.clear();
    m_templates.clear();
    while (!m_assets.empty()) m_assets.pop_back();
}

}  // namespace engine
