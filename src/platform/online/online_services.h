#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvex::Platform {

struct OnlineError {
    /// The code with which a leaderboard that nobody has written to is answered.
    static constexpr int kEmptyLeaderboard = 12074;

    int code = 0;
    std::string message;
};

/// Holds an error or data. A faulty service may send neither.
template <class Data>
struct Answer {
    std::optional<OnlineError> error;
    std::optional<Data> data;
};

template <class Data>
using AnswerHandler = std::function<void(const Answer<Data>&)>;

enum class AgeCategory { Unknown, Child, Teen, Adult };

struct OnlineUser {
    uint64_t id = 0;
    std::string displayName;
    std::string imageUrl;
};

/// A user id from its decimal text; nothing for any other text.
std::optional<uint64_t> ParseUserId(std::string_view text);

struct AchievementProgress {
    std::string name;
    bool isUnlocked = false;
    int64_t count = 0;
};

struct AchievementUpdate {
    bool justUnlocked = false;  ///< False if it was unlocked before.
};

struct GroupPresence {
    std::string destination;
    std::string lobbySessionId;
    std::string deeplinkMessageOverride;
    bool isJoinable = false;
};

/// The user has asked, outside the game, to join somebody.
struct JoinIntent {
    std::string destination;
    std::optional<std::string> lobbySessionId;
    std::optional<std::string> deeplinkMessage;
};

struct LeaderboardQuery {
    std::string leaderboard;
    int limit = 0;
    bool friendsOnly = false;
    bool centredOnViewer = false;  ///< Otherwise from the top.
};

struct OnlineLeaderboardEntry {
    OnlineUser user;
    int rank = 0;
    int64_t score = 0;
    std::string extraBytes;
};

/// What the game asks of the platform that it is sold on.
///
/// Every request is answered exactly once, on the main thread, in a later frame. Requests take effect in the order in
/// which they are made. Answers that are due when the services are destroyed are dropped.
class OnlineServices {
public:
    virtual ~OnlineServices() = default;

    /// The platform's name, for log lines.
    virtual std::string Name() const = 0;
    virtual std::string ApplicationId() const = 0;

    virtual void BeginInitialisation() = 0;
    virtual bool IsInitialised() const = 0;

    virtual void GetAgeCategory(AnswerHandler<AgeCategory> onAnswer) = 0;
    virtual void GetLoggedInUser(AnswerHandler<OnlineUser> onAnswer) = 0;
    virtual void GetUser(uint64_t id, AnswerHandler<OnlineUser> onAnswer) = 0;
    /// The answer is a credential: never log it.
    virtual void GetUserProof(AnswerHandler<std::string> onAnswer) = 0;

    /// Achievements without any progress may be missing from the answer.
    virtual void GetAchievementProgress(const std::vector<std::string>& names,
                                        AnswerHandler<std::vector<AchievementProgress>> onAnswer) = 0;
    virtual void UnlockAchievement(const std::string& name, AnswerHandler<AchievementUpdate> onAnswer) = 0;
    virtual void AddAchievementCount(const std::string& name, int64_t count) = 0;

    virtual void GetLeaderboardEntries(const LeaderboardQuery& query,
                                       AnswerHandler<std::vector<OnlineLeaderboardEntry>> onAnswer) = 0;
    /// Keeps the user's entry as it is unless `score` is better.
    virtual void WriteLeaderboardEntry(const std::string& leaderboard, int64_t score, const std::string& extraBytes,
                                       AnswerHandler<std::monostate> onAnswer) = 0;

    virtual void SetGroupPresence(const GroupPresence& presence) = 0;
    virtual void ClearGroupPresence() = 0;
    virtual void OpenInvitePanel() = 0;
    virtual void SetJoinIntentHandler(AnswerHandler<JoinIntent> handler) = 0;

    virtual void GetMicrophoneAvailability(AnswerHandler<bool> onAnswer) = 0;
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;
};

}  // namespace orvex::Platform
