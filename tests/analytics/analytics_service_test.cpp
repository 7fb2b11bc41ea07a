/*
 * Checks the game's analytics service from an emitted event to the record that a recorder
 * receives. Events emitted before the platform has started are held, then passed on with
 * parameters that every record shares. The tests cover the order and encoding of those parameters,
 * the ids that outlast a run, and the silence required for child accounts. The last two tests go
 * past the service: one uses the client's own senders, the other the local variant that only logs.
 */
#include "analytics/analytics_service.h"

#include "analytics/analytics_service_local.h"
#include "analytics/client/custom_events.h"
#include "analytics/events/level_events.h"
#include "analytics/events/settings_events.h"
#include "analytics/events/ui_events.h"
#include "core/config/game_config.h"
#include "engine/content/project.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex::Analytics {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Client = Tidewell::Analytics::AnalyticsService;

// Mixes one field type that the service cannot send with two that it can.
class OddEvent : public Tidewell::Analytics::AnalyticsEvent {
    DECLARE_TYPE(OddEvent, Tidewell::Analytics::AnalyticsEvent);

public:
    Vec3 where;
    double precise = 0.1;
    bool flag = true;
};

DESCRIBE_TYPE(OddEvent) {
    FIELD(where);
    FIELD(precise);
    FIELD(flag);
}

class AnalyticsServiceTest : public Platform::PlatformTest {
protected:
    AnalyticsRecorder::Record Send(const auto& event) {
        // Drops what was recorded before, so that the first record left is the one for this event.
        // The platform must have started, or the event is held and there is no record to take.
        analytics.Take();
        AnalyticsService::EmitEvent(event);
        return analytics.Take().at(0);
    }

    AnalyticsRecorder analytics;
};

TEST_F(AnalyticsServiceTest, EarlyEventsWaitForThePlatformAndKeepTheirOrder) {
    int announced = 0;
    Entity counter;  // Goes before the run does, which emits one last event.
    AnalyticsService::OnEventEmitted->Subscribe(&counter, [&] { ++announced; });
    AnalyticsService::EmitEvent(Events::PadOpened());
    AnalyticsService::EmitEvent(Events::PadClosed());
    EXPECT_THAT(analytics.TakeNames(), IsEmpty());

    const std::string userId = StartPlatform().UserId;
    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].Name(), "PadOpened");
    EXPECT_EQ(records[1].Name(), "PadClosed");
    // Held events reach the client without being announced: four records come out, but the count
    // stays at 1.
    EXPECT_EQ(announced, 1) << "only ApplicationStart did not wait";
    // The user id was not known when the pad events were emitted, so it has to be filled in when
    // they are let through.
    for (const auto& record : records) EXPECT_EQ(record.Text("platformUserID"), Client::Encrypt(userId));
}

TEST_F(AnalyticsServiceTest, AChildAccountSendsNothingNotEvenWhatAnEarlierRunLeft) {
    // Makes the first run leave unsent records behind, which the second run could otherwise
    // deliver.
    analytics.server.AlwaysReply({.status = 503});
    StartPlatform();
    StartRuntime();
    const size_t requestsBefore = analytics.server.Requests().size();

    analytics.Connect();
    SetAgeCategory(Platform::AgeCategory::Child);
    // Emitted before the platform starts, so this event is held first and must then be dropped.
    AnalyticsService::EmitEvent(Events::PadOpened());
    StartPlatform();
    for (int i = 0; i < 20; ++i) AnalyticsService::EmitEvent(Events::PadClosed());
    // Longer than the five seconds after which a queue is normally sent. Ending the run is the
    // last occasion on which anything could go out.
    StepSeconds(6);
    EndRuntime();
    EXPECT_EQ(analytics.server.Requests().size(), requestsBefore);
}

TEST_F(AnalyticsServiceTest, ARecordHasOwnFieldsThenEachBasesThenTheGenericOnes) {
    Platform::FakePlayerStatus player;
    player.inRightHand = "Reed";
    StartPlatform();
    Events::LevelEndClassic classic("classic", "c1", 1, 2, nullptr);
    classic.livesLeft = 3;
    classic.endTime = 0.1f;
    classic.newPersonalBest = true;
    // Passed as its base type on purpose: the record must still carry the name and the fields of
    // the actual type.
    const auto record = Send(static_cast<const Events::LevelEnd&>(classic));

    EXPECT_EQ(record.Name(), "LevelEndClassic");
    // The whole key list is compared, because the order is part of the result: fields of the
    // derived type come before those of its bases, and the shared parameters come last.
    EXPECT_EQ(fmt::to_string(fmt::join(record.Keys(), " ")),
              "livesLost livesLeft endScore endGrade endTime endTimeBonus endAccuracyBonus bombsHit fruitSliced "
              "fruitSkewered maxFruitToSlice newPersonalBest streakCount highestStreakTier gameOverReason gameModeID "
              "levelID setlistNum levelNum attemptAmount bestGrade bestScore bestTime leftHandID rightHandID "
              "platformUserID graphicsDeviceVendor graphicsDeviceName graphicsDeviceType graphicsDeviceVersion "
              "graphicsMemorySize processorType processorCount processorFrequency memorySize sessionId tutorialState "
              "language");
    // An integer fills only its own slot; the other numbers stay zero and the text stays null.
    EXPECT_EQ(record["livesLeft"].Dump(),
              R"({"double_value":0.0,"float_value":0.0,"int_value":3,"string_value":null})");
    // A flag is sent twice, as the number 1 and as the text "true".
    EXPECT_EQ(record["newPersonalBest"].Dump(),
              R"({"double_value":0.0,"float_value":0.0,"int_value":1,"string_value":"true"})");
    EXPECT_EQ(record["endTime"]["float_value"].Dump(), "0.10000000149011612");
    // A grade that was not set in the event stays null, whereas a missing best grade or an empty
    // hand is spelled out as "N/A".
    EXPECT_TRUE(record["endGrade"]["string_value"].IsNull());
    EXPECT_EQ(record.Text("bestGrade"), "N/A");
    EXPECT_EQ(record.Text("leftHandID"), "N/A");
    EXPECT_EQ(record.Text("rightHandID"), "Reed");
    EXPECT_THAT(record.Text("sessionId"), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));

    EXPECT_EQ(record.json["app_info"]["firebase_app_id"], Json("test-app"));
    EXPECT_EQ(record.json["app_info"]["version"], Json(ProjectSettings::Get().version));
    EXPECT_EQ(record.json["app_info"]["install_store"], Json(GameConfig::Instance()->SKU()));
    EXPECT_EQ(record.json["device"]["mobile_model_name"], Json("Scripted"));
    EXPECT_TRUE(record.json["device"]["mobile_brand_name"].IsNull());
}

TEST_F(AnalyticsServiceTest, TheTutorialAndASessionShowInEveryRecord) {
    StartPlatform();
    *Platform::TutorialStatus::State = Platform::TutorialState::Active;
    // The mp parameters are there because a session exists; the key list in the test above, made
    // without one, has none of them.
    const Platform::FakeSession session;
    const auto record = Send(Events::PadOpened());
    EXPECT_EQ(record.Text("tutorialState"), "Active");
    EXPECT_EQ(record.Text("mpSession"), "session-1");
    EXPECT_EQ(record.Text("mpRegion"), "us");
    EXPECT_EQ(record["mpPlayerCount"]["int_value"], Json(2));
    EXPECT_EQ(record.Keys().back(), "mpIsClient");
}

TEST_F(AnalyticsServiceTest, InstallationIdsLastAndOnlyARealUserIdIsHashed) {
    const std::string userId = StartPlatform().UserId;
    EXPECT_EQ(AnalyticsService::Instance().PlatformUserID(), Client::Encrypt(userId));
    const Json first = Send(Events::PadOpened()).json;

    StartRuntime();
    analytics.Connect();
    // The second run has no user to log in, so there is no real id to hash. The error that this
    // logs is expected.
    MakeFail(Request::LoggedInUser);
    const ExpectedErrors errors{"Error retrieving User"};
    StartPlatform();
    EXPECT_EQ(AnalyticsService::Instance().PlatformUserID(), "");
    const Json second = Send(Events::PadOpened()).json;
    // Equal values across two runs, one with a user and one without, show that these ids belong to
    // the installation and not to the account.
    EXPECT_EQ(second["user_id"], first["user_id"]);
    EXPECT_EQ(second["device"], first["device"]);
    EXPECT_EQ(second["device"]["advertising_id"].AsText().size(), 44u);
}

TEST_F(AnalyticsServiceTest, AFieldThatCannotBeSentCostsOnlyItself) {
    StartPlatform();
    const ExpectedErrors errors{"Unhandled type for event OddEvent"};
    const auto record = Send(OddEvent());
    // The vector is declared first, so finding "precise" in front shows that it was left out while
    // the fields after it were kept.
    EXPECT_EQ(record.Keys().front(), "precise");
    EXPECT_EQ(record["precise"]["double_value"], Json(0.1));
}

TEST_F(AnalyticsServiceTest, TheClientsOwnSendersAddNoGenericParameters) {
    const TemporaryFolder folder;
    {
        // With a batch size of 2 the two events below fill one batch and go out without a flush.
        Client client({.endpointUrl = analytics.server.Url(), .defaultBatchSize = 2, .dataFolder = folder.Path()});
        Tidewell::Analytics::CustomEvent::Emit(OddEvent(), client);
        Tidewell::Analytics::PostOpenEvent::Emit("p1", client);
        client.WaitUntilIdle(60);
    }
    const auto records = analytics.TakeSent();
    // The five keys after the event's own come from the client's sender; none of the service's
    // shared parameters, such as sessionId, may appear.
    EXPECT_THAT(records.at(0).Keys(),
                ElementsAre("precise", "flag", "sku", "version", "deviceLanguage", "deviceModel", "isDev"));
    // Here a flag is sent as text only and its number stays 0, unlike in the service's records.
    EXPECT_EQ(records[0]["flag"].Dump(),
              R"({"double_value":0.0,"float_value":0.0,"int_value":0,"string_value":"true"})");
    EXPECT_EQ(records.at(1).Name(), "Post Open");
    EXPECT_EQ(records[1].Text("PostId"), "p1");
}

TEST_F(AnalyticsServiceTest, TheLocalServiceWritesALineForEachParameter) {
    AnalyticsServiceLocal local;
    local.Init();
    std::string logged;
    // Keeps just the latest message, so the test also shows that an event is logged in one piece,
    // with line breaks inside.
    const LogListener log([&](LogLevel, std::string_view line) { logged = line; });
    local.EmitEventInternal(ReflectedEvent::Of(Events::SettingsChangedLanguage{.newLanguage = "French"}));
    // A text that was not set is printed as Null.
    EXPECT_THAT(logged, testing::StartsWith("Local Analytics Service | Got event SettingsChangedLanguage...\n"
                                            "previousLanguage = Null\nnewLanguage = French\nuserID = "));
}

}  // namespace
}  // namespace orvex::Analytics
