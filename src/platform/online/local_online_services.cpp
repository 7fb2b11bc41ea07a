#include "platform/online/local_online_services.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/audio/capture/microphone.h"
#include "engine/content/project.h"
#include "engine/scene/event.h"
#include "engine/scene/runtime.h"
#include "engine/system/digest.h"
#include "engine/system/log.h"

// The file, in which ID is a user's id in decimal:
//
//     { "users":        { ID: { "name": "Ana Lima", "login": "ana" (optional: the name), "imageUrl": optional } },
//       "achievements": { ID: { NAME: { "unlocked": true, "count": 3 } } },
//       "leaderboards": { NAME: { ID: { "score": 120, "extraData": "..." } } },
//       "presence":     null, or { "destination", "lobbySessionId", "deeplinkMessage", "joinable" } }

namespace orvex::Platform {
namespace {

constexpr int kNotFound = 404;
constexpr size_t kUserIdBytes = 6;
constexpr size_t kProofBytes = 32;

uint64_t NewUserId() {
    uint64_t id = 1;
    for (const char byte : SecureRandomBytes(kUserIdBytes)) id = id << 8 | static_cast<unsigned char>(byte);
    return id;
}

template <class Data>
Answer<Data> Success(Data data) {
    return {.data = std::move(data)};
}

}  // namespace

std::string CleanPlayerName(std::string_view name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') + 1 - first);
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    const auto characters =
        std::ranges::count_if(name, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    if (std::ranges::any_of(name, isControl) ||
        static_cast<size_t>(characters) > LocalOnlineServices::kMostNameCharacters)
        return {};
    return std::string(name);
}

LocalOnlineServices::LocalOnlineServices(const std::filesystem::path& dataFolder, const std::string& account,
                                         const std::string& name)
    : m_store(dataFolder.empty() ? dataFolder : dataFolder / kFileName),
      m_userId(
          SignIn(account.empty() ? "Player" : account, name.empty() ? (account.empty() ? "Player" : account) : name)) {
    ClearGroupPresence();  // A run that crashed leaves its own behind.
}

template <class Data, class Serve>
void LocalOnlineServices::Reply(Request request, AnswerHandler<Data> onAnswer, Serve serve) {
    const auto failure = Simulated->failures.find(request);
    Answer<Data> answer = failure == Simulated->failures.end() ? serve() : Answer<Data>{.error = failure->second};
    InNextFrame([onAnswer = std::move(onAnswer), answer = std::move(answer)] { onAnswer(answer); });
}

void LocalOnlineServices::InNextFrame(std::function<void()> action) {
    Runtime::Workers().PostToMainThread(Callback<>(&m_answerOwner, std::move(action)));
}

std::string LocalOnlineServices::ApplicationId() const { return ProjectSettings::Get().name; }

void LocalOnlineServices::BeginInitialisation() {
    InNextFrame([this] { m_isInitialised = true; });
}

void LocalOnlineServices::GetAgeCategory(AnswerHandler<AgeCategory> onAnswer) {
    Reply(Request::AgeCategory, std::move(onAnswer), [] { return Success(Simulated->ageCategory); });
}

void LocalOnlineServices::GetLoggedInUser(AnswerHandler<OnlineUser> onAnswer) {
    Reply(Request::LoggedInUser, std::move(onAnswer), [&] { return Answer<OnlineUser>{.data = FindUser(m_userId)}; });
}

void LocalOnlineServices::GetUser(uint64_t id, AnswerHandler<OnlineUser> onAnswer) {
    Reply(Request::User, std::move(onAnswer), [&] {
        const std::optional<OnlineUser> user = FindUser(id);
        return user ? Success(*user) : Answer<OnlineUser>{.error = OnlineError{kNotFound, "No such user"}};
    });
}

void LocalOnlineServices::GetUserProof(AnswerHandler<std::string> onAnswer) {
    Reply(Request::UserProof, std::move(onAnswer), [] { return Success(ToHex(SecureRandomBytes(kProofBytes))); });
}

void LocalOnlineServices::GetAchievementProgress(const std::vector<std::string>& names,
                                                 AnswerHandler<std::vector<AchievementProgress>> onAnswer) {
    Reply(Request::AchievementProgress, std::move(onAnswer), [&] {
        std::vector<AchievementProgress> list;
        for (const std::string& name : names) {
            const Json& progress = Achievement(name);
            if (progress.IsObject())
                list.push_back({name, progress["unlocked"].AsBool(), progress["count"].AsInteger()});
        }
        return Success(std::move(list));
    });
}

void LocalOnlineServices::UnlockAchievement(const std::string& name, AnswerHandler<AchievementUpdate> onAnswer) {
    Reply(Request::UnlockAchievement, std::move(onAnswer), [&] {
        const bool isNew = !Achievement(name)["unlocked"].AsBool();
        if (isNew) m_store.Set({"achievements", m_userKey, name, "unlocked"}, true);
        return Success(AchievementUpdate{.justUnlocked = isNew});
    });
}

void LocalOnlineServices::AddAchievementCount(const std::string& name, int64_t count) {
    if (count <= 0 || Simulated->failures.contains(Request::AddAchievementCount)) return;
    const int64_t before =
        std::min(Achievement(name)["count"].AsInteger(), std::numeric_limits<int64_t>::max() - count);
    m_store.Set({"achievements", m_userKey, name, "count"}, before + count);
}

void LocalOnlineServices::GetLeaderboardEntries(const LeaderboardQuery& query,
                                                AnswerHandler<std::vector<OnlineLeaderboardEntry>> onAnswer) {
    using Entries = std::vector<OnlineLeaderboardEntry>;
    Reply(Request::LeaderboardEntries, std::move(onAnswer), [&] {
        const Entries all = Ranking(query);
        const auto viewer = std::ranges::find_if(all, [&](const auto& entry) { return entry.user.id == m_userId; });
        if (all.empty() || (query.centredOnViewer && viewer == all.end())) {
            return Answer<Entries>{.error = OnlineError{OnlineError::kEmptyLeaderboard, "No entries"}};
        }
        const ptrdiff_t count = std::clamp<ptrdiff_t>(query.limit, 0, std::ssize(all));
        const ptrdiff_t wanted = query.centredOnViewer ? viewer - all.begin() - count / 2 : 0;
        const auto first = all.begin() + std::clamp<ptrdiff_t>(wanted, 0, std::ssize(all) - count);
        return Success(Entries(first, first + count));
    });
}

void LocalOnlineServices::WriteLeaderboardEntry(const std::string& leaderboard, int64_t score,
                                                const std::string& extraBytes, AnswerHandler<std::monostate> onAnswer) {
    Reply(Request::WriteLeaderboardEntry, std::move(onAnswer), [&] {
        const Json& best = m_store.Read()["leaderboards"][leaderboard][m_userKey]["score"];
        if (!best.IsNumber() || score > best.AsInteger()) {
            m_store.Set({"leaderboards", leaderboard, m_userKey},
                        Json::Object({{"score", score}, {"extraData", extraBytes}}));
        }
        return Success(std::monostate());
    });
}

void LocalOnlineServices::SetGroupPresence(const GroupPresence& presence) {
    m_store.Set({"presence"}, Json::Object({{"destination", presence.destination},
                                            {"lobbySessionId", presence.lobbySessionId},
                                            {"deeplinkMessage", presence.deeplinkMessageOverride},
                                            {"joinable", presence.isJoinable}}));
}

void LocalOnlineServices::ClearGroupPresence() {
    if (Presence()) m_store.Set({"presence"}, nullptr);
}

void LocalOnlineServices::OpenInvitePanel() {
    const std::optional<GroupPresence> presence = Presence();
    const std::optional<InviteData> invite =
        presence ? InviteData::FromJsonString(presence->deeplinkMessageOverride) : std::nullopt;
    if (!invite || !invite->m_roomName) return LogInfo("There is no session to invite anybody to");
    OnInvitePanelOpened->Raise(*invite);
}

void LocalOnlineServices::SetJoinIntentHandler(AnswerHandler<JoinIntent> handler) {
    m_onJoinIntent = std::move(handler);
    if (std::optional<JoinIntent> intent = std::exchange(*LaunchIntent, std::nullopt)) {
        ReceiveJoinIntent(std::move(*intent));
    }
}

void LocalOnlineServices::GetMicrophoneAvailability(AnswerHandler<bool> onAnswer) {
    Reply(Request::MicrophoneAvailability, std::move(onAnswer),
          [] { return Success(engine::Microphone::Get().IsPresent()); });
}

bool LocalOnlineServices::HasPermission(const std::string& permission) const {
    return !Simulated->deniedPermissions.contains(permission);
}

void LocalOnlineServices::RequestPermission(const std::string& permission) {
    ++Simulated->permissionRequests;
    if (!Simulated->refusesPermissions) Simulated->deniedPermissions.erase(permission);
}

std::optional<GroupPresence> LocalOnlineServices::Presence() const {
    const Json& presence = m_store.Read()["presence"];
    if (!presence.IsObject()) return std::nullopt;
    return GroupPresence{presence["destination"].AsText(), presence["lobbySessionId"].AsText(),
                         presence["deeplinkMessage"].AsText(), presence["joinable"].AsBool()};
}

void LocalOnlineServices::ReceiveJoinIntent(JoinIntent intent) {
    InNextFrame([this, answer = Success(std::move(intent))] {
        if (m_onJoinIntent) m_onJoinIntent(answer);
    });
}

uint64_t LocalOnlineServices::SignIn(const std::string& account, const std::string& name) {
    std::optional<uint64_t> found;
    for (const auto& [key, user] : m_store.Read()["users"].Members()) {
        const std::optional<uint64_t> id = ParseUserId(key);
        const Json& login = user["login"];
        if (id && (login.IsText() ? login.AsText() : user["name"].AsText()) == account) found = id;
        if (found) break;
    }
    const uint64_t id = found ? *found : NewUserId();
    const std::string key = std::to_string(id);
    if (name != account) m_store.Set({"users", key, "login"}, account);
    if (!found || FindUser(id)->displayName != name) m_store.Set({"users", key, "name"}, name);
    return id;
}

std::optional<OnlineUser> LocalOnlineServices::FindUser(uint64_t id) const {
    const Json& user = m_store.Read()["users"][std::to_string(id)];
    if (!user.IsObject()) return std::nullopt;
    return OnlineUser{id, user["name"].AsText(), user["imageUrl"].AsText()};
}

const Json& LocalOnlineServices::Achievement(const std::string& name) const {
    return m_store.Read()["achievements"][m_userKey][name];
}

std::vector<OnlineLeaderboardEntry> LocalOnlineServices::Ranking(const LeaderboardQuery& query) const {
    std::vector<OnlineLeaderboardEntry> entries;
    for (const auto& [key, stored] : m_store.Read()["leaderboards"][query.leaderboard].Members()) {
        const std::optional<OnlineUser> user = FindUser(ParseUserId(key).value_or(0));
        if (!user || (query.friendsOnly && user->id != m_userId)) continue;
        const OnlineLeaderboardEntry entry{*user, 0, stored["score"].AsInteger(), stored["extraData"].AsText()};
        entries.insert(std::ranges::upper_bound(entries, entry.score, std::greater(), &OnlineLeaderboardEntry::score),
                       entry);
    }
    for (int rank = 1; OnlineLeaderboardEntry & entry : entries) entry.rank = rank++;
    return entries;
}

}  // namespace orvex::Platform
