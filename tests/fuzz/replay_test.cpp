/*
 * Runs each fuzz target over its kept inputs and its seeds, so that an input which once failed is
 * tried again in the ordinary tests.
 */
#include <gmock/gmock.h>

#include "engine/content/content_folders.h"
#include "engine/system/files.h"
#include "engine/system/log.h"
#include "fuzz/targets.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using namespace engine;

TEST(Fuzz, KeptInputsAndSeedsDoNoHarm) {
    const ExpectedErrors anyErrors{""};
    const std::filesystem::path cases = DefaultContentFolders().front().parent_path() / "tests/fuzz/cases";
    for (const auto& [name, target] : FuzzTargets()) {
        const std::vector<std::filesystem::path> files = ListFiles(cases / name);
        const std::vector<std::string> seeds = FuzzSeeds(name);
        // A target with neither files nor seeds would pass without having run.
        EXPECT_FALSE(files.empty() && seeds.empty()) << name;
        // An exception fails the test and names the file, but a target's std::abort ends the whole
        // program.
        for (const std::filesystem::path& file : files) EXPECT_NO_THROW(target(ReadFile(file).value())) << file;
        for (const std::string& seed : seeds) EXPECT_NO_THROW(target(seed)) << name;
    }
}

}  // namespace
}  // namespace orvex
