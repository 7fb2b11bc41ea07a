/*
 * Runs a recipe with changing lists of names in a temporary folder, to see which outputs stay, go
 * or are refused.
 */
#include "artgen/recipe/recipe.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Shared with the recipe, which takes no arguments; run sets it before each pass.
std::vector<std::string>& NamesToMake() {
    static std::vector<std::string> names;
    return names;
}

RECIPE(EmptyFiles) {
    for (const std::string& name : NamesToMake()) WriteOutput(name, {});
}

TEST(Recipes, RemoveWhatTheyNoLongerMakeAndRefuseDuplicates) {
    const fs::path art = fs::path(testing::TempDir()) / ("artgen-" + std::to_string(getpid()));
    const auto run = [&](std::vector<std::string> names) {
        NamesToMake() = std::move(names);
        RunRecipes(art.string(), (art / "manifest").string());
    };
    run({"a/kept", "a/dropped", "a/moved"});
    // Newer than the manifest, so it counts as changed since and is left alone.
    fs::last_write_time(art / "a/moved", fs::last_write_time(art / "manifest") + std::chrono::seconds(1));
    run({"a/kept"});
    EXPECT_TRUE(fs::exists(art / "a/kept"));
    EXPECT_TRUE(fs::exists(art / "a/moved"));
    EXPECT_FALSE(fs::exists(art / "a/dropped"));

    EXPECT_THROW(run({"twice", "twice"}), std::runtime_error);
    // The folder "a" still holds a/moved, so no file can take its name.
    EXPECT_THROW(run({"a"}), std::runtime_error);
    fs::remove_all(art);
}

}  // namespace
}  // namespace artgen
