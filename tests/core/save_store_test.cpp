/*
 * Tests the save store against real files in a data folder, across several simulated runs of the
 * game. A change to a save object makes it dirty, a step or the end of the run writes it, and a
 * restart gives a new store that reads the files again. Several tests put prepared documents,
 * pipes or links in place of a save, or make chosen file operations fail, and then check what the
 * next run finds. A class is read when it is first asked for, so a prepared file must be in place
 * before that.
 */
#include <sys/stat.h>

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/objects/first_time_set_up_data.h"
#include "core/saves/objects/tutorial_data.h"
#include "core/saves/objects/unlocks_data.h"
#include "core/saves/player_prefs_player_data_manager.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "support/game/platform_test.h"
#include "support/temporary_folder.h"

namespace orvex {
namespace {

using testing::ElementsAre;
using Tutorial = TutorialPlayerDataObject;
using Unlocks = UnlocksPlayerDataObject;

class SaveStoreTest : public Platform::PlatformTest {
public:
    SaveStoreTest() { SpawnPlatform(); }

    static PlayerDataManager& Store() { return PlayerDataManager::Instance(); }

    // Starting the runtime again also ends the run in progress, which writes what is still
    // unsaved. The new run needs its own platform before the store is used.
    void Restart() {
        StartRuntime();
        SpawnPlatform();
    }

    // Writes past the store, which does not notice. Call it after a restart and before the first
    // Get of that class.
    void Put(const std::string& name, std::string_view text) { ASSERT_FALSE(WriteFile(DataFolder() / name, text)); }
    std::optional<std::string> Text(const std::string& name) { return ReadFile(DataFolder() / name); }

    /// What the store has been given so far. Loading a class waits for the writer without flushing, once a run.
    Json Stored(const std::string& name) {
        Store().Get<AreaUnlocksPlayerDataObject>();
        // An absent file reads as JSON null, so a test can tell "never written" from an empty
        // document.
        return Json::Parse(Text(name).value_or("null")).value();
    }
};

TEST_F(SaveStoreTest, FirstRunWritesOnlyWhatChanges) {
    EXPECT_FALSE(Store().HadPreviouslySavedData());
    EXPECT_EQ(Store().Get<Unlocks>().m_version, 3);
    Store().Get<VersionFirstTimeSetUpPlayerDataObject>().SetDidCurrentVersionFirstTimeSetUp(true);
    Step();
    Restart();
    // Unlocks was loaded but not changed, so it has no file.
    EXPECT_FALSE(Text("Unlocks.json"));
    EXPECT_TRUE(Text("LocalCache/VersionFirstTimeSetUp.json"));
    EXPECT_FALSE(Store().HadPreviouslySavedData()) << "the cache folder does not count";
    EXPECT_TRUE(Store().Get<VersionFirstTimeSetUpPlayerDataObject>().DidCurrentVersionFirstTimeSetUp());

    for (const int step : {1, 2}) {
        Store().Get<Tutorial>().SetStepReached(step);
        Step();
    }
    EXPECT_EQ(Stored("Tutorial.json")["m_stepReached"], 2);
    Restart();
    EXPECT_TRUE(Store().HadPreviouslySavedData());
}

TEST_F(SaveStoreTest, DeferralTellsListenersAtOnceAndWritesAtItsEnd) {
    std::vector<int> heard;
    Store().AddAndCallObjectChangeListener<Tutorial>(&listener,
                                                     [&](Tutorial& data) { heard.push_back(data.StepReached()); });
    Store().DeferSaves(true);
    // Deferral is a switch and not a counter: one call with false ends it despite the two calls
    // with true.
    Store().DeferSaves(true);
    Store().Get<Tutorial>().SetStepReached(4);
    Step(3);
    // The 0 comes from registering the listener, the 4 from the change. Listeners hear it although
    // nothing has been written.
    EXPECT_THAT(heard, ElementsAre(0, 4));
    EXPECT_TRUE(Stored("Tutorial.json").IsNull());

    Store().DeferSaves(false);
    Store().DeferSaves(true);
    Store().Get<Tutorial>().SetStepReached(5);
    Step();
    // The second false discards instead of writing. The 5 is dropped, the object returns to 4, and
    // listeners are told once more.
    Store().DeferSaves(false, false);
    EXPECT_THAT(heard, ElementsAre(0, 4, 5, 4)) << "a discard goes back to the last write";
}

TEST_F(SaveStoreTest, AListenersOwnChangeIsSavedToo) {
    Store().AddAndCallObjectChangeListener<Tutorial>(&listener, [](Tutorial& data) {
        // The check of HasCompleted ends the chain. The listener's change makes the object dirty
        // again, and the second step gives that change time to be saved.
        if (data.StepReached() == 9 && !data.HasCompleted()) data.SetHasCompleted(true);
    });
    Store().Get<Tutorial>().SetStepReached(9);
    Step(2);
    EXPECT_EQ(Stored("Tutorial.json")["m_hasCompleted"], true);
}

TEST_F(SaveStoreTest, TheEndOfTheRunWritesWhatIsDirtyOrDeferred) {
    Store().DeferSaves(true);
    Store().Get<Unlocks>().UnlockItem("bow");
    Step();
    // Unlocks has been through a step but is held back by the deferral, while Tutorial is merely
    // dirty. The end of the run must write both.
    Store().Get<Tutorial>().SetStepReached(3);
    Restart();
    EXPECT_TRUE(Store().Get<Unlocks>().IsUnlocked("bow"));
    EXPECT_EQ(Store().Get<Tutorial>().StepReached(), 3);
}

TEST_F(SaveStoreTest, AResetLeavesTheOldObjectUsableButUnsaved) {
    Tutorial& held = Store().Get<Tutorial>();
    held.SetStepReached(3);
    Step();
    Store().ResetAllData();
    // The reference stays valid after the reset, but the store has let go of the object, so the 7
    // is not written.
    held.SetStepReached(7);
    Restart();
    EXPECT_EQ(Store().Get<Tutorial>().StepReached(), 0);
    // This test never asked for Unlocks, yet the reset has written a default document for it.
    EXPECT_EQ(Stored("Unlocks.json")["m_version"], 3);
}

TEST_F(SaveStoreTest, UpgradesOldUnlockDocuments) {
    // Version 1 was a plain list: the null is dropped and the repeated "a" becomes one entry. In
    // version 2 a seen flag of true becomes type 1, and a missing time becomes -1.
    const std::pair<const char*, const char*> upgrades[] = {
        {R"({"m_version":1,"m_unlockedRefIds":["a",null,"a"]})", R"({"a":{"m_seenType":0,"m_unlockTime":-1}})"},
        {R"({"m_version":2,"m_unlockData":{"a":{"m_unlockSeen":true,"m_unlockTime":77},"b":{}}})",
         R"({"a":{"m_seenType":1,"m_unlockTime":77},"b":{"m_seenType":0,"m_unlockTime":-1}})"},
    };
    for (const auto& [old, upgraded] : upgrades) {
        // The restart comes before Put, so that the end of the previous run cannot overwrite the
        // prepared file.
        Restart();
        Put("Unlocks.json", old);
        EXPECT_TRUE(Store().Get<Unlocks>().IsUnlocked("a"));
        EXPECT_EQ(Stored("Unlocks.json"), Json::Object({{"m_version", 3}, {"m_unlockData", *Json::Parse(upgraded)}}));
    }
    // An upgrade that succeeds leaves no backup copy.
    EXPECT_FALSE(Text("Unlocks.json.1.bak"));
}

TEST_F(SaveStoreTest, KeepsACopyOfEachDocumentThatItCannotTakeOver) {
    // In order: text that breaks off, a list where a table is due, a value of the wrong kind found
    // while upgrading, and a version newer than the game's.
    const char* const documents[] = {
        R"({"m_version":3,"m_unlockData":{"a")",
        R"({"m_version":3,"m_unlockData":["a"]})",
        R"({"m_version":2,"m_unlockData":{"b":{"m_unlockSeen":"yes"}}})",
        R"({"m_version":9,"m_unlockData":{"a":{}},"m_future":1})",
    };
    int copies = 0;
    for (const char* document : documents) {
        Put("Unlocks.json", document);
        // The change forces a save over the document, and the original must be copied aside first.
        // The copies are numbered 1 to 4, so an earlier one is not overwritten.
        Store().Get<Unlocks>().UnlockItem("new");
        Restart();
        EXPECT_EQ(Text(fmt::format("Unlocks.json.{}.bak", ++copies)), document);
    }
    EXPECT_TRUE(Store().Get<Unlocks>().IsUnlocked("a")) << "a newer document is read as far as it matches";
    EXPECT_EQ(Stored("Unlocks.json")["m_version"], 3);
}

TEST_F(SaveStoreTest, ASaveThatIsAPipeOrADeviceIsDamagedAndALinkIsKeptAsALink) {
    const TemporaryFolder elsewhere;
    ASSERT_FALSE(WriteFile(elsewhere / "secret", "not for the data folder"));
    EndRuntime();
    // Opening a pipe that has no writer would normally block, and reading /dev/zero never ends.
    // The store must recognise both without reading them, or loading would hang.
    ASSERT_EQ(mkfifo((DataFolder() / "Tutorial.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", DataFolder() / "AreaUnlocks.json");
    std::filesystem::create_symlink(elsewhere / "secret", DataFolder() / "Unlocks.json");
    Restart();

    EXPECT_EQ(Store().Get<Tutorial>().StepReached(), 0);
    EXPECT_TRUE(Store().Get<AreaUnlocksPlayerDataObject>().UnlockedAreas().empty());
    EXPECT_FALSE(Store().Get<Unlocks>().IsUnlocked("a"));
    Store().Get<Tutorial>().SetStepReached(1);
    Store().Get<Unlocks>().UnlockItem("a");
    Restart();

    EXPECT_EQ(Store().Get<Tutorial>().StepReached(), 1);
    EXPECT_TRUE(Store().Get<Unlocks>().IsUnlocked("a"));
    // The backup is the link itself, not a copy of what it points to. The new save then takes its
    // place as a regular file, and the target keeps its text.
    EXPECT_EQ(std::filesystem::read_symlink(DataFolder() / "Unlocks.json.1.bak"), elsewhere / "secret");
    EXPECT_FALSE(std::filesystem::is_symlink(DataFolder() / "Unlocks.json"));
    EXPECT_EQ(ReadFile(elsewhere / "secret"), "not for the data folder");
}

TEST_F(SaveStoreTest, ACrashAtAnyFileStepLeavesTheOldOrTheNewDocument) {
    const ExpectedErrors errors{"[JsonFilePlayerDataManager] Could not save file:\n"};
    // The second is newer than the game, so the save must first copy it.
    for (const char* old : {R"({"m_version":1,"m_stepReached":1})", R"({"m_version":5,"m_stepReached":1})"}) {
        bool failed = true;
        // Each round fails one file step later than the last. If a save took three steps, rounds 1
        // to 3 would fail, and round 4 would succeed and end the loop.
        for (int n = 1; failed; ++n) {
            Restart();
            Put("Tutorial.json", old);
            Store().Get<Tutorial>().SetStepReached(2);
            int steps = 0;
            {
                const FileFaultInjector crash([&](FileStep, const std::filesystem::path& path) {
                    // The name is tested first so that only this document's steps are counted,
                    // including those on files whose names merely begin with Tutorial. From step n
                    // on all of them fail, as nothing works after a crash.
                    return path.filename().string().starts_with("Tutorial") && ++steps >= n;
                });
                // The save happens here, inside the injector's scope. The restart further down
                // runs without faults and sees what is left on disk.
                EndRuntime();
            }
            failed = steps >= n;
            Restart();
            EXPECT_EQ(Store().Get<Tutorial>().StepReached(), failed ? 1 : 2) << "step " << n;
        }
    }
}

TEST_F(SaveStoreTest, AFailedWriteIsTriedAgainWithTheNextSaveAndAtTheEnd) {
    const ExpectedErrors errors{"Could not save file"};
    const auto saveWhileTheDiskIsFull = [this](int step) {
        // Only the writing of this document's content fails, and only until the lambda returns.
        const FileFaultInjector full(
            [](FileStep kind, const auto& path) { return kind == FileStep::Write && path.stem() == "Tutorial"; });
        Store().Get<Tutorial>().SetStepReached(step);
        Step();
        // Makes the store load its objects again. The file lacks the new step, so the value must
        // come from the text still waiting to be written.
        Store().PlayerChanged();
        EXPECT_EQ(Store().Get<Tutorial>().StepReached(), step) << "a reload sees the unwritten text";
    };
    saveWhileTheDiskIsFull(1);
    // Saving a different class is enough to retry the failed document.
    Store().Get<Unlocks>().UnlockItem("a");
    Step();
    EXPECT_EQ(Stored("Tutorial.json")["m_stepReached"], 1);

    saveWhileTheDiskIsFull(2);
    // This time no other save follows, so the retry is left to the end of the run.
    Restart();
    EXPECT_EQ(Store().Get<Tutorial>().StepReached(), 2);
}

TEST_F(SaveStoreTest, AFolderThatCannotBeWrittenGivesOneErrorAndTheGameGoesOn) {
    // The run is ended first so that the fault is already in place when the next one starts.
    EndRuntime();
    const ExpectedErrors errors{"nothing is saved until the folder can be written"};
    const FileFaultInjector readOnly([](FileStep step, const auto&) { return step == FileStep::Create; });
    StartRuntime();
    StartPlatform().UnlockAchievement("first");
    for (int step = 1; step <= 3; ++step) {
        // The values stay usable in memory while each round's attempts to save them fail.
        Store().Get<Tutorial>().SetStepReached(step);
        Store().Get<Unlocks>().UnlockItem(std::to_string(step));
        Runtime::Prefs().SetInt("Step", step);
        EXPECT_FALSE(Runtime::Prefs().Save());
        Step();
    }
    EXPECT_TRUE(Store().Get<Unlocks>().IsUnlocked("1"));
    // The count is taken after the run has ended, so the final save is covered by the single error
    // too.
    EndRuntime();
    EXPECT_EQ(errors.Lines().size(), 1u);
}

TEST_F(SceneTest, ASaveStoreWithoutThePlatformSaysSo) {
    // A listener that was never added can be removed, even before this test has used the store.
    PlayerDataManager::RemoveObjectChangeListener<Tutorial>(&listener, &Entity::DebugName);
    const ExpectedErrors errors{"before the platform facade"};
    // Without the platform the object still works in memory, but its change is not written, not
    // even at the end of the run.
    PlayerDataManager::Instance().Get<Tutorial>().SetStepReached(1);
    EndRuntime();
    EXPECT_FALSE(FileExists(DataFolder() / "Tutorial.json"));
}

TEST_F(SceneTest, SavesCanLiveInThePreferences) {
    PlayerPrefsPlayerDataManager first;
    first.Get<Tutorial>().SetStepReached(6);
    // This manager is created by hand, so the test saves explicitly. The second one shares no
    // objects with it and can find the 6 only in the preferences.
    first.SaveDirtyObjects();
    EXPECT_EQ(PlayerPrefsPlayerDataManager().Get<Tutorial>().StepReached(), 6);
}

TEST(SaveClass, RefusesAHistoryWithAGapOrARepeat) {
    struct Old : Tutorial {
        bool DataUpgrade(Tutorial&) { return true; }
    };
    // Registers the same upgrade step for two versions and returns the error text, or an empty
    // string if the history is accepted.
    const auto failureOf = [](int first, int second) {
        VersionHistory history;
        SaveClass saveClass(SaveVersion::Of<Tutorial>());
        const auto failure =
            saveClass.UpgradesFrom<Old, Tutorial>(first).UpgradesFrom<Old, Tutorial>(second).GetDataVersionHistory(
                history);
        return failure ? failure->ToString() : "";
    };
    // The order of registration does not matter: 2 and 1 make a complete history, while 1 and 3
    // lack the 2.
    EXPECT_EQ(failureOf(2, 1), "");
    EXPECT_EQ(failureOf(1, 1),
              "DuplicateVersion : Duplicate version (1) for player data object: TutorialPlayerDataObject");
    EXPECT_EQ(failureOf(1, 3), "MissingVersion : Missing version (2) for player data object: TutorialPlayerDataObject");
}

}  // namespace
}  // namespace orvex
