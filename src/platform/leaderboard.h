/*
 * Declares the request that LeaderboardBase creates for its callers: the two overrides send it,
 * and the two handlers receive the service's answer and finish it.
 */
#pragma once

#include "platform/leaderboard_base.h"
#include "platform/online/online_services.h"

namespace orvex::Platform {

/// A leaderboard request to the provider's online services.
class Leaderboard final : public LeaderboardBase {
private:
    void RequestEntriesInternal() override;
    void SubmitScoreInternal(int score, const std::string& extraBytes) override;

    void LeaderboardDownloaded(const Answer<std::vector<OnlineLeaderboardEntry>>& answer);
    void ScoreSubmitted(const Answer<std::monostate>& answer);
    std::shared_ptr<Leaderboard> Shared();
};

}  // namespace orvex::Platform
