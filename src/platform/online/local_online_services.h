#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/prelude.h"
#include "engine/scene/entity.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"
#include "platform/invite_data.h"
#include "platform/online/local_store.h"
#include "platform/online/online_services.h"

namespace orvex::Platform {

/// The platform of a game that is installed by hand: everything is kept in one file of the data folder, and the only
/// users are those who have played with that folder, each known by the machine's account or by a name of their
/// choosing. It answers in the next frame.
class LocalOnlineServices final : public OnlineServices {
public:
    enum class Request {
        AgeCategory,
        LoggedInUser,
        User,
        UserProof,
        AchievementProgress,
        UnlockAchievement,
        AddAchievementCount,
        LeaderboardEntries,
        WriteLeaderboardEntry,
        MicrophoneAvailability,
    };

    /// What a real platform might say, for trying out how the game takes it.
    struct Simulation {
        AgeCategory ageCategory = AgeCategory::Unknown;
        /// These requests do nothing and are answered with their error.
        std::map<Request, OnlineError> failures;
        /// Permissions that the user has not given. A request for one asks the user, who gives it unless refusing.
        std::set<std::string> deniedPermissions;
        bool refusesPermissions = false;
        int permissionRequests = 0;
    };

    static PerRun<Simulation> Simulated;
    /// The request to join with which the game was started, passed on once the game listens for requests.
    static inline PerRun<std::optional<JoinIntent>> LaunchIntent;
    /// This platform has no friends to list: its invite panel is the game's own, which shows what the invite holds.
    static inline PerRun<Event<const InviteData&>> OnInvitePanelOpened;
    /// The name chosen for this run (`--name`), before the one of the preferences.
    static inline PerRun<std::string> ChosenName;
    static constexpr const char* kFileName = "platform.json";
    static constexpr const char* kNameKey = "PlayerName";
    /// Longest name, in characters, that a session carries.
    static constexpr size_t kMostNameCharacters = 32;

    /// With no data folder, as the save store, it keeps everything in memory. The user is the one who played as
    /// `account` before, and is shown as `name` (the account's own when empty).
    LocalOnlineServices(const std::filesystem::path& dataFolder, const std::string& account,
                        const std::string& name = {});

    std::string Name() const override { return "Local"; }
    std::string ApplicationId() const override;

    void BeginInitialisation() override;
    bool IsInitialised() const override { return m_isInitialised; }

    void GetAgeCategory(AnswerHandler<AgeCategory> onAnswer) override;
    void GetLoggedInUser(AnswerHandler<OnlineUser> onAnswer) override;
    void GetUser(uint64_t id, AnswerHandler<OnlineUser> onAnswer) override;
    void GetUserProof(AnswerHandler<std::string> onAnswer) override;

    void GetAchievementProgress(const std::vector<std::string>& names,
                                AnswerHandler<std::vector<AchievementProgress>> onAnswer) override;
    void UnlockAchievement(const std::string& name, AnswerHandler<AchievementUpdate> onAnswer) override;
    void AddAchievementCount(const std::string& name, int64_t count) override;

    void GetLeaderboardEntries(const LeaderboardQuery& query,
                               AnswerHandler<std::vector<OnlineLeaderboardEntry>> onAnswer) override;
    void WriteLeaderboardEntry(const std::string& leaderboard, int64_t score, const std::string& extraBytes,
                               AnswerHandler<std::monostate> onAnswer) override;

    void SetGroupPresence(const GroupPresence& presence) override;
    void ClearGroupPresence() override;
    void OpenInvitePanel() override;
    void SetJoinIntentHandler(AnswerHandler<JoinIntent> handler) override;

    void GetMicrophoneAvailability(AnswerHandler<bool> onAnswer) override;
    /// A desktop program has whatever its user has.
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;

    /// The presence as it is published now.
    std::optional<GroupPresence> Presence() const;
    /// Passes on a request to join that has come from outside the game.
    void ReceiveJoinIntent(JoinIntent intent);

private:
    /// Answers with what `serve` gives, unless the request is made to fail.
    template <class Data, class Serve>
    void Reply(Request request, AnswerHandler<Data> onAnswer, Serve serve);
    void InNextFrame(std::function<void()> action);

    uint64_t SignIn(const std::string& account, const std::string& name);
    std::optional<OnlineUser> FindUser(uint64_t id) const;
    const Json& Achievement(const std::string& name) const;
    std::vector<OnlineLeaderboardEntry> Ranking(const LeaderboardQuery& query) const;

    LocalStore m_store;
    uint64_t m_userId;
    std::string m_userKey = std::to_string(m_userId);
    bool m_isInitialised = false;
    AnswerHandler<JoinIntent> m_onJoinIntent;
    Entity m_answerOwner;
};

inline PerRun<LocalOnlineServices::Simulation> LocalOnlineServices::Simulated;

/// A name as it reads: one line of what can be seen. Every control, format, zero-width and direction character goes,
/// and so does a byte that is no UTF-8; line breaks, tabs and every other kind of space become one space, runs of
/// spaces one, and none is left at the ends; a letter and its marks are composed into one character where Unicode has
/// one, so that two names that read the same are the same. Tags in it are letters: a label shows a name without markup.
std::string PlainPlayerName(std::string_view name);

/// A name as others may see it: `PlainPlayerName`, or empty when nothing is left, it is longer than a session carries,
/// or it holds a control character such as a line break or a tab.
std::string CleanPlayerName(std::string_view name);

}  // namespace orvex::Platform
