/*
 * Tests leaderboards on the local online services: which score is kept, how accounts are ranked,
 * how failures are reported, how gaps are filled and how extra data is read. The fixture's Keep
 * collects the answers, and DownloadScores and CurrentEntry each send a request, step once and
 * return what came back. Both therefore need a started platform and an answer within that one
 * step.
 */
#include "platform/leaderboard_base.h"
#include "support/game/platform_test.h"

namespace orvex::Platform {
namespace {

using testing::ElementsAre;
using BoardType = LeaderboardBase::LeaderboardType;

std::vector<int> Each(const std::vector<LeaderboardEntry>& entries, int LeaderboardEntry::* member) {
    std::vector<int> values;
    for (const LeaderboardEntry& entry : entries) values.push_back(entry.*member);
    return values;
}

class LeaderboardTest : public PlatformTest {
protected:
    // The answer is bound to the fixture's listener. Keeping the shared pointer lets a test read
    // the request's entries after the callback has returned, and the error flags pile up over the
    // whole test.
    LeaderboardBase::OnAnswer Keep() {
        return {&listener, [this](bool isError, const std::shared_ptr<LeaderboardBase>& request) {
                    m_errors.push_back(isError);
                    m_request = request;
                }};
    }

    std::vector<int> DownloadScores(BoardType type, RangedInt range) {
        LeaderboardBase::RequestEntries("level/1", type, range, Keep());
        Step();
        // Reads the request that answered last, so an answer that took longer than the one step
        // would leave this looking at an earlier request or at none.
        return Each(m_request->LeaderboardEntries, &LeaderboardEntry::m_score);
    }

    std::optional<LeaderboardEntry> CurrentEntry() {
        std::optional<LeaderboardEntry> entry;
        // A null entry means that the player has no score and becomes an empty optional. The
        // callback writes to a local variable, so it has to run in the Step below.
        LeaderboardBase::GetCurrentScore("level/1", {&listener, [&](const LeaderboardEntry* own) {
                                                         if (own) entry = *own;
                                                     }});
        Step();
        return entry;
    }

    std::vector<bool> m_errors;
    std::shared_ptr<LeaderboardBase> m_request;
};

TEST_F(LeaderboardTest, KeepsTheBestScoreWithItsItemsAcrossRunsEvenIfTheAskerIsGone) {
    StartPlatform();
    EXPECT_THAT(DownloadScores(BoardType::Global, {0, 10}), ElementsAre());
    EXPECT_THAT(m_errors, ElementsAre(false)) << "an empty board is no error";
    EXPECT_FALSE(CurrentEntry());

    LeaderboardBase::SubmitScore("level/1", 40);
    {
        // The asker is destroyed at the end of this block, before the Step that brings the answer.
        // Its callback must not run, but its score of 90 must still be stored.
        Entity screen;
        LeaderboardBase::SubmitScore("level/1", 90, {{ItemType::Blade, ItemType::Bow}},
                                     {&screen, [](bool, auto) { ADD_FAILURE(); }});
    }
    // Sent after the 90, so keeping the latest score instead of the best would give 70.
    LeaderboardBase::SubmitScore("level/1", 70);
    Step();

    StartRuntime();
    StartPlatform();
    const LeaderboardEntry entry = CurrentEntry().value();
    EXPECT_EQ(entry.m_score, 90);
    EXPECT_EQ(entry.m_rank, 1);
    // Blade is stored as 0 and Bow as 2. Renumbering the items would change the meaning of stored
    // entries.
    EXPECT_EQ(LeaderboardBase::TransformExtraDataToBytes(entry.m_extraData),
              R"({"m_leftHandItem":0,"m_rightHandItem":2})");
}

TEST_F(LeaderboardTest, RanksTheAccountsThatShareADataFolder) {
    // Each name is an account of its own in the same folder. The extra data is not a valid record,
    // which must not keep the scores from being ranked.
    for (const int score : {10, 50, 20, 40}) {
        LocalOnlineServices(DataFolder(), "account " + std::to_string(score))
            .WriteLeaderboardEntry("level/1", score, "damaged", [](const auto&) {});
    }
    StartPlatform();
    EXPECT_FALSE(CurrentEntry());
    LeaderboardBase::SubmitScore("level/1", 30);

    // The end of a range is excluded: {1, 3} gives ranks 1 and 2. The scores are 50, 40, 30, 20
    // and 10, so the player's 30 has rank 3, and offsets -1 to 1 around it give 40, 30 and 20.
    EXPECT_THAT(DownloadScores(BoardType::Global, {1, 3}), ElementsAre(50, 40));
    EXPECT_FALSE(m_request->IsLocalPlayerInLeaderBoard());
    EXPECT_THAT(DownloadScores(BoardType::AroundActiveUser, {-1, 2}), ElementsAre(40, 30, 20));
    EXPECT_THAT(DownloadScores(BoardType::Friends, {0, 10}), ElementsAre(30));
    EXPECT_EQ(CurrentEntry().value().m_rank, 3);
}

TEST_F(LeaderboardTest, FailuresAreLoggedAndReported) {
    const ExpectedErrors errors{"Provider not initialized",
                                "Failed to download leaderboard: level/1 Friends! out of order!",
                                "Failed to submit score: level/1! out of order!"};
    // Before the platform starts, a submission is logged and dropped. Its callback is not called,
    // not even after the start.
    LeaderboardBase::SubmitScore("level/1", 1, Keep());
    StartPlatform();
    EXPECT_THAT(m_errors, ElementsAre());

    MakeFail(Request::LeaderboardEntries);
    MakeFail(Request::WriteLeaderboardEntry);
    LeaderboardBase::SubmitScore("level/1", 1, Keep());
    EXPECT_THAT(DownloadScores(BoardType::Friends, {0, 10}), ElementsAre());
    // One error is from the submission and one from the download, both answered in the step inside
    // DownloadScores.
    EXPECT_THAT(m_errors, ElementsAre(true, true));
    // A type outside the enumeration throws instead of answering with an error.
    EXPECT_THROW(DownloadScores(BoardType(7), {0, 10}), std::out_of_range);
}

TEST(Leaderboard, PlaceholdersFillMissingRanksWithTheScoreAbove) {
    const struct {
        bool isGlobal;
        // Each downloaded score is the negated rank, so a filled-in entry shows whose score it
        // copied. From ranks 1, 4 and 5, ranks 2 and 3 are added with -1. A global list without a
        // top is given ranks 1 and 2 with its first known score, other lists start where they
        // start. A wide gap is not closed: after 1 and 10 only rank 2 is added.
        std::vector<int> downloaded, ranks, scores;
    } cases[] = {
        {true, {1, 4, 5}, {1, 2, 3, 4, 5}, {-1, -1, -1, -4, -5}},
        {true, {1, 10}, {1, 2, 10}, {-1, -1, -10}},
        {true, {3, 4}, {1, 2, 3, 4}, {-3, -3, -3, -4}},
        {true, {7}, {1, 2, 7}, {-7, -7, -7}},
        {false, {3, 5}, {3, 4, 5}, {-3, -3, -5}},
        {true, {}, {}, {}},
    };
    for (const auto& [isGlobal, downloaded, ranks, scores] : cases) {
        std::vector<LeaderboardEntry> entries;
        for (const int rank : downloaded) entries.push_back({.m_rank = rank, .m_score = -rank});
        LeaderboardBase::ReplaceAnyMissingEntries(entries, isGlobal);
        EXPECT_EQ(Each(entries, &LeaderboardEntry::m_rank), ranks);
        EXPECT_EQ(Each(entries, &LeaderboardEntry::m_score), scores);
    }
}

TEST(Leaderboard, OnlyTheRecordCountsAsExtraData) {
    // Valid JSON of another shape, such as an array or an item's name in place of its number,
    // gives no record at all instead of one with defaults.
    for (const char* bytes : {"", "null", "[0,2]", "{\"m_leftHandItem\":\"Bow\"}", "\xFF{"}) {
        EXPECT_FALSE(LeaderboardBase::TransformBytesToExtraData(bytes)) << bytes;
    }
    // A missing hand falls back to Blade, while -1 is read as Unassigned.
    const auto partial = LeaderboardBase::TransformBytesToExtraData(R"({"m_rightHandItem":-1})").value();
    EXPECT_EQ(partial.m_leftHandItem, ItemType::Blade);
    EXPECT_EQ(partial.m_rightHandItem, ItemType::Unassigned);
}

}  // namespace
}  // namespace orvex::Platform
