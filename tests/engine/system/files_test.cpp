#include "engine/system/files.h"

#include <gmock/gmock.h>

#include "support/temporary_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Files, AWriteThatFailsAtAnyStepLeavesOnlyTheOldFile) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "saves/slot.json";
    const std::string replacement = std::string(200'000, '\0') + "new";
    ASSERT_FALSE(WriteFile(file, "old"));

    for (int n = 1;; ++n) {
        const FileFaultInjector fault(n);
        const std::error_code error = WriteFile(file, replacement);
        ASSERT_EQ(static_cast<bool>(error), fault.HasFired());
        if (!error) break;
        EXPECT_EQ(ReadFile(file), "old") << "step " << n;
        EXPECT_THAT(ListFiles(folder / "saves"), ElementsAre(file)) << "step " << n;
    }
    EXPECT_EQ(ReadFile(file), replacement);
}

TEST(Files, ReportsRealFailures) {
    const TemporaryFolder folder;
    std::error_code error;
    EXPECT_FALSE(ReadFile(folder / "absent", &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(ReadFile(folder.Path(), &error));
    EXPECT_EQ(error, std::errc::is_a_directory);

    ASSERT_FALSE(WriteFile(folder / "file", ""));
    EXPECT_TRUE(WriteFile(folder / "file/below", ""));
    EXPECT_FALSE(RemoveFile(folder / "absent"));
}

TEST(Files, ListsInOrderWithOrWithoutSubfolders) {
    const TemporaryFolder folder;
    for (const char* name : {"c", "b/inner", "a"}) ASSERT_FALSE(WriteFile(folder / name, ""));

    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(folder / "a", folder / "c"));
    EXPECT_THAT(ListFiles(folder.Path(), Subfolders::Include),
                ElementsAre(folder / "a", folder / "b/inner", folder / "c"));
    ASSERT_FALSE(RemoveFolder(folder / "b"));
    EXPECT_THAT(ListFiles(folder / "b"), ElementsAre());
}

}  // namespace
}  // namespace engine
