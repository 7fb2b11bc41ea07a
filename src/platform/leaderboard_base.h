#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "core/types/leaderboard_entry.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/event.h"

namespace orvex::Platform {

/// One request to a level's leaderboard, and its result. It lives until it has answered, even if whoever asked is gone,
/// and after that for as long as the caller keeps it.
///
/// While the provider is not ready, each entry point logs an error and never calls back.
class LeaderboardBase : public std::enable_shared_from_this<LeaderboardBase> {
public:
    using LeaderboardEntry = orvex::LeaderboardEntry;
    using LeaderboardEntryExtraData = orvex::LeaderboardEntryExtraData;
    enum class LeaderboardType { Global, AroundActiveUser, Friends };
    /// Called with whether the request failed, and the request.
    using OnAnswer = Callback<bool, const std::shared_ptr<LeaderboardBase>&>;

    virtual ~LeaderboardBase() = default;

    /// Downloads as many entries as `range`'s maximum exceeds its minimum. Missing ranks get placeholders.
    static void RequestEntries(const std::string& levelId, LeaderboardType type, RangedInt range, OnAnswer callback);
    /// The platform keeps the user's better score.
    static void SubmitScore(const std::string& levelId, int score, OnAnswer callback = {});
    static void SubmitScore(const std::string& levelId, int score,
                            const std::optional<LeaderboardEntryExtraData>& extraData, OnAnswer callback);
    /// Calls back with the user's own entry, which lasts for that call, or with null.
    static void GetCurrentScore(const std::string& levelId, Callback<const LeaderboardEntry*> callback);

    /// Nothing for no bytes, for null, and for anything that is not the record.
    static std::optional<LeaderboardEntryExtraData> TransformBytesToExtraData(std::string_view bytes);
    static std::string TransformExtraDataToBytes(const std::optional<LeaderboardEntryExtraData>& extraData);

    /// Fills in a global board's first rank and then the gaps from the top down, adding at most one entry fewer than
    /// there were: a wide gap stays partly open.
    static void ReplaceAnyMissingEntries(std::vector<LeaderboardEntry>& entries, bool wasGlobalLeaderboard);

    bool IsLocalPlayerInLeaderBoard() const { return GetLocalPlayerEntry() != nullptr; }
    const LeaderboardEntry* GetLocalPlayerEntry() const;

    std::vector<LeaderboardEntry> LeaderboardEntries;
    RangedInt Range;
    LeaderboardType Type = LeaderboardType::Global;
    std::string LevelId;  ///< Also the leaderboard's name.
    std::optional<LeaderboardEntryExtraData> ExtraDataSubmitted;

protected:
    virtual void RequestEntriesInternal() = 0;
    virtual void SubmitScoreInternal(int score, const std::string& extraBytes) = 0;

    void Finish(bool isError);

private:
    /// Null, with an error, while the provider is not ready.
    static std::shared_ptr<LeaderboardBase> NewRequest(const std::string& levelId, OnAnswer callback);

    OnAnswer m_callback;
};

}  // namespace orvex::Platform
