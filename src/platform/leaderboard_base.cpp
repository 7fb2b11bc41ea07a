/*
 * Creates leaderboard requests, encodes their extra data and tidies the entries that come back.
 * The static entry points get a request from NewRequest, fill it in and pass it to the derived
 * class, which calls Finish once it has an answer. GetCurrentScore is built on RequestEntries and
 * picks the user's own entry out of the result.
 */
#include "platform/leaderboard_base.h"

#include <algorithm>

#include "core/logging/logging.h"
#include "engine/system/json.h"
#include "platform/leaderboard.h"
#include "platform/provider_base.h"

namespace orvex::Platform {
namespace {

constexpr const char* kLeftHandKey = "m_leftHandItem";
constexpr const char* kRightHandKey = "m_rightHandItem";

bool IsProviderReady() {
    if (ProviderBase::IsReady()) return true;
    Logging::LogError("Provider not initialized, can't interact with the leaderboard system yet");
    return false;
}

LeaderboardEntry Placeholder(int rank, int score) { return {.m_userName = "Kenvo", .m_rank = rank, .m_score = score}; }

}  // namespace

void LeaderboardBase::RequestEntries(const std::string& levelId, LeaderboardType type, RangedInt range,
                                     OnAnswer callback) {
    // NewRequest has already logged the reason when it returns null, so the entry points just
    // stop.
    const std::shared_ptr<LeaderboardBase> request = NewRequest(levelId, std::move(callback));
    if (!request) return;
    request->Type = type;
    request->Range = range;
    request->RequestEntriesInternal();
}

void LeaderboardBase::SubmitScore(const std::string& levelId, int score, OnAnswer callback) {
    if (const auto request = NewRequest(levelId, std::move(callback))) request->SubmitScoreInternal(score, "");
}

void LeaderboardBase::SubmitScore(const std::string& levelId, int score,
                                  const std::optional<LeaderboardEntryExtraData>& extraData, OnAnswer callback) {
    const std::shared_ptr<LeaderboardBase> request = NewRequest(levelId, std::move(callback));
    if (!request) return;
    // Kept on the request so that the callback can read what was submitted; the service gets only
    // the encoded text.
    request->ExtraDataSubmitted = extraData;
    request->SubmitScoreInternal(score, TransformExtraDataToBytes(extraData));
}

void LeaderboardBase::GetCurrentScore(const std::string& levelId, Callback<const LeaderboardEntry*> callback) {
    // The error flag can be ignored: a failed download leaves the list empty, so the lookup gives
    // null. The pointer passed on leads into the request's own list.
    const auto pickOwnEntry = [callback](bool /*isError*/, const std::shared_ptr<LeaderboardBase>& request) {
        callback(request->GetLocalPlayerEntry());
    };
    ProviderBase* provider = ProviderBase::Instance.Get();
    // The range only sets the number of entries: 1 - (-1) asks for two around the user.
    RequestEntries(levelId, LeaderboardType::AroundActiveUser, {-1, 1},
                   provider ? OnAnswer(provider, pickOwnEntry) : OnAnswer());
}

std::optional<LeaderboardEntryExtraData> LeaderboardBase::TransformBytesToExtraData(std::string_view bytes) {
    const Json record = Json::Parse(bytes).value_or(Json());
    // A missing key is accepted, but one that is present must hold an integer.
    const auto isValid = [&](const char* key) { return !record.Contains(key) || record[key].IsInteger(); };
    if (!record.IsObject() || !isValid(kLeftHandKey) || !isValid(kRightHandKey)) return std::nullopt;
    return LeaderboardEntryExtraData{static_cast<ItemType>(record[kLeftHandKey].AsInt()),
                                     static_cast<ItemType>(record[kRightHandKey].AsInt())};
}

std::string LeaderboardBase::TransformExtraDataToBytes(const std::optional<LeaderboardEntryExtraData>& extraData) {
    // No extra data is written as a JSON null, which TransformBytesToExtraData reads back as
    // nothing because it is not an object.
    if (!extraData) return Json().Dump();
    return Json::Object({{kLeftHandKey, static_cast<int>(extraData->m_leftHandItem)},
                         {kRightHandKey, static_cast<int>(extraData->m_rightHandItem)}})
        .Dump();
}

void LeaderboardBase::ReplaceAnyMissingEntries(std::vector<LeaderboardEntry>& entries, bool wasGlobalLeaderboard) {
    // Only a global board is expected to begin at rank 1; the others may start at any rank. The
    // placeholder borrows the score of the entry below it.
    if (wasGlobalLeaderboard && !entries.empty() && entries.front().m_rank != 1) {
        entries.insert(entries.begin(), Placeholder(1, entries.front().m_score));
    }
    // The count is signed, so an empty list gives -1 and the loop does not run. It is also fixed
    // before the loop, which limits the insertions: ranks 1, 5, 6 allow two steps and become 1, 2,
    // 3, 5, 6, with rank 4 still open.
    const auto comparisons = std::ssize(entries) - 1;
    for (int i = 0; i < comparisons; ++i) {
        const LeaderboardEntry& above = entries[i];
        if (entries[i + 1].m_rank - above.m_rank > 1) {
            // The placeholder is built from `above` before the insertion moves the elements, after
            // which that reference must not be used. The next step then compares the placeholder
            // with the entry after it.
            entries.insert(entries.begin() + i + 1, Placeholder(above.m_rank + 1, above.m_score));
        }
    }
}

const LeaderboardEntry* LeaderboardBase::GetLocalPlayerEntry() const {
    // The provider must exist here, because its user id is read without a check.
    const std::string& userId = ProviderBase::Instance->UserId;
    if (userId.empty()) return nullptr;  // Placeholders have no id either.
    const auto found = std::ranges::find(LeaderboardEntries, userId, &LeaderboardEntry::m_userId);
    return found == LeaderboardEntries.end() ? nullptr : &*found;
}

// The callback is moved out before it is called, so a caller who keeps the request does not also
// keep what the callback captured.
void LeaderboardBase::Finish(bool isError) { std::exchange(m_callback, {})(isError, shared_from_this()); }

std::shared_ptr<LeaderboardBase> LeaderboardBase::NewRequest(const std::string& levelId, OnAnswer callback) {
    if (!IsProviderReady()) return nullptr;
    const std::shared_ptr<LeaderboardBase> request = std::make_shared<Leaderboard>();
    request->LevelId = levelId;
    request->m_callback = std::move(callback);
    return request;
}

}  // namespace orvex::Platform
