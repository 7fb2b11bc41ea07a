/*
 * Plays the online platform on this machine, keeping users, achievements, leaderboards and
 * presence in m_store on behalf of the user whom the constructor signs in. Requests that have an
 * answer go through Reply, which works it out at once, or takes the failure that Simulated holds
 * for that request, and delivers it through InNextFrame. Join intents take the same deferred path
 * to the current handler. The name functions near the top need no service object and reduce a
 * player's name to what can be seen of it.
 */
#include "platform/online/local_online_services.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "engine/audio/capture/microphone.h"
#include "engine/content/project.h"
#include "engine/scene/event.h"
#include "engine/scene/runtime.h"
#include "engine/system/digest.h"
#include "engine/system/log.h"
#include "engine/text/utf8.h"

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
    // Starting from 1 leaves a marker bit above the six random bytes, so each id lies between 2^48
    // and 2^49 - 1. It is therefore never 0, which Ranking uses for a key that is no id.
    uint64_t id = 1;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and overwrite the higher bits.
    for (const char byte : SecureRandomBytes(kUserIdBytes)) id = id << 8 | static_cast<unsigned char>(byte);
    return id;
}

template <class Data>
Answer<Data> Success(Data data) {
    return {.data = std::move(data)};
}

// Both ends belong to the range.
struct CharacterRange {
    char32_t first;
    char32_t last;
};

bool IsIn(char32_t character, std::span<const CharacterRange> ranges) {
    return std::ranges::any_of(
        ranges, [&](CharacterRange range) { return character >= range.first && character <= range.last; });
}

/// What reads as a space: the spaces of every width, line and paragraph breaks, tabs, and the blank braille pattern.
bool IsBlank(char32_t character) {
    static constexpr std::array<CharacterRange, 10> kBlank{{{0x09, 0x0D},
                                                            {0x20, 0x20},
                                                            {0x85, 0x85},
                                                            {0xA0, 0xA0},
                                                            {0x1680, 0x1680},
                                                            {0x2000, 0x200A},
                                                            {0x2028, 0x2029},
                                                            {0x202F, 0x202F},
                                                            {0x205F, 0x205F},
                                                            {0x3000, 0x3000}}};
    return IsIn(character, kBlank) || character == 0x2800;
}

/// What draws nothing, or changes how the rest is laid out: control and format characters, the zero-width ones,
/// direction marks and overrides, variation selectors, fillers, tags, non-characters, and a byte that is no UTF-8.
bool IsInvisible(char32_t character) {
    static constexpr std::array<CharacterRange, 28> kInvisible{
        {{0x00, 0x1F},       {0x7F, 0x9F},       {0xAD, 0xAD},       {0x034F, 0x034F},   {0x0600, 0x0605},
         {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
         {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
         {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
         {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFD},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
         {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}}};
    // The mask catches the last two code points of every plane, such as 0x1FFFE and 0x1FFFF,
    // without listing them.
    return IsIn(character, kInvisible) || (character & 0xFFFE) == 0xFFFE;
}

}  // namespace

// Drops invisible characters, trims blanks at both ends and turns each run of blanks inside into
// one space, so a name of Ana, a tab, two spaces and Lima becomes "Ana Lima". A name with nothing
// visible comes out empty.
std::string PlainPlayerName(std::string_view name) {
    std::u32string seen;
    bool spaceDue = false;
    while (!name.empty()) {
        const char32_t character = engine::TakeCharacter(name);
        // Blanks must be tested first, because a tab or a line break is in both tables: it has to
        // separate words here, not vanish and join them.
        if (IsBlank(character)) {
            // The space is only noted, and is written when a visible character follows. Leading
            // blanks note nothing because nothing has been seen yet, and a trailing one is never
            // written.
            spaceDue = !seen.empty();
        } else if (!IsInvisible(character)) {
            if (std::exchange(spaceDue, false)) seen += ' ';
            seen += character;
        }
    }
    // A letter written as its base and a mark is the letter: "Zoe" and a diaeresis reads as, and is, "Zoë".
    std::string plain;
    for (const char32_t character : engine::Composed(seen)) engine::AppendCharacter(plain, character);
    return plain;
}

// Gives the plain form of a name, or an empty string if the name is refused. Callers cannot tell a
// refusal from a name with nothing visible in it, as both come out empty.
std::string CleanPlayerName(std::string_view name) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    // This looks at the name as it was given, since PlainPlayerName would already have removed
    // control characters or turned them into spaces.
    if (std::ranges::any_of(name, isControl)) return {};
    std::string plain = PlainPlayerName(name);
    // Counts the bytes that do not continue a UTF-8 sequence, which gives characters rather than
    // bytes: "Zoë" takes four bytes but counts as three.
    const auto characters =
        std::ranges::count_if(plain, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    if (static_cast<size_t>(characters) > LocalOnlineServices::kMostNameCharacters) return {};
    return plain;
}

// An empty account becomes "Player", and an empty name becomes the account. An empty data folder
// stays an empty path, where appending the file name would have given a file in the working
// directory. SignIn reads and writes m_store, so that member has to be declared before m_userId.
LocalOnlineServices::LocalOnlineServices(const std::filesystem::path& dataFolder, const std::string& account,
                                         const std::string& name)
    : m_store(dataFolder.empty() ? dataFolder : dataFolder / kFileName),
      m_userId(
          SignIn(account.empty() ? "Player" : account, name.empty() ? (account.empty() ? "Player" : account) : name)) {
    ClearGroupPresence();  // A run that crashed leaves its own behind.
}

// `serve` runs before this returns, which is why the callers' lambdas may capture their arguments
// by reference. If a failure is set for the request, `serve` is not run at all, so a request that
// fails changes nothing in the store.
template <class Data, class Serve>
void LocalOnlineServices::Reply(Request request, AnswerHandler<Data> onAnswer, Serve serve) {
    const auto failure = Simulated->failures.find(request);
    Answer<Data> answer = failure == Simulated->failures.end() ? serve() : Answer<Data>{.error = failure->second};
    // The handler and the finished answer are moved into the action, as the locals are gone by the
    // time it runs.
    InNextFrame([onAnswer = std::move(onAnswer), answer = std::move(answer)] { onAnswer(answer); });
}

// Posts to the main thread's queue instead of calling directly, so a handler does not run inside
// the call that made the request.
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
    // A user who is not found gives an answer with neither data nor error here, whereas GetUser
    // reports an error.
    Reply(Request::LoggedInUser, std::move(onAnswer), [&] { return Answer<OnlineUser>{.data = FindUser(m_userId)}; });
}

void LocalOnlineServices::GetUser(uint64_t id, AnswerHandler<OnlineUser> onAnswer) {
    Reply(Request::User, std::move(onAnswer), [&] {
        const std::optional<OnlineUser> user = FindUser(id);
        return user ? Success(*user) : Answer<OnlineUser>{.error = OnlineError{kNotFound, "No such user"}};
    });
}

void LocalOnlineServices::GetUserProof(AnswerHandler<std::string> onAnswer) {
    // Each request gets fresh random bytes, and nothing about them is stored.
    Reply(Request::UserProof, std::move(onAnswer), [] { return Success(ToHex(SecureRandomBytes(kProofBytes))); });
}

void LocalOnlineServices::GetAchievementProgress(const std::vector<std::string>& names,
                                                 AnswerHandler<std::vector<AchievementProgress>> onAnswer) {
    Reply(Request::AchievementProgress, std::move(onAnswer), [&] {
        std::vector<AchievementProgress> list;
        for (const std::string& name : names) {
            const Json& progress = Achievement(name);
            // Names without a record are left out, so the list can be shorter than `names` and has
            // to be matched by name, not by position.
            if (progress.IsObject())
                list.push_back({name, progress["unlocked"].AsBool(), progress["count"].AsInteger()});
        }
        return Success(std::move(list));
    });
}

void LocalOnlineServices::UnlockAchievement(const std::string& name, AnswerHandler<AchievementUpdate> onAnswer) {
    Reply(Request::UnlockAchievement, std::move(onAnswer), [&] {
        // Read before the write below, since afterwards the flag would be true in either case. A
        // repeated unlock writes nothing and reports `justUnlocked` as false.
        const bool isNew = !Achievement(name)["unlocked"].AsBool();
        if (isNew) m_store.Set({"achievements", m_userKey, name, "unlocked"}, true);
        return Success(AchievementUpdate{.justUnlocked = isNew});
    });
}

void LocalOnlineServices::AddAchievementCount(const std::string& name, int64_t count) {
    // There is no handler to answer, so this does not go through Reply and has to look up the
    // simulated failure itself. Counts of zero or less are ignored.
    if (count <= 0 || Simulated->failures.contains(Request::AddAchievementCount)) return;
    // Lowering the old value first keeps the sum from overflowing: with 2 left below the maximum
    // and 5 to add, it is cut to the maximum minus 5, and the total stops exactly at the maximum.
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
        // A centred query also counts as empty when the user has no entry, even if others do.
        // Leaderboard takes this error code as a success with no entries.
        if (all.empty() || (query.centredOnViewer && viewer == all.end())) {
            return Answer<Entries>{.error = OnlineError{OnlineError::kEmptyLeaderboard, "No entries"}};
        }
        // A negative limit gives no entries, and one beyond the board gives the whole board.
        const ptrdiff_t count = std::clamp<ptrdiff_t>(query.limit, 0, std::ssize(all));
        // Half of the window goes above the user. With 10 entries and a limit of 3, a user at
        // index 4 gets indices 3 to 5. With the limit of 2 that GetCurrentScore causes, it is 3
        // and 4, so the user's own entry is still included.
        const ptrdiff_t wanted = query.centredOnViewer ? viewer - all.begin() - count / 2 : 0;
        // Slides the window back inside the board without shortening it: a user at index 9 of 10
        // with a limit of 3 would start at 8, and starts at 7 instead.
        const auto first = all.begin() + std::clamp<ptrdiff_t>(wanted, 0, std::ssize(all) - count);
        return Success(Entries(first, first + count));
    });
}

void LocalOnlineServices::WriteLeaderboardEntry(const std::string& leaderboard, int64_t score,
                                                const std::string& extraBytes, AnswerHandler<std::monostate> onAnswer) {
    Reply(Request::WriteLeaderboardEntry, std::move(onAnswer), [&] {
        const Json& best = m_store.Read()["leaderboards"][leaderboard][m_userKey]["score"];
        // A first score is stored whatever its value, even zero or below. An equal score does not
        // replace the old one, so the earlier extra data stays.
        if (!best.IsNumber() || score > best.AsInteger()) {
            // The score and its extra data are written as one record, so they belong to the same
            // submission.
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
    // Writes only if a presence is stored, which spares the store a change when there is nothing
    // to clear.
    if (Presence()) m_store.Set({"presence"}, nullptr);
}

void LocalOnlineServices::OpenInvitePanel() {
    const std::optional<GroupPresence> presence = Presence();
    // The presence's deep link message is expected to hold an invite's JSON text; any text that is
    // not a JSON object counts as no invite.
    const std::optional<InviteData> invite =
        presence ? InviteData::FromJsonString(presence->deeplinkMessageOverride) : std::nullopt;
    if (!invite || !invite->m_roomName) return LogInfo("There is no session to invite anybody to");
    OnInvitePanelOpened->Raise(*invite);
}

void LocalOnlineServices::SetJoinIntentHandler(AnswerHandler<JoinIntent> handler) {
    // The handler is stored before the launch intent is sent on, so that it is in place when the
    // intent is delivered.
    m_onJoinIntent = std::move(handler);
    // The exchange takes the intent out, so setting another handler later does not deliver it a
    // second time.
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
    // Counts the request even when it is going to be refused.
    ++Simulated->permissionRequests;
    if (!Simulated->refusesPermissions) Simulated->deniedPermissions.erase(permission);
}

std::optional<GroupPresence> LocalOnlineServices::Presence() const {
    const Json& presence = m_store.Read()["presence"];
    // Both a presence that was cleared to null and one that was never written end here.
    if (!presence.IsObject()) return std::nullopt;
    return GroupPresence{presence["destination"].AsText(), presence["lobbySessionId"].AsText(),
                         presence["deeplinkMessage"].AsText(), presence["joinable"].AsBool()};
}

void LocalOnlineServices::ReceiveJoinIntent(JoinIntent intent) {
    InNextFrame([this, answer = Success(std::move(intent))] {
        // The handler is looked up on delivery, so one replaced in the meantime does not get the
        // intent; if none is set by then, the intent is dropped.
        if (m_onJoinIntent) m_onJoinIntent(answer);
    });
}

// Finds the user of an account, or makes one, and brings the stored name up to date. The first
// match in the file's order wins, and keys that are not user ids are passed over.
uint64_t LocalOnlineServices::SignIn(const std::string& account, const std::string& name) {
    std::optional<uint64_t> found;
    for (const auto& [key, user] : m_store.Read()["users"].Members()) {
        const std::optional<uint64_t> id = ParseUserId(key);
        const Json& login = user["login"];
        // A stored login takes precedence over the name: a user with login "ana" and name "Ana
        // Lima" is found by "ana" but not by "Ana Lima".
        if (id && (login.IsText() ? login.AsText() : user["name"].AsText()) == account) found = id;
        if (found) break;
    }
    const uint64_t id = found ? *found : NewUserId();
    const std::string key = std::to_string(id);
    // Once the name differs from the account, the login is what lets the next run find the same
    // user. While the two are equal, the name alone is enough.
    if (name != account) m_store.Set({"users", key, "login"}, account);
    // `found` must be tested first, because a new user may have no record yet for FindUser to
    // return.
    if (!found || FindUser(id)->displayName != name) m_store.Set({"users", key, "name"}, name);
    return id;
}

std::optional<OnlineUser> LocalOnlineServices::FindUser(uint64_t id) const {
    const Json& user = m_store.Read()["users"][std::to_string(id)];
    if (!user.IsObject()) return std::nullopt;
    return OnlineUser{id, user["name"].AsText(), user["imageUrl"].AsText()};
}

// Gives a reference rather than a copy, and the callers that write take the value they need from
// it before they change the store.
const Json& LocalOnlineServices::Achievement(const std::string& name) const {
    return m_store.Read()["achievements"][m_userKey][name];
}

// Builds the board from best to worst on each call; ranks are not stored in the file.
std::vector<OnlineLeaderboardEntry> LocalOnlineServices::Ranking(const LeaderboardQuery& query) const {
    std::vector<OnlineLeaderboardEntry> entries;
    for (const auto& [key, stored] : m_store.Read()["leaderboards"][query.leaderboard].Members()) {
        // A key that is no user id is looked up as 0, an id that NewUserId does not make. Scores
        // whose user is unknown are skipped and take up no rank.
        const std::optional<OnlineUser> user = FindUser(ParseUserId(key).value_or(0));
        // No friends are kept here, so a friends' board holds the signed-in user alone.
        if (!user || (query.friendsOnly && user->id != m_userId)) continue;
        const OnlineLeaderboardEntry entry{*user, 0, stored["score"].AsInteger(), stored["extraData"].AsText()};
        // Inserting at the upper bound in descending order keeps the list sorted and puts an equal
        // score after those already there.
        entries.insert(std::ranges::upper_bound(entries, entry.score, std::greater(), &OnlineLeaderboardEntry::score),
                       entry);
    }
    // Ranks are handed out once all entries are in place. Ties get different ranks: scores 120, 90
    // and 90 are ranked 1, 2 and 3.
    for (int rank = 1; OnlineLeaderboardEntry & entry : entries) entry.rank = rank++;
    return entries;
}

}  // namespace orvex::Platform
