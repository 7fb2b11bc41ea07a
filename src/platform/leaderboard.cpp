/*
 * Carries a leaderboard request to the provider's online services and turns the answer into the
 * request's result. The base class fills in the request and calls one of the two Internal methods;
 * the service later calls LeaderboardDownloaded or ScoreSubmitted, and both end in Finish, which
 * tells the caller.
 */
#include "platform/leaderboard.h"

#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "platform/provider.h"

namespace orvex::Platform {
namespace {

OnlineServices& Services() { return ProviderBase::Instance.As<Provider>()->Services(); }

std::string Reason(const std::optional<OnlineError>& error) { return error ? error->message : "Message is null"; }

}  // namespace

void Leaderboard::RequestEntriesInternal() {
    // A value outside the enumeration has no name and is refused before anything is sent.
    if (EnumName(Type).empty()) throw std::out_of_range("Type");
    const LeaderboardQuery query{.leaderboard = LevelId,
                                 .limit = Range.m_max - Range.m_min,
                                 .friendsOnly = Type == LeaderboardType::Friends,
                                 .centredOnViewer = Type == LeaderboardType::AroundActiveUser};
    // The bound shared pointer keeps this request alive until the service has answered, since the
    // caller may hold no reference of its own.
    Services().GetLeaderboardEntries(query, std::bind_front(&Leaderboard::LeaderboardDownloaded, Shared()));
}

void Leaderboard::SubmitScoreInternal(int score, const std::string& extraBytes) {
    Services().WriteLeaderboardEntry(LevelId, score, extraBytes,
                                     std::bind_front(&Leaderboard::ScoreSubmitted, Shared()));
}

void Leaderboard::LeaderboardDownloaded(const Answer<std::vector<OnlineLeaderboardEntry>>& answer) {
    // With an error, only the code for an empty leaderboard counts as success; without one,
    // missing data is a failure.
    if (answer.error ? answer.error->code != OnlineError::kEmptyLeaderboard : !answer.data) {
        Logging::LogError(
            fmt::format("Failed to download leaderboard: {} {}! {}!", LevelId, EnumName(Type), Reason(answer.error)),
            this);
        return Finish(true);
    }
    // An empty leaderboard arrives as an error, possibly without data, so it falls through to an
    // empty list here and finishes as a success.
    for (const OnlineLeaderboardEntry& entry : answer.data.value_or(std::vector<OnlineLeaderboardEntry>())) {
        LeaderboardEntries.push_back({.m_userName = entry.user.displayName,
                                      .m_userId = std::to_string(entry.user.id),
                                      .m_rank = entry.rank,
                                      .m_score = static_cast<int>(entry.score),
                                      .m_extraData = TransformBytesToExtraData(entry.extraBytes)});
    }
    ReplaceAnyMissingEntries(LeaderboardEntries, Type == LeaderboardType::Global);
    Finish(false);
}

void Leaderboard::ScoreSubmitted(const Answer<std::monostate>& answer) {
    const bool isError = answer.error || !answer.data;
    if (isError) Logging::LogError(fmt::format("Failed to submit score: {}! {}!", LevelId, Reason(answer.error)), this);
    Finish(isError);
}

// The base class provides shared_from_this, so its pointer has to be cast back before this class's
// handlers can be bound to it.
std::shared_ptr<Leaderboard> Leaderboard::Shared() { return std::static_pointer_cast<Leaderboard>(shared_from_this()); }

}  // namespace orvex::Platform
