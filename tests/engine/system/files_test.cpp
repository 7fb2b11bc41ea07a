/*
 * Checks that a write replaces a file whole or leaves the old one, that reads refuse unsuitable
 * files, and that listings are sorted. A FileFaultInjector makes a chosen step of a write fail, or
 * kills the process there, for as long as it lives. Each test works in a temporary folder of its
 * own.
 */
#include "engine/system/files.h"

#include <chrono>
#include <csignal>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "support/temporary_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Files, AWriteThatFailsAtAnyStepLeavesOnlyTheOldFile) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "saves/slot.json";
    // 200,003 bytes that start with NULs, so content cut at a NUL or after a partial write would
    // not match.
    const std::string replacement = std::string(200'000, '\0') + "new";
    ASSERT_FALSE(WriteFile(file, "old"));

    // Fails the first step, then the second, and so on. Once n exceeds the number of steps in a
    // write, the fault does not fire, the write succeeds and the loop ends. With five steps, for
    // example, the sixth round would be the last.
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

TEST(FilesDeathTest, AKillAtAnyStepLeavesTheOldFileAndLitterThatIsLaterRemoved) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "slot.json";
    ASSERT_FALSE(WriteFile(file, "old"));
    const auto writeUntil = [&file](FileStep last) {
        // SIGKILL cannot be caught, so nothing after the chosen step runs, not even cleanup. For
        // other steps the condition is false and the write goes on.
        const FileFaultInjector kill([last](FileStep step, const auto&) { return step == last && raise(SIGKILL); });
        return WriteFile(file, "new");
    };
    for (const FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Rename}) {
        // The statement runs in a child process, so the kill spares the test, while the files it
        // leaves stay in the shared folder.
        EXPECT_EXIT(writeUntil(step), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(ReadFile(file), "old");
    }

    ASSERT_FALSE(WriteFile(folder / "notes.tmp-mine", ""));
    RemoveAbandonedWrites(folder.Path(), ".json");
    // The three kills left one file each, which with slot.json and notes.tmp-mine makes five. They
    // are too recent to be removed until their times are set back an hour below.
    EXPECT_EQ(ListFiles(folder.Path()).size(), 5u) << "they may still be in use";
    for (const auto& each : ListFiles(folder.Path())) {
        std::filesystem::last_write_time(each, std::filesystem::last_write_time(each) - std::chrono::hours(1));
    }
    RemoveAbandonedWrites(folder.Path(), ".json");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(folder / "notes.tmp-mine", file));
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

TEST(Files, ReadsOnlyRegularFilesAndNoneTooLargeWithoutWaiting) {
    const TemporaryFolder folder;
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so reading either like a plain file would hang.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zeros");
    std::error_code error;
    for (const char* name : {"pipe", "zeros"}) {
        EXPECT_FALSE(ReadFile(folder / name, &error)) << name;
        EXPECT_EQ(error, std::errc::invalid_argument) << name;
    }

    ASSERT_FALSE(WriteFile(folder / "huge", ""));
    std::filesystem::resize_file(folder / "huge", kMaxReadBytes + 1);
    EXPECT_FALSE(ReadFile(folder / "huge", &error));
    EXPECT_EQ(error, std::errc::file_too_large);
    // The target is relative to the folder that holds the link, not to the working directory.
    std::filesystem::create_symlink("huge", folder / "link");
    std::filesystem::resize_file(folder / "huge", 3);
    EXPECT_EQ(ReadFile(folder / "link"), std::string(3, '\0')) << "a link to a regular file is read";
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
