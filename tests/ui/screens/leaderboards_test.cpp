/*
 * Runs the leaderboard page of the results screen and the separate level board against a local
 * platform whose users and scores are read from a file. StartWithRivals must come before the steps
 * that open a board, because it ends the runtime and begins another. PlayAndOpenResults then
 * finishes a game, opens the page and submits the score, and Ranks turns the rows of a panel into
 * a short string for the cases to compare. The last two tests work on a single row and on the
 * avatar cache directly.
 */
#include <fmt/ranges.h>

#include "engine/http/web.h"
#include "engine/render/assets/picture.h"
#include "engine/render/assets/texture.h"
#include "engine/system/files.h"
#include "platform/leaderboard_base.h"
#include "platform/network_manager.h"
#include "screens_test.h"
#include "support/test_server.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"
#include "ui/screens/results/ui_end_game_sequence.h"

namespace orvex {
namespace {

using testing::HasSubstr;

class Leaderboards : public ScreensTest {
public:
    /// Restarts with a platform on which rival N has 1000 - 10 N points in level one.
    void StartWithRivals(int count, std::string_view imageUrl = "") {
        const std::filesystem::path file = DataFolder() / Platform::LocalOnlineServices::kFileName;
        EndRuntime();
        std::vector<std::string> users;
        std::vector<std::string> scores;
        for (int rival = 1; rival <= count; ++rival) {
            users.push_back(fmt::format(R"("{0}": {{ "name": "Rival {0}", "imageUrl": "{1}" }})", rival, imageUrl));
            scores.push_back(fmt::format(R"("{}": {{ "score": {}, "extraData": "" }})", rival, 1000 - 10 * rival));
        }
        // The file is written after the old runtime has ended and before the next one starts, so
        // the new platform begins with these scores. With 60 rivals they run from 990 down to 400.
        ASSERT_FALSE(WriteFile(file, fmt::format(R"({{ "users": {{ {} }}, "leaderboards": {{ "one": {{ {} }} }} }})",
                                                 fmt::join(users, ","), fmt::join(scores, ","))));
        StartRuntime();
        StartRig();
        // The mode that the fixture's constructor defined went to the runtime that has just ended,
        // so it is defined again.
        DefineMode();
    }

    void Submit(int score) {
        Platform::LeaderboardBase::SubmitScore("one", score);
        Step(2);
    }

    /// The leaderboard's page is opened before the answers have come. A score below the previous one stands for a
    /// new best that the platform has not taken, which leaves no old place to rise from.
    void PlayAndOpenResults(int score, int previousScore) {
        LoadArena(R"({ "from": "@templates/screens/level_results", "position": [0, 1.7, 3.4] },)");
        At("Board").SetActive(false);
        // Given 805 and 2000, the game ends with 2001 over 2000 and counts as a new best, while
        // the platform is sent only 805.
        FinishGame("one", score < previousScore ? previousScore + 1 : score, previousScore);
        Find<UIEndGameSequence>().StartSequence({.m_level = LevelNamed("one")}, {});
        Find<UIEndGameSequence>().NextScreen();
        Submit(score);
        GameManager::OnScoreSubmittedRequestFinished->Raise("one", false);
    }

    void OpenLevelBoard() {
        LoadArena(
            R"({ "from": "@templates/ui/canvas", "position": [0, 1.7, 3], "children": [{ "from": "@templates/screens/leaderboard/level_board" }] },)");
        Step(20);
    }

    /// The ranks of the rows in it, with a star on the player's, and a bar for a separator.
    static std::string Ranks(std::string_view panel) {
        // The leading space lets a case match whole ranks: " 4 " is not found inside " 14 ".
        std::string ranks = " ";
        for (const Object* row : At(panel).Children()) {
            // Only the row's own switch is asked, so rows are listed even while a parent is
            // hidden.
            if (!row->IsActiveSelf()) continue;
            const Object* rank = row->FindDescendant("Rank");
            ranks +=
                !rank ? "| "
                      : TextOf(*rank) +
                            (TextOf(*row->FindDescendant("Name")) == Platform::ProviderBase::Instance->UserName ? "* "
                                                                                                                : " ");
        }
        return ranks;
    }
};

TEST_F(Leaderboards, ThePlayersRowEndsInItsPlaceAndInView) {
    struct Case {
        int rivals, score, previous;
        const char* ranks;
    };
    // Rival N has 1000 - 10 N points, so 955 has four rivals above it and is fifth, and the old
    // 885 was twelfth; the rows run from one above the new place to one below the old. The first
    // three are not in this list, which is why 965 among five rivals begins it with " 4* ". The
    // list's top part ends at 50, so place 55 follows a bar.
    for (const Case& c : {Case{60, 955, 885, " 4 5* 6 7 8 9 10 11 12 13 "}, Case{60, 705, 100, " 29 30* 31 "},
                          Case{5, 965, 945, " 4* 5 6 "}, Case{60, 805, 805, " 19 20* 21 "},
                          Case{60, 455, 100, " 50 | 55* "}, Case{60, 805, 2000, " 19 20* 21 "}}) {
        SCOPED_TRACE(c.ranks);
        StartWithRivals(c.rivals);
        PlayAndOpenResults(c.score, c.previous);
        StepSeconds(10);
        const std::string ranks = Ranks("Ranks/Content");
        EXPECT_THAT(ranks, HasSubstr(c.ranks));
        // A second star would mean that the row left at the old place had stayed beside the new
        // one.
        ASSERT_EQ(std::ranges::count(ranks, '*'), 1);
        for (const Object* row : At("Ranks/Content").Children()) {
            if (row->IsActive() && row->Name() == "PlayerRow")
                EXPECT_LT(std::abs(At("Ranks").InverseTransformPoint(row->Position()).y), 170);
        }
    }
}

TEST_F(Leaderboards, AFirstScoreRisesFromARowWithoutAScore) {
    StartWithRivals(60);
    PlayAndOpenResults(805, -1);
    // Few frames are taken, so that the row is read before its rise has changed the texts.
    Step(4);
    EXPECT_EQ(TextAt("Ranks/Content/PlayerRow/Rank"), "51+");
    EXPECT_EQ(TextAt("Ranks/Content/PlayerRow/Score"), "-");
}

TEST_F(Leaderboards, TheListShowsOnlyWithSomebodyBelowTheFirstThree) {
    struct Case {
        int rivals, score, previous;
        bool isListShown;
    };
    // The last has no old place to rise from, and pops into an empty list.
    for (const Case& c :
         {Case{0, 50, -1, false}, Case{2, 995, 100, false}, Case{3, 995, 100, true}, Case{3, 965, 2000, true}}) {
        SCOPED_TRACE(c.rivals);
        StartWithRivals(c.rivals);
        PlayAndOpenResults(c.score, c.previous);
        StepSeconds(10);
        EXPECT_EQ(IsShown("Ranks"), c.isListShown);
        if (!c.isListShown) continue;
        const Object& row = At("Ranks/Content").Child(0);
        EXPECT_TRUE(row.IsActive());
        EXPECT_LT(std::abs(At("Ranks").InverseTransformPoint(row.Position()).y), 170);
    }
}

TEST_F(Leaderboards, APodiumRowHidesThePlayerUntilTheRiseEnds) {
    // The score of 985 is second, behind 990. An old score of 600 lay far down the list, but 982
    // was second already, and the name must be held back in both cases.
    for (const int previous : {600, 982}) {
        StartWithRivals(60);
        PlayAndOpenResults(985, previous);
        Step(4);
        EXPECT_EQ(TextAt("Second/Name"), "Kenvo");
        StepSeconds(10);
        EXPECT_EQ(TextAt("Second/Name"), Platform::ProviderBase::Instance->UserName);
        EXPECT_THAT(Ranks("Ranks/Content"), testing::Not(HasSubstr("*")));
    }
}

TEST_F(Leaderboards, LevelBoardShowsTheTopAndAWindowAroundThePlayer) {
    struct Case {
        int score;
        const char* top;
        const char* around;
    };
    // The window has six rows, three above the player and two below, and is pushed back inside at
    // either end: place 2 gives 1 to 6, and place 61, the last, gives 56 to 61. The top panel adds
    // the player after a bar when the place is beyond five.
    for (const Case& c :
         {Case{985, " 1 2* 3 4 5 ", " 1 2* 3 4 5 6 "}, Case{805, " 1 2 3 4 5 | 20* ", " 17 18 19 20* 21 22 "},
          Case{5, " 1 2 3 4 5 | 61* ", " 56 57 58 59 60 61* "}, Case{0, " 1 2 3 4 5 | -* ", " 1 2 3 4 5 | -* "}}) {
        StartWithRivals(60);
        // A score of 0 stands for a player who has submitted nothing, and whose rank then reads
        // "-".
        if (c.score > 0) Submit(c.score);
        OpenLevelBoard();
        EXPECT_EQ(Ranks("TopScores"), c.top);
        EXPECT_EQ(Ranks("AroundPlayer"), c.around);
    }
}

TEST_F(Leaderboards, BoardsGiveUpAfterSixFailuresAndTheLevelBoardRetriesOnAPing) {
    const ExpectedErrors errors{"Too many attempts to get leaderboards, aborting", "Failed to download leaderboard"};
    MakeFail(Request::LeaderboardEntries);
    PlayAndOpenResults(10, 5);
    Step(20);
    EXPECT_TRUE(IsShown("FailedText") && !IsShown("LoadingPage"));
    // The results screen goes while its requests have failed, and must not leave the ping
    // frequency locked behind it.
    DestroyImmediate(At("Results"));
    EXPECT_FALSE(Systems::NetworkManager::Instance->m_pingFrequencyFeatureLock.IsLocked());

    Spawn(R"({ "from": "@templates/screens/leaderboard/level_board" })");
    ASSERT_TRUE(StepUntil([] { return IsShown("FailedText"); }));
    // The failures are cleared before the ping is announced, so that the retry it sets off can
    // succeed.
    Platform::LocalOnlineServices::Simulated->failures.clear();
    Systems::NetworkManager::OnPingResultReceived->Raise(true);
    Step(5);
    // This test writes no rivals, so the player's 10 points are the only score on the board.
    EXPECT_EQ(Ranks("AroundPlayer"), " 1* ");
}

TEST_F(Leaderboards, AScoreThatNeverArrivedLeavesThePlayerUnrankedBelowTheList) {
    StartWithRivals(60);
    const ExpectedErrors errors{"Did not find player in this leaderboard:one"};
    LoadArena(R"({ "from": "@templates/screens/level_results" },)");
    // PlayAndOpenResults is not used here because it would submit the score. The game ends with
    // 805, but the platform has no entry for the player.
    FinishGame("one", 805, -1);
    Find<UIEndGameSequence>().StartSequence({.m_level = LevelNamed("one")}, {});
    Find<UIEndGameSequence>().NextScreen();
    GameManager::OnScoreSubmittedRequestFinished->Raise("one", true);
    StepSeconds(3);
    EXPECT_THAT(Ranks("Ranks/Content"), testing::EndsWith(" 49 50 | -* "));
}

TEST_F(Leaderboards, AnAgeRestrictedAccountIsShownNobodysScores) {
    StartWithRivals(60);
    // The restriction is set after the restart and before either board opens. The search for
    // entries below then covers the results page and the level board together.
    Platform::ProviderBase::Instance->AgeRestrictionsEnabled = true;
    PlayAndOpenResults(805, 100);
    Spawn(R"({ "from": "@templates/screens/leaderboard/level_board" })");
    Step(20);
    EXPECT_TRUE(FindComponents<LeaderboardEntryDisplay>().empty());
    EXPECT_TRUE(IsShown("UnderAgeText"));
}

TEST_F(Leaderboards, ALateAvatarStaysWithTheUserThatItWasAskedFor) {
    TestServer server;
    ASSERT_TRUE(WritePng({{1, 1}, {255, 0, 0, 255}}, DataFolder() / "face.png"));
    server.AlwaysReply({.body = *ReadFile(DataFolder() / "face.png")});
    StartWithRivals(2, server.Url("/face"));
    auto& row = Spawn<LeaderboardEntryDisplay>(R"({ "from": "@templates/screens/leaderboard/row" })");
    row.SetUp({.m_userId = "1", .m_extraData = LeaderboardEntryExtraData()}, 0);
    row.LoadAvatarImage();
    // The row is handed to user 2 while the picture of user 1 is still on its way. The answer must
    // be stored under the id that was asked for, not under the one the row has by then.
    row.SetUp({.m_userId = "2", .m_extraData = LeaderboardEntryExtraData()}, 0);
    Step(2);
    ASSERT_TRUE(Web::WaitUntilIdle(60));
    Step(2);
    EXPECT_TRUE(LeaderboardEntryDisplay::Avatars->TryGetAvatarTexture("1"));
    EXPECT_FALSE(LeaderboardEntryDisplay::Avatars->TryGetAvatarTexture("2"));
}

TEST_F(Leaderboards, AvatarCacheDropsTheOldestButNeverThePlayers) {
    AvatarCache& cache = *LeaderboardEntryDisplay::Avatars;
    const Ref<Texture> picture = Content::Load<Texture>("icons/person");
    cache.CacheAvatarTexture(Platform::ProviderBase::Instance->UserId, picture);
    // The player's picture went in first and is thus the oldest, yet it has to stay. The
    // fifty-first other user pushes out user 1 and leaves user 2.
    for (int user = 1; user <= 51; ++user) cache.CacheAvatarTexture(std::to_string(user), picture);
    EXPECT_FALSE(cache.TryGetAvatarTexture("1"));
    EXPECT_TRUE(cache.TryGetAvatarTexture("2") && cache.TryGetAvatarTexture(Platform::ProviderBase::Instance->UserId));
}

}  // namespace
}  // namespace orvex
