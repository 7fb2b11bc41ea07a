/*
 * Collects recipe functions as static initialisers register them, runs them, and deletes files
 * that the previous manifest listed but this run did not make. One `Run`, reached through
 * `CurrentRun`, holds the recipes, the output directory and the names written so far. `RunRecipes`
 * sets the directory before any recipe calls `WriteOutput`, and replaces the manifest last,
 * because the clean-up still needs the old one's names and time.
 */
#include "artgen/recipe/recipe.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

namespace fs = std::filesystem;

struct Run {
    std::vector<void (*)()> recipes;
    fs::path directory;
    std::set<std::string> written;
};

// A static inside a function is built on first use, so recipes in other source files can register
// in whatever order their initialisers run.
Run& CurrentRun() {
    static Run run;
    return run;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Closing flushes the buffer first, so that a write that fails late is caught below too.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void RemoveStaleOutputs(const Run& run, const fs::path& manifest) {
    std::ifstream previous(manifest);
    if (!previous) return;
    const auto previousRun = fs::last_write_time(manifest);
    for (std::string name; std::getline(previous, name);) {
        const fs::path path = run.directory / name;
        if (run.written.contains(name) || !fs::exists(path)) continue;
        // A newer file has moved to another recipe, which has already made it.
        if (fs::last_write_time(path) <= previousRun) fs::remove(path);
    }
}

}  // namespace

void WriteOutput(std::string_view name, std::span<const std::uint8_t> bytes) {
    Run& run = CurrentRun();
    if (!run.written.emplace(name).second) throw std::runtime_error(std::string(name) + " is made twice");
    WriteFile(run.directory / name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool RegisterRecipe(void (*recipe)()) {
    CurrentRun().recipes.push_back(recipe);
    return true;
}

void RunRecipes(std::string_view directory, std::string_view manifest) {
    Run& run = CurrentRun();
    run.directory = fs::absolute(directory);
    run.written.clear();
    for (const auto recipe : run.recipes) recipe();

    RemoveStaleOutputs(run, manifest);
    std::string list;
    for (const std::string& name : run.written) list += name + '\n';
    WriteFile(fs::absolute(manifest), list);
}

}  // namespace artgen
