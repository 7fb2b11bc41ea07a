/*
 * Checks that preferences survive in their file across instances, and that failed saves are
 * repeated, both directly and on a worker pool. A second Preferences object on the same path shows
 * what really reached the file.
 */
#include "engine/system/preferences.h"

#include <gmock/gmock.h>

#include "engine/system/files.h"
#include "engine/system/worker_pool.h"
#include "engine/system/write_failures.h"
#include "support/expected_errors.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

TEST(Preferences, OutlastTheRunEvenAfterADamagedFile) {
    const TemporaryFolder folder;
    ASSERT_FALSE(WriteFile(folder / "prefs.json", "{\"Retries\": "));
    {
        // Nothing here calls Save, so the values reach the file only if the destructor writes
        // them.
        Preferences first(folder / "prefs.json");
        EXPECT_FALSE(first.HasKey("Retries"));
        first.SetInt("Retries", 3);
        first.SetString("History", "3;0;7;");
        first.SetInt("Gone", 1);
        first.DeleteKey("Gone");
    }
    const Preferences second(folder / "prefs.json");
    EXPECT_EQ(second.GetInt("Retries"), 3);
    EXPECT_EQ(second.GetString("History"), "3;0;7;");
    EXPECT_EQ(second.GetInt("History", -1), -1);
    EXPECT_FALSE(second.HasKey("Gone"));
}

TEST(Preferences, AFailedSaveIsTriedAgainAndAnUnchangedStoreIsNotWritten) {
    const TemporaryFolder folder;
    Preferences preferences(folder / "prefs.json");
    preferences.SetInt("Retries", 3);
    {
        ForgetWriteFailures();
        const FileFaultInjector fault(1);
        const ExpectedErrors errors{"Cannot save the preferences"};
        EXPECT_FALSE(preferences.Save());
    }
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(folder / "prefs.json").GetInt("Retries"), 3);

    // The first step of a write would now fail, so a successful Save shows that setting the same
    // value again caused no write.
    const FileFaultInjector fault(1);
    preferences.SetInt("Retries", 3);
    EXPECT_TRUE(preferences.Save());
}

TEST(Preferences, WritesInTheBackgroundKeepTheirOrderAndAFailedOneIsTriedAgain) {
    const TemporaryFolder folder;
    WorkerPool pool;
    Preferences preferences(folder / "prefs.json");
    // Both saves may be pending at once; the file must end with 2, whichever worker is faster.
    for (const int retries : {1, 2}) {
        preferences.SetInt("Retries", retries);
        preferences.SaveInBackground(pool);
    }
    pool.WaitUntilIdle();
    EXPECT_EQ(Preferences(folder / "prefs.json").GetInt("Retries"), 2);
    {
        ForgetWriteFailures();
        const FileFaultInjector fault(1);
        const ExpectedErrors errors{"Cannot save the preferences"};
        preferences.SetInt("Retries", 3);
        preferences.SaveInBackground(pool);
        pool.WaitUntilIdle();
        // The failure is expected to be reported once by the time results are delivered on this
        // thread.
        pool.DeliverResults();
        EXPECT_EQ(errors.Lines().size(), 1U);
    }
    // The failed write must leave the store marked as unsaved, or this call would find nothing to
    // do and the file would still hold 2.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(folder / "prefs.json").GetInt("Retries"), 3);
}

}  // namespace
}  // namespace engine
