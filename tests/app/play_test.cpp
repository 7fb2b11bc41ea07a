#include "app/play.h"

#include <gmock/gmock.h>

#include "app/command_line.h"
#include "engine/system/files.h"
#include "support/temporary_folder.h"

namespace orvex {
namespace {

TEST(Play, WithNoDataFolderWritesNothingWhereItRuns) {
    const engine::TemporaryFolder here;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(here.Path());
    // Long enough for the first saves, the cache's among them, to be written.
    const int exitCode = Play({.headless = true, .frames = 600});
    std::filesystem::current_path(before);

    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(engine::ListFiles(here.Path(), engine::Subfolders::Include), testing::IsEmpty());
}

}  // namespace
}  // namespace orvex
