/*
 * Fills a leaderboard with made-up rivals before the game starts, and after a game checks where
 * the player's row has come to rest. The two halves meet only through the save named "platform",
 * so it has to be written before the start. The check reads the texts on the rows and compares
 * them with the run's last result.
 */
#include "autoplay/gestures/leaderboards.h"

#include <fmt/ranges.h>

#include "autoplay/gestures/arena.h"
#include "engine/text/text_graphic.h"
#include "platform/provider_base.h"
#include "ui/screens/leaderboards/end_game_leaderboard_display.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"

namespace orvex::autoplay {
namespace {

constexpr int kRivals = 60;

std::string TextOf(const LeaderboardEntryDisplay& row, std::string_view label) {
    return row.Owner().FindDescendant(label)->GetComponent<TextGraphic>()->Text();
}

}  // namespace

void PrepareRivals(GameRun& run, std::string_view levelId, int step) {
    std::vector<std::string> users;
    std::vector<std::string> scores;
    // With a step of 10 the scores run from 10 to 600, so a player with 255 has rivals 26 to 60
    // above and stands at rank 36.
    for (int rival = 1; rival <= kRivals; ++rival) {
        // Doubled braces come out as single ones. The rival's number is the key here and in the
        // scores, which ties each score to its name.
        users.push_back(fmt::format(R"("{0}": {{ "name": "Rival {0}", "imageUrl": "" }})", rival));
        scores.push_back(fmt::format(R"("{}": {{ "score": {}, "extraData": "" }})", rival, rival * step));
    }
    run.PrepareSave("platform", fmt::format(R"({{ "users": {{ {} }}, "leaderboards": {{ "{}": {{ {} }} }} }})",
                                            fmt::join(users, ","), levelId, fmt::join(scores, ",")));
}

void WatchRowRise(GameRun& run) {
    const EndGameLeaderboardDisplay& board = *Game().GetComponentInChildren<EndGameLeaderboardDisplay>();
    const auto rows = [&] { return board.GetComponentsInChildren<LeaderboardEntryDisplay>(); };
    run.WaitUntil("the leaderboard shows", [&] { return !rows().empty(); });
    run.WaitUntil("the player's row has risen", [&] { return !board.ShouldDoLeaderboardAnimation(); });
    run.Wait(1);
    run.Screenshot("leaderboard");

    // Fetched again once the row is at rest, since the position in this list is compared with the
    // rank. The list has to begin at rank 1: a row at index 2 must read 3.
    const std::vector<Ref<LeaderboardEntryDisplay>> shown = rows();
    const auto own = std::ranges::find(shown, Platform::ProviderBase::Instance->UserName,
                                       [](const Ref<LeaderboardEntryDisplay>& row) { return TextOf(*row, "Name"); });
    Require(own != shown.end(), "the leaderboard still shows the player's row");
    Require(TextOf(**own, "Score") == std::to_string(run.LastResult().m_score), "the row has the game's score");
    Require(TextOf(**own, "Rank") == std::to_string(own - shown.begin() + 1), "the row stands at its rank");
}

}  // namespace orvex::autoplay
