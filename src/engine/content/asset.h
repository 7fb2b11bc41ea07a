#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/describe.h"
#include "engine/scene/per_run.h"

namespace engine {

/// Shared, named data: loaded once, on first use, and kept until the run ends. It may hold run-time state.
class Asset : public Entity {
    DECLARE_TYPE(Asset, Entity);

public:
    /// The last part of its path, unless its content gives a "name".
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// As content refers to it, without the "@". Empty for an asset that is written in place or made by code.
    const std::string& Path() const { return m_path; }
    std::string DebugName() const override;

    /// When its fields, and those of everything loaded with it, are set. What it refers to has had its own call,
    /// cycles aside.
    virtual void OnLoad() {}
    /// At the end of the run, after the scenes are gone.
    virtual void OnUnload() {}

    /// Something inside it, or another view of it: asked for "@path#name", and with an empty name when a field wants
    /// a type that this asset is not. The result must live as long as the asset.
    virtual Entity* FindInner(std::string_view /*name*/, const Type& /*wanted*/) { return nullptr; }

private:
    friend class Library;

    std::string m_name;
    std::string m_path;
};

/// Makes an asset of a file that is not JSON, or throws `ContentFault`.
using Importer = std::unique_ptr<Asset> (*)(const std::filesystem::path& file);

/// Call it from a static initialiser: `const bool kRegistered = RegisterImporter(".png", &ImportPng);`.
bool RegisterImporter(std::string_view extension, Importer importer);

/// An importer's work in two halves, so that the slow one can run on a worker while scenes load: `decode` reads and
/// decodes the file, may run on any thread and touches nothing else; `make` makes the asset of what it gave, on the
/// main thread. Both throw as an importer does.
struct ImportHalves {
    std::shared_ptr<void> (*decode)(const std::filesystem::path& file);
    std::unique_ptr<Asset> (*make)(std::shared_ptr<void> decoded);
};

/// Beside `RegisterImporter` for the same extension.
bool RegisterImportHalves(std::string_view extension, ImportHalves halves);

}  // namespace engine
