/*
 * Ties the game to the headset and to the online services. OnCreate reads the headset and builds
 * the services for the chosen user. OnStart then begins a chain of requests, from initialisation
 * through age category and signed-in user to display name, in which the answer to one step starts
 * the next and each branch ends in CompleteInitialisation. Achievements, stats, avatars, network
 * proof, presence and join requests go through the same m_services, whose answers arrive in later
 * frames, so they are delivered by callback, by task or through a cache.
 */
#include "platform/provider.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "core/utility/text_utils.h"
#include "engine/content/content.h"
#include "engine/http/web.h"
#include "engine/render/assets/picture.h"
#include "engine/render/assets/texture.h"
#include "engine/render/render_settings.h"
#include "engine/scene/runtime.h"
#include "engine/system/preferences.h"
#include "engine/system/system_info.h"
#include "platform/application_state_manager.h"
#include "platform/online/local_online_services.h"

namespace orvex::Platform {
namespace {

constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
constexpr int kAnonymousSuffixLength = 4;

// An inactive mode gives PowerSaving whatever the lock holds. An active one gives SustainedHigh
// only while the lock's Max is High, so switching a mode on does not guarantee the top level.
SuggestedPerformance LevelFor(bool active, const FeatureLockOf<ProviderBase::HighPerformanceType>& lock) {
    if (!active) return SuggestedPerformance::PowerSaving;
    return lock.Max() == ProviderBase::HighPerformanceType::High ? SuggestedPerformance::SustainedHigh
                                                                 : SuggestedPerformance::SustainedLow;
}

// Handles text of nothing but blanks too: find_first_not_of gives npos, which erases everything,
// and npos + 1 wraps to 0 for the second erase. Inner blanks stay, so " a b\n" becomes "a b".
std::string Trimmed(std::string text) {
    constexpr const char* kBlanks = " \t\r\n";
    text.erase(0, text.find_first_not_of(kBlanks));
    return text.erase(text.find_last_not_of(kBlanks) + 1);
}

/// Throws the reason when the answer is no picture.
Ref<Texture> ToTexture(const HttpResponse& response) {
    if (!response.Succeeded()) throw std::runtime_error(response.error);
    const auto* bytes = reinterpret_cast<const uint8_t*>(response.body.data());
    return Content::Add(std::make_unique<Texture>(DecodePicture({bytes, response.body.size()})));
}

}  // namespace

DESCRIBE_TYPE(Provider) {}

// Folds the headset types into fewer models; a headset used over a link counts as the same model
// as without it. A type with no case here becomes Unidentified.
HeadsetModels Provider::ConvertHeadsetModel(HeadsetType systemHeadset) {
    switch (systemHeadset) {
        case HeadsetType::Quest:
        case HeadsetType::LinkQuest: return HeadsetModels::Quest;
        case HeadsetType::Quest2:
        case HeadsetType::LinkQuest2: return HeadsetModels::Quest2;
        case HeadsetType::QuestPro:
        case HeadsetType::Quest3: return HeadsetModels::Quest3;
        case HeadsetType::RiftDK1:
        case HeadsetType::RiftDK2:
        case HeadsetType::RiftCV1:
        case HeadsetType::RiftCB: return HeadsetModels::Rift;
        case HeadsetType::RiftS: return HeadsetModels::RiftS;
        default: return HeadsetModels::Unidentified;
    }
}

void Provider::OnCreate() {
    ProviderBase::OnCreate();
    // Only the provider that is the Instance after the base call goes on; another one changes no
    // headset settings and builds no services.
    if (Instance != this) return;

    const Headset& headset = Headset::Get();
    HeadsetModel = headset.Name();
    GenericHeadsetModel = ConvertHeadsetModel(headset.Type());
    if (headset.Type() == HeadsetType::Quest) RenderSettings::Get().textureLimit = 1;
    SetHighPerformanceModeCPU(false);
    SetHighPerformanceModeGPU(false);

    // A name chosen for the run, or in the preferences, is a user of its own, so that two players of one account stay
    // apart; otherwise the account is the user, shown by its owner's name where the machine has it.
    const SystemInfo& system = SystemInfo::Get();
    // CleanPlayerName gives an empty string for a name it refuses, such as one of 33 characters,
    // so a refused name for the run falls through to the preferences, and a refused one there
    // falls through to the account.
    std::string chosen = CleanPlayerName(*LocalOnlineServices::ChosenName);
    if (chosen.empty()) chosen = CleanPlayerName(Runtime::Prefs().GetString(LocalOnlineServices::kNameKey));
    // May still be empty when the machine's full name is missing or refused; the services then
    // show the account's own name.
    const std::string shown = chosen.empty() ? CleanPlayerName(system.fullName) : chosen;
    m_services =
        std::make_unique<LocalOnlineServices>(Runtime::DataFolder(), chosen.empty() ? system.loginName : chosen, shown);
    // The handler is in place before OnStart begins the initialisation, so a join request may
    // reach OnJoinIntent before UserId and UserName are set.
    m_services->SetJoinIntentHandler(Handler<JoinIntent>(&Provider::OnJoinIntent));
}

void Provider::OnStart() {
    ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(this, &Provider::UpdateFoveatedRendering);
    StartRoutine(InitialiseServices());
}

void Provider::OnFrame() {
    const int count = Headset::Get().RecentreCount();
    // The exchange stores the new count and returns the old one, so a recentring is reported once,
    // and several between two frames, say from 3 to 5, raise a single event.
    if (std::exchange(m_lastResetCount, count) != count) OnHmdReset.Raise();
}

// Late, so that a time scale set during this frame still gets exactly one physics step in the next.
void Provider::OnLateFrame() {
    const Headset& headset = Headset::Get();
    // A time scale of 0 would give a step of 0, and a refresh rate of 0 cannot be divided by; in
    // both cases the previous step stays. At scale 0.5 and 90 Hz the step is 0.5 / 90, about
    // 0.0056, which is the game time that one displayed frame covers.
    if (headset.IsInitialised() && Time::Scale() > 0 && headset.RefreshRate() > 0) {
        Time::SetPhysicsStep(Time::Scale() / headset.RefreshRate());
    }
}

void Provider::SetHighPerformanceModeCPU(bool active) {
    Headset::Get().Hints.cpu = LevelFor(active, HighPerformanceModeCPU);
}

void Provider::SetHighPerformanceModeGPU(bool active) {
    Headset::Get().Hints.gpu = LevelFor(active, HighPerformanceModeGPU);
}

void Provider::SceneLoaded() {
    ProviderBase::SceneLoaded();
    UpdateFoveatedRendering();
}

// Runs after scene loads and on application state changes, so the hint is set anew each time. A
// headset without foveation keeps its hint untouched.
void Provider::UpdateFoveatedRendering() {
    if (Headset::Get().SupportsFoveation()) Headset::Get().Hints.foveation = FoveationLevel::High;
}

// Polls once a frame with no time limit, so the later steps, and CompleteInitialisation with them,
// are reached only once IsInitialised has turned true.
Routine Provider::InitialiseServices() {
    m_services->BeginInitialisation();
    while (!m_services->IsInitialised()) co_await NextFrame();
    m_services->GetAgeCategory(Handler<AgeCategory>(&Provider::OnUserAgeCategoryReceived));
}

void Provider::OnUserAgeCategoryReceived(const Answer<AgeCategory>& answer) {
    Preferences& preferences = Runtime::Prefs();
    if (answer.error || !answer.data) {
        // Without a category from the platform, the stored flag decides: any value but 0 restricts
        // the player.
        AgeRestrictionsEnabled = preferences.GetInt(UserAgeCategoryKey) != 0;
        Logging::LogAlways(
            fmt::format("Could not read the age category from the {} platform, "
                        "so using cached age restriction, AgeRestrictionsEnabled: {} because:{}",
                        m_services->Name(), AgeRestrictionsEnabled, answer.error.value_or(OnlineError()).message));
    } else {
        // Only Child restricts. Unknown, Teen and Adult all go on to the account lookup below.
        AgeRestrictionsEnabled = answer.data == AgeCategory::Child;
        Logging::LogAlways(
            fmt::format("AgeRestrictionsEnabled: {} age category: {}", AgeRestrictionsEnabled, EnumName(*answer.data)));
        if (AgeRestrictionsEnabled) {
            preferences.SetInt(UserAgeCategoryKey, 1);
            preferences.Save();
        }
    }

    if (!AgeRestrictionsEnabled) return m_services->GetLoggedInUser(Handler<OnlineUser>(&Provider::OnUserLoaded));
    // The platform is not asked who a restricted player is. The id is the made-up name with a
    // second random suffix, so the name has to be set first.
    UserName = "Kenvo" + Utils::RandomString(kAnonymousSuffixLength);
    UserId = UserName + Utils::RandomString(kAnonymousSuffixLength);
    CompleteInitialisation();
}

void Provider::OnUserLoaded(const Answer<OnlineUser>& answer) {
    if (!HoldsUser(answer)) return CompleteInitialisation();
    // Kept before the name is asked for: if GetUser then fails, the player still has the
    // platform's id, and UserName stays as it was.
    UserId = std::to_string(answer.data->id);
    m_services->GetUser(answer.data->id, Handler<OnlineUser>(&Provider::OnUserGet));
}

void Provider::OnUserGet(const Answer<OnlineUser>& answer) {
    if (HoldsUser(answer)) UserName = answer.data->displayName;
    CompleteInitialisation();
}

// Logs the reason when there is no user, so callers only choose how to go on. They may read the
// data only after true, since an answer can lack both error and data.
bool Provider::HoldsUser(const Answer<OnlineUser>& answer) const {
    if (answer.error) {
        Logging::LogError(fmt::format("Error retrieving User. Error code: {} | Error message: {}", answer.error->code,
                                      answer.error->message),
                          this);
    } else if (!answer.data) {
        Logging::LogError("Error retrieving User. Error message: the answer holds no user", this);
    }
    return !answer.error && answer.data;
}

void Provider::GetUserAvatarTexture(const std::string& userId, AvatarImageSize /*size*/,
                                    Callback<Ref<Texture>> callback) {
    const std::optional<uint64_t> id = ParseUserId(userId);
    // Here the callback runs with null before this method returns, while otherwise it runs in a
    // later frame; callers must cope with both. Text such as "12a" is no id.
    if (AgeRestrictionsEnabled || !id) return callback(nullptr);
    m_services->GetUser(*id, Handler<OnlineUser>([this, callback](const Answer<OnlineUser>& answer) {
        if (answer.error || !answer.data) return callback(nullptr);
        StartRoutine(FetchPlayerImage(Trimmed(answer.data->imageUrl), callback));
    }));
}

// The url is taken by value because the routine outlives the call that starts it.
Routine Provider::FetchPlayerImage(std::string url, Callback<Ref<Texture>> callback) {
    // This reference is held across the co_await, so m_avatars must not move or erase its entries
    // while a fetch is under way.
    Ref<Texture>& avatar = m_avatars[url];
    if (!avatar && !url.empty()) {
        const HttpResponse response = co_await Web::Send({.url = url});
        try {
            // Two fetches of one url can overlap. The first to finish fills the entry, and the
            // second keeps that texture instead of replacing it.
            if (!avatar) avatar = ToTexture(response);
        } catch (const std::runtime_error& error) {
            Logging::LogError(fmt::format("Couldn't retrieve {}! Error: {}", url, error.what()));
        }
    }
    // Null for an empty url or a failed fetch. A failure leaves the entry null, so the next call
    // for that url tries again.
    callback(avatar);
}

// False can also mean that the state is not known yet: the first call only sends the request, and
// a later call returns the cached answer.
bool Provider::IsAchievementUnlocked(const std::string& achievementID) {
    const auto cached = m_achievementUnlockStates.find(achievementID);
    if (cached != m_achievementUnlockStates.end()) return cached->second;
    // bind_front stores its own copy of the id, which the handler needs because the caller's
    // string may be gone when the answer comes.
    m_services->GetAchievementProgress({achievementID}, Handler<std::vector<AchievementProgress>>(std::bind_front(
                                                            &Provider::OnUnlockStateReceived, this, achievementID)));
    return false;
}

void Provider::OnUnlockStateReceived(const std::string& achievementID, const Progress& answer) {
    if (answer.error) {
        return Logging::LogError(fmt::format("[Achievement] {} IsUnlocked error! Code: {} | Message: {}", achievementID,
                                             answer.error->code, answer.error->message),
                                 this);
    }
    if (!answer.data) return Logging::LogError("[Achievement] " + achievementID + " IsUnlocked data is null!", this);
    for (const AchievementProgress& entry : *answer.data) {
        // An achievement missing from the answer, as one without progress may be, is not cached,
        // so the next query asks the platform again.
        if (entry.name == achievementID) m_achievementUnlockStates[achievementID] = entry.isUnlocked;
    }
}

bool Provider::UnlockAchievement(const std::string& achievementID) {
    const auto onAnswer = [this, achievementID](const Answer<AchievementUpdate>& answer) {
        if (answer.error) {
            Logging::LogError(fmt::format("[Achievement] {} Unlock error! Code: {} | Message: {}", achievementID,
                                          answer.error->code, answer.error->message),
                              this);
        } else if (answer.data) {
            // Reached on success even when the achievement had been unlocked before, since
            // justUnlocked is not looked at.
            m_achievementUnlockStates[achievementID] = true;
            ProviderBase::UnlockAchievement(achievementID);
        }
    };
    m_services->UnlockAchievement(achievementID, Handler<AchievementUpdate>(onAnswer));
    // The outcome is not known yet, so the result is false even for an unlock that later succeeds.
    return false;
}

void Provider::IncrementStat(const std::string& statID, int incrementAmount) {
    m_services->AddAchievementCount(statID, incrementAmount);
}

// Raises a count to at least toValue. The platform can only add, so the current count is read
// first, with one read at a time per stat. The map entry marks a read under way, and its value
// holds the highest target asked for meanwhile: after SetStat with 10, then 12, then 8, the read
// for 10 goes on and 12 waits.
void Provider::SetStat(const std::string& statID, int toValue) {
    const auto [stat, isFirst] = m_statsInProgress.try_emplace(statID);
    if (isFirst) return RequestCount(statID, toValue);
    stat->second = std::max(stat->second.value_or(toValue), toValue);
}

void Provider::RequestCount(const std::string& statID, int toValue) {
    m_services->GetAchievementProgress({statID}, Handler<std::vector<AchievementProgress>>(std::bind_front(
                                                     &Provider::OnCountReceived, this, statID, toValue)));
}

void Provider::OnCountReceived(const std::string& statID, int toValue, const Progress& answer) {
    if (answer.error) {
        Logging::LogError(answer.error->message);
    } else if (answer.data) {
        // An empty answer means no progress, hence 0. An answer that holds only other names leaves
        // the count at toValue, so nothing is added on a guess.
        int64_t current = answer.data->empty() ? 0 : toValue;
        for (const AchievementProgress& entry : *answer.data) {
            if (entry.name == statID) current = std::max<int64_t>(entry.count, 0);
        }
        // With 3 stored and a target of 10, 7 is added. As current is at least 0, the difference
        // never exceeds toValue and fits an int.
        if (current < toValue) IncrementStat(statID, static_cast<int>(toValue - current));
    }
    // Runs after an error too, or the stat would stay marked as being read and later targets would
    // only wait. The entry must be gone before SetStat, which otherwise sends no request. Requests
    // take effect in order, so the new read sees the count just added.
    if (const std::optional<int> next = m_statsInProgress.extract(statID).mapped()) SetStat(statID, *next);
}

Task<std::optional<AuthenticationValues>> Provider::NetworkAuthenticationStart() {
    TaskSource<std::optional<AuthenticationValues>> source;
    // The handler owns a copy of the source, because the local one is gone by the time the proof
    // arrives. Failure completes the task with nullopt, so whoever awaits it is not left waiting.
    m_services->GetUserProof(Handler<std::string>([this, source](const Answer<std::string>& proof) mutable {
        if (proof.error || !proof.data) {
            Logging::LogError(fmt::format("{}: Error getting user proof. Error Message:{} ", m_services->Name(),
                                          proof.error.value_or(OnlineError()).message),
                              this);
            Logging::LogError("GetUserProof was canceled:false was faulted;false,token canceled:true");
            return source.Complete(std::nullopt);
        }
        // UserId is read when the proof arrives, not when the method is called. The nonce is the
        // credential itself and must stay out of the log.
        source.Complete(AuthenticationValues{.authType = m_services->Name(),
                                             .userId = UserId,
                                             .parameters = {{"appid", m_services->ApplicationId()},
                                                            {"authParamIndex", "1"},
                                                            {"userid", UserId},
                                                            {"nonce", *proof.data}}});
    }));
    return source.GetTask();
}

void Provider::RequestMicrophonePermission() {
    if (!m_services->HasPermission(kMicrophonePermission)) m_services->RequestPermission(kMicrophonePermission);
}

bool Provider::HasMicrophonePermission() const { return m_services->HasPermission(kMicrophonePermission); }

void Provider::IsMicrophoneAvailable(Callback<bool> onComplete) {
    // An error and an answer without data both count as no microphone, so onComplete still gets
    // its one call.
    m_services->GetMicrophoneAvailability(
        [onComplete](const Answer<bool>& answer) { onComplete(!answer.error && answer.data.value_or(false)); });
}

void Provider::SetPresenceMultiplayer(bool isJoinable) {
    // The invite is turned into text at this moment, so a later change to it reaches the published
    // presence only through another call. The same text serves as lobby id and message.
    const std::string payload = InviteData::Create().ToJsonString();
    m_services->SetGroupPresence({.destination = std::string(DeepLinkSocialHub),
                                  .lobbySessionId = payload,
                                  .deeplinkMessageOverride = payload,
                                  .isJoinable = isJoinable});
}

void Provider::ClearPresence() { m_services->ClearGroupPresence(); }

void Provider::InvitePlayers() { m_services->OpenInvitePanel(); }

void Provider::OnJoinIntent(const Answer<JoinIntent>& notification) {
    if (notification.error) return Logging::LogError("OnJoinIntent: " + notification.error->message);
    // A notification with neither error nor data is dropped silently.
    if (!notification.data) return;
    // The lobby id and the message hold a private room's code, so they stay out of the log.
    const JoinIntent& intent = *notification.data;
    Logging::LogAlways("OnJoinIntent: " + intent.destination);
    HandleDeeplink(intent.destination, intent.lobbySessionId, intent.lobbySessionId);
}

}  // namespace orvex::Platform
