#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/task.h"

namespace engine {

/// Assets and templates by path: "sounds/click", with or without a leading "@", and without the file's extension.
/// "path#name" is an asset of a bundle or an object of a template.
class Content {
public:
    /// `T` is an asset class, an interface, `Object` for a template, or a component class for that component of a
    /// template. Logs an error and gives nothing when there is no such thing.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path, TypeOf<T>()));
    }
    static Entity* Load(std::string_view path, const Type& wanted);

    /// Loads in a later frame, and fails when there is no such thing.
    template <class T>
    static Task<Ref<T>> LoadAsync(std::string path) {
        co_await NextFrame();
        const Ref<T> loaded = Load<T>(path);
        if (!loaded) throw TaskFailure("could not load " + path);
        co_return loaded;
    }

    /// The asset "resources/NAME"; empty, without an error, when there is no such file.
    template <class T>
    static Ref<T> LoadResource(std::string_view name = TypeOf<T>().Name()) {
        const std::string path = "resources/" + std::string(name);
        return Exists(path) ? Load<T>(path) : nullptr;
    }

    static bool Exists(std::string_view path);

    /// Keeps an asset made by code until the run ends, and calls its `OnLoad`. One with a shorter life can simply be
    /// owned by its user.
    template <class T>
    static T& Add(std::unique_ptr<T> asset) {
        return static_cast<T&>(AddAsset(std::move(asset)));
    }

    /// Stands in for the JSON file at `path` for the rest of the run, unless that is already loaded.
    static void Define(std::string path, std::string json);

    /// A file by its path, extension included, in the first content folder that has it.
    static std::optional<std::filesystem::path> FindFile(std::string_view path);
    /// The paths of the files below a folder, with their extensions, from all content folders, sorted.
    static std::vector<std::string> ListFiles(std::string_view folder);

private:
    static Asset& AddAsset(std::unique_ptr<Asset> asset);
};

/// Loads every file, logs each fault as an error and gives their number.
int CheckContent();

/// Adds a check of files that are not assets, templates or scenes. Call it from a static initialiser.
bool RegisterContentCheck(void (*check)(Faults& faults));

}  // namespace engine
