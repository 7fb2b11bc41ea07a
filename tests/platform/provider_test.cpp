/*
 * Tests the platform provider together with the local online services: user, names, age limits,
 * achievements, stats, avatars, login, invites and presence. StartPlatform brings up a provider,
 * and Step lets pending requests be answered. StartRuntime begins another run on the same data
 * folder, which shows what is remembered between runs. MakeFail lets one kind of request fail with
 * the code and message that the expected errors quote.
 */
#include "platform/provider.h"

#include "engine/http/web.h"
#include "engine/net/runner.h"
#include "engine/render/assets/picture.h"
#include "engine/scene/runtime.h"
#include "engine/system/files.h"
#include "engine/system/log.h"
#include "engine/system/preferences.h"
#include "engine/system/system_info.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex::Platform {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using ProviderTest = PlatformTest;

// Steps five times first, so that stat updates under way can finish, and then asks the services
// directly instead of the provider. A result of -1 means that no answer came, as distinct from a
// count of 0.
int64_t CountOf(PlatformTest& test, const std::string& stat) {
    test.Step(5);
    int64_t count = -1;
    test.Services().GetAchievementProgress({stat}, [&](const auto& answer) { count = answer.data->at(0).count; });
    test.Step();
    return count;
}

TEST_F(ProviderTest, InitialisesOnceWithAUserWhoOutlastsTheRun) {
    int announcements = 0;
    // Has to come before StartPlatform, or the one announcement would be missed.
    ProviderBase::OnPlatformProviderInitialized->Subscribe(&listener, [&] { ++announcements; });
    Provider& provider = StartPlatform();
    const std::string id = provider.UserId;
    EXPECT_THAT(id, MatchesRegex("[1-9][0-9]+"));
    const SystemInfo& system = SystemInfo::Get();
    EXPECT_EQ(provider.UserName, system.fullName.empty() ? system.loginName : system.fullName);
    EXPECT_EQ(provider.CacheUserDataPath, DataFolder().string() + "/LocalCache/");

    // A second provider removes its component and neither takes over the instance nor announces
    // itself.
    const Object& second = Spawn(R"({ "Provider": {} })");
    Step(10);
    EXPECT_FALSE(second.GetComponent<Provider>());
    EXPECT_EQ(ProviderBase::Instance.Get(), &provider);
    EXPECT_EQ(announcements, 1);

    // The same id in a new run shows that the user is stored and not made up at each start.
    StartRuntime();
    EXPECT_EQ(StartPlatform().UserId, id);
}

TEST_F(ProviderTest, ANameChosenForTheRunOrInThePreferencesIsAUserOfItsOwn) {
    const std::string own = StartPlatform().UserId;

    StartRuntime();
    // The spaces around the name are dropped before it selects a user.
    Runtime::Prefs().SetString(LocalOnlineServices::kNameKey, "  Bo  ");
    const Provider& preferred = StartPlatform();
    EXPECT_EQ(preferred.UserName, "Bo");
    const std::string bo = preferred.UserId;
    EXPECT_NE(bo, own);

    StartRuntime();
    // Both sources are set in this run, so Ana can only win by taking precedence over the
    // preferences.
    Runtime::Prefs().SetString(LocalOnlineServices::kNameKey, "Bo");
    *LocalOnlineServices::ChosenName = "Ana";
    const Provider& chosen = StartPlatform();
    EXPECT_EQ(chosen.UserName, "Ana") << "the run's name before the preferences'";
    EXPECT_NE(chosen.UserId, bo);
    EXPECT_NE(chosen.UserId, own);

    StartRuntime();
    // No name is chosen for this run. If the choice of the last run still held, the user would be
    // Ana and not Bo.
    Runtime::Prefs().SetString(LocalOnlineServices::kNameKey, "Bo");
    EXPECT_EQ(StartPlatform().UserId, bo) << "the same name is the same user in the next run";
}

TEST(PlayerNames, KeepWhatCanBeSeenAndAreRefusedWhenEmptyTooLongOrWithControlCharacters) {
    // Pairs of a typed name and its cleaned form, where an empty form means refused. Spaces are
    // trimmed and runs of them become one, but a tab or line break refuses the whole name, even at
    // the end. Invisible characters, direction marks and broken bytes are dropped, and an e with a
    // separate diaeresis becomes one character. The limit of 32 applies after this: 32 letters
    // with two invisible characters pass, 33 letters do not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ana", "Ana"},
        {"  Ana   Lima ", "Ana Lima"},
        {"Zoë", "Zoë"},
        {"   ", ""},
        {"", ""},
        {"a\nb", ""},
        {"tab\t", ""},
        {"<size=1000%>Ana</size>", "<size=1000%>Ana</size>"},  // letters: labels draw names without markup
        {"ro\u200Bot\u200D", "root"},
        {"\u202Eana\u202C\u2067", "ana"},
        {"\u2800\u3164\u115F\u034F", ""},
        {"x\xFF\xC3", "x"},
        {"Zoe\u0308", "Zo\u00EB"},
        {std::string(32, 'x'), std::string(32, 'x')},
        {std::string(33, 'x'), ""},
        {std::string(32, 'x') + "\u200B\u200B", std::string(32, 'x')},
    };
    for (const auto& [name, clean] : cases) EXPECT_EQ(CleanPlayerName(name), clean) << name;
    // Characters are counted, not bytes.
    std::string umlauts;
    // Each ü takes two bytes in UTF-8, so this name has 64 bytes and still fits.
    for (int index = 0; index < 32; ++index) umlauts += "ü";
    EXPECT_EQ(CleanPlayerName(umlauts), umlauts);
}

TEST_F(ProviderTest, AChildIsAnonymousAndRememberedOnlyWhileThePlatformCannotSay) {
    SetAgeCategory(AgeCategory::Child);
    // No error is expected although this request would fail: a child's name and id do not depend
    // on it.
    MakeFail(Request::LoggedInUser);
    Provider& child = StartPlatform();
    EXPECT_THAT(child.UserName, MatchesRegex("Kenvo[A-Z0-9]{4}"));
    // The id is the generated name with four more characters, so a name like KenvoAB12 could have
    // the id KenvoAB12CD34.
    EXPECT_THAT(child.UserId, MatchesRegex(child.UserName + "[A-Z0-9]{4}"));
    // The same destination gives other users an invite. A child gets none.
    child.HandleDeeplink("socialhub", std::nullopt, "room");
    EXPECT_FALSE(child.HasInvite());

    StartRuntime();
    SetAgeCategory(AgeCategory::Teen);
    EXPECT_FALSE(StartPlatform().AgeRestrictionsEnabled);

    StartRuntime();
    // The run before was told Teen, yet without an answer about the age this run applies the
    // restrictions.
    MakeFail(Request::AgeCategory);
    EXPECT_TRUE(StartPlatform().AgeRestrictionsEnabled);
}

TEST_F(ProviderTest, InitialisesWithWhatItHasWhenAUserRequestFails) {
    // Without the logged-in user there is no id. When only the request for the user's details
    // fails, the id is known and just the name stays empty. The provider starts in both cases.
    for (const Request request : {Request::LoggedInUser, Request::User}) {
        StartRuntime();
        MakeFail(request);
        const ExpectedErrors errors{"Error retrieving User. Error code: 7 | Error message: out of order"};
        const Provider& provider = StartPlatform();
        EXPECT_EQ(provider.UserId.empty(), request == Request::LoggedInUser);
        EXPECT_EQ(provider.UserName, "");
    }
}

TEST_F(ProviderTest, ADamagedStoreIsSetAside) {
    // WriteFile returns false when it succeeds, hence ASSERT_FALSE. The text breaks off in the
    // middle, so it cannot be parsed, and its exact content must survive under the other name
    // while a new user is created.
    ASSERT_FALSE(WriteFile(DataFolder() / "platform.json", "{ \"users\": "));
    EXPECT_NE(StartPlatform().UserId, "");
    EXPECT_EQ(ReadFile(DataFolder() / "platform.json.damaged"), "{ \"users\": ");
}

TEST_F(ProviderTest, FollowsTheHeadset) {
    Provider& provider = StartPlatform(HeadsetType::LinkQuest2);
    EXPECT_EQ(provider.GenericHeadsetModel, HeadsetModels::Quest2);
    EXPECT_TRUE(provider.ActiveDevice.IsValid());

    int recentres = 0;
    provider.OnHmdReset.Subscribe(&listener, [&] { ++recentres; });
    headset->Recentre();
    headset->Device().refreshRate = 90;
    headset->Device().supportsFoveation = true;
    // The physics step is the time scale divided by the refresh rate, here 0.5 / 90 or about
    // 0.0056 seconds. The later scale of 0 must leave that value alone, as the step would
    // otherwise become 0.
    Time::SetScale(0.5f);
    Step(2);
    Time::SetScale(0);
    Step();
    EXPECT_EQ(recentres, 1);
    EXPECT_EQ(Time::PhysicsStep(), 0.5f / 90);

    provider.SceneLoaded();
    EXPECT_EQ(Headset::Get().Hints.foveation, FoveationLevel::High);
}

TEST_F(ProviderTest, TheHighestLockedPerformanceLevelIsSuggested) {
    // The hints are read without a Step in between, so locking and releasing have to take effect
    // at once. Only the processor is locked, and the graphics hint stays at PowerSaving.
    auto& lock = SpawnPlatform().HighPerformanceModeCPU;
    const HeadsetHints& hints = Headset::Get().Hints;
    const Entity other;
    lock.Lock(&listener, Provider::HighPerformanceType::High);
    // A lower level does not displace the higher one. It shows only when High is released, as
    // SustainedLow.
    lock.Lock(&other, Provider::HighPerformanceType::Medium);
    EXPECT_EQ(hints.cpu, SuggestedPerformance::SustainedHigh);
    EXPECT_EQ(hints.gpu, SuggestedPerformance::PowerSaving);
    lock.Release(&listener);
    EXPECT_EQ(hints.cpu, SuggestedPerformance::SustainedLow);
    lock.Release(&other);
    EXPECT_EQ(hints.cpu, SuggestedPerformance::PowerSaving);
}

TEST_F(ProviderTest, AnAchievementStaysUnlockedWhenItIsUnlockedAgain) {
    AnalyticsRecorder analytics;
    Provider& provider = StartPlatform();
    // Discards the events of the start, so that the list below holds only those of the unlocks.
    analytics.Take();
    for (int i = 0; i < 2; ++i) {
        // The name contains path characters and has to work as a plain name. Unlocking it a second
        // time keeps it unlocked and is reported again, while the failed unlock of the other one
        // adds no event.
        provider.UnlockAchievement("../first cut");
        Step();
        EXPECT_TRUE(provider.IsAchievementUnlocked("../first cut"));
    }
    MakeFail(Request::UnlockAchievement);
    const ExpectedErrors errors{"[Achievement] other Unlock error! Code: 7 | Message: out of order"};
    provider.UnlockAchievement("other");
    Step();
    EXPECT_THAT(analytics.TakeNames(), ElementsAre("AchievementUnlocked", "AchievementUnlocked"));

    StartRuntime();
    Provider& later = StartPlatform();
    EXPECT_FALSE(later.IsAchievementUnlocked("../first cut")) << "not known until the platform has answered";
    // Asked here only to have it looked up too. After the step, false for this one is an answer
    // from the services and not just a lack of knowledge.
    later.IsAchievementUnlocked("other");
    Step();
    EXPECT_TRUE(later.IsAchievementUnlocked("../first cut"));
    EXPECT_FALSE(later.IsAchievementUnlocked("other"));
}

TEST_F(ProviderTest, OverlappingStatsRiseExactlyToTheHighestValue) {
    Provider& provider = StartPlatform();
    // There is no Step between the calls, so all the updates are under way together. Adding the
    // values up would give 17 apples and 6 bombs instead of 9 and 2.
    for (const int value : {3, 9, 5}) {
        provider.SetStat("apples", value);
        provider.SetStat("bombs", 2);
    }
    EXPECT_EQ(CountOf(*this, "apples"), 9);
    EXPECT_EQ(CountOf(*this, "bombs"), 2);
    // A value below the stored one changes nothing.
    provider.SetStat("apples", 4);
    EXPECT_EQ(CountOf(*this, "apples"), 9);

    const ExpectedErrors errors{"out of order"};
    // The failure strikes the update to 20 and is lifted before the one to 12. A result of 12
    // shows that the failed value is dropped and does not hold back later updates.
    MakeFail(Request::AchievementProgress);
    provider.SetStat("apples", 20);
    LocalOnlineServices::Simulated->failures.clear();
    provider.SetStat("apples", 12);
    EXPECT_EQ(CountOf(*this, "apples"), 12);
}

TEST_F(ProviderTest, AvatarsComeOnlyFromTheWeb) {
    TestServer server;
    const std::filesystem::path picture = DataFolder() / "face.png";
    // A real picture of one red pixel. It is both served over the web and named by a file address,
    // so the file is refused for its address and not for its content.
    ASSERT_TRUE(WritePng({{1, 1}, {255, 0, 0, 255}}, picture));
    server.SetHandler([png = *ReadFile(picture)](const auto& request) {
        return TestServer::Reply{.body = request.path == "/face" ? png : "<html>"};
    });
    Json users;
    // Users 1 to 4 have, in turn, a web address with spaces around it, a blank one, a file on disk
    // and a web page that is no picture.
    for (const std::string& url :
         {" " + server.Url("/face") + " ", std::string(" "), "file://" + picture.string(), server.Url("/page")}) {
        users.Set(std::to_string(users.Size() + 1), Json::Object({{"imageUrl", url}}));
    }
    ASSERT_FALSE(WriteFile(DataFolder() / "platform.json", Json::Object({{"users", users}}).Dump()));

    Provider& provider = StartPlatform();
    const ExpectedErrors errors{"Couldn't retrieve file://", "/page! Error: "};
    // No user has the last three ids, and 1x must not be read as 1. Each request is answered
    // exactly once, with a texture for the first user only.
    for (const std::string id : {"1", "2", "3", "4", "5", "1x", ""}) {
        std::vector<bool> answers;
        provider.GetUserAvatarTexture(
            id, Provider::AvatarImageSize::Small,
            {&listener, [&](Ref<Texture> avatar) { answers.push_back(static_cast<bool>(avatar)); }});
        // The user has to be looked up before there is a download to wait for, and the finished
        // picture needs further steps to reach the callback.
        Step();
        ASSERT_TRUE(Web::WaitUntilIdle(60));
        Step(2);
        EXPECT_THAT(answers, ElementsAre(id == "1")) << id;
    }
}

TEST_F(ProviderTest, ALoginCarriesAFreshProofOrNothing) {
    Provider& provider = StartPlatform();
    // Started before MakeFail and answered in the same Step as the refused one: a failure affects
    // only requests made after it is set.
    const auto login = provider.NetworkAuthenticationStart();
    MakeFail(Request::UserProof);
    const auto refused = provider.NetworkAuthenticationStart();
    const ExpectedErrors errors{"Local: Error getting user proof. Error Message:out of order ", "token canceled:true"};
    Step();

    using testing::Pair;
    EXPECT_THAT(login.Result().value().parameters,
                ElementsAre(Pair("appid", testing::_), Pair("authParamIndex", "1"), Pair("userid", provider.UserId),
                            Pair("nonce", testing::SizeIs(64))));
    // A refused proof yields no login data at all, so nothing incomplete can be used to connect.
    EXPECT_FALSE(refused.Result());
}

TEST_F(ProviderTest, DeepLinksBecomeInvites) {
    Provider& provider = StartPlatform();
    const std::string version = Session::NetworkVersion();
    // A message that is a JSON object becomes the invite as it stands, and the lobby is ignored.
    // Broken JSON gives no invite. Any other text is passed over, and the lobby names the room.
    // Without a message, an empty lobby gives a private invite with no room, while no lobby at all
    // gives a public one. The destination must match in case.
    const struct {
        const char* destination;
        std::optional<std::string> message, lobby;
        std::optional<InviteData> expected;
    } cases[] = {
        {"socialhub", R"({"m_version":"9","m_roomName":"R","m_isPublic":true})", "L", InviteData{"9", {}, "R", true}},
        {"socialhub", "{}", "L", InviteData()},
        {"socialhub", "{broken", "L", std::nullopt},
        {"socialhub", "hello", "L", InviteData{version, "eu", "L", false}},
        {"socialhub", {}, "", InviteData{version, "eu", {}, false}},
        {"socialhub", {}, {}, InviteData{version, {}, {}, true}},
        {"SocialHub", "{}", "L", std::nullopt},
    };
    int received = 0;
    provider.OnInviteReceived.Subscribe(&listener, [&] { ++received; });
    for (const auto& [destination, message, lobby, expected] : cases) {
        // Cleared for each case, so that a rejected link cannot pass with the invite of the case
        // before. Clearing does not count as receiving an invite.
        provider.SetInvite(std::nullopt);
        provider.HandleDeeplink(destination, message, lobby);
        EXPECT_EQ(provider.Invite(), expected) << message.value_or("no message");
        EXPECT_EQ(std::exchange(received, 0), expected ? 1 : 0);
    }
}

TEST_F(ProviderTest, PresenceFollowsTheSessionAndCanBeJoinedWithoutLoggingItsCode) {
    Provider& provider = StartPlatform();
    provider.SceneLoaded();
    FakeSession session;
    // Four players fill the session, so its presence cannot be joined. It can once the count is 3
    // and the disconnect event has had the presence published again.
    session.players = 4;
    engine::net::Runner& runner = Spawn<engine::net::Runner>(R"({ "name": "Runner", "Runner": {} })");
    const engine::net::PlayerRef player = engine::net::PlayerRef::FromIndex(2);
    // A failed start publishes nothing.
    Session::OnStartGame->Raise(false);
    EXPECT_FALSE(Services().Presence());
    Session::OnStartGame->Raise(true);
    EXPECT_FALSE(Services().Presence().value().isJoinable);
    session.players = 3;
    Session::OnPlayerDisconnected->Raise(runner, player);
    const GroupPresence presence = Services().Presence().value();
    EXPECT_TRUE(presence.isJoinable);
    EXPECT_EQ(presence.lobbySessionId, R"({"m_version":")" + Session::NetworkVersion() +
                                           R"(","m_region":"us","m_roomName":"QX7P","m_isPublic":false})");

    Session::OnSessionEnded->Raise(engine::net::ShutdownReason::Ok);
    // A connection event that comes after the end must not bring the presence back, even though
    // the fake session still exists.
    Session::OnPlayerConnected->Raise(runner, player);
    EXPECT_FALSE(Services().Presence());

    // Checks each line logged from here to the end of the test, which includes the handling of the
    // join intent that carries the room code.
    const LogListener log([](LogLevel, std::string_view line) { EXPECT_THAT(line, Not(testing::HasSubstr("QX7P"))); });
    // What was published comes back as a join intent and has to give the same invite that the
    // running session creates.
    Services().ReceiveJoinIntent({presence.destination, presence.lobbySessionId, presence.deeplinkMessageOverride});
    Step();
    EXPECT_EQ(provider.Invite(), InviteData::Create());
}

TEST_F(ProviderTest, TheInvitePanelShowsThePublishedSessionAndAStartingInviteArrivesAsAJoinIntent) {
    Provider& provider = StartPlatform();
    provider.SceneLoaded();
    std::vector<InviteData> shown;
    LocalOnlineServices::OnInvitePanelOpened->Subscribe(&listener,
                                                        [&](const InviteData& invite) { shown.push_back(invite); });
    provider.InvitePlayers();
    EXPECT_TRUE(shown.empty()) << "there is nothing to invite to";
    // The panel needs a session that has been published, so the fake session alone is not enough
    // and the start event is raised too.
    FakeSession session;
    Session::OnStartGame->Raise(true);
    provider.InvitePlayers();
    EXPECT_THAT(shown, ElementsAre(InviteData::Create()));

    // A game started with an invite hears of it once it listens, as it would from the platform.
    StartRuntime();
    const std::string payload = InviteData::Create("482913", false, std::nullopt).ToJsonString();
    *LocalOnlineServices::LaunchIntent = JoinIntent{"socialhub", payload, payload};
    Provider& invited = StartPlatform();
    // The intent arrives in a step after the start and is then cleared, so it is delivered only
    // once.
    Step();
    EXPECT_EQ(invited.Invite(), InviteData::Create("482913", false, std::nullopt));
    EXPECT_FALSE(*LocalOnlineServices::LaunchIntent);
}

TEST_F(ProviderTest, WithoutMultiplayerConnectingIsRefused) {
    // No fake session stands in here, so connecting answers with false and logs the reason.
    const ExpectedErrors errors{"multiplayer is not available"};
    EXPECT_FALSE(Session::Connect({}));
    EXPECT_FALSE(Session::InGame());
}

}  // namespace
}  // namespace orvex::Platform
