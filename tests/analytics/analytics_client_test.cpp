/*
 * Runs the analytics client against a local test server and a temporary folder, and checks what is
 * posted and what stays in the queue file. The fixture numbers its events, so a test can tell from
 * the requests which ones were sent, lost or repeated. Starting a second client on the same folder
 * plays the part of a restart. Most waits go through WaitUntilIdle, because the client works in
 * the background.
 */
#include "analytics/client/analytics_client.h"

#include <numeric>

#include <gmock/gmock.h>

#include "engine/system/files.h"
#include "support/temporary_folder.h"
#include "support/test_server.h"

namespace orvex::Tidewell::Analytics {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Numbers(20, 3) gives 20, 21, 22.
std::vector<int> Numbers(int first, int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

/// Its events are named by number, in the order added.
class AnalyticsClientTest : public testing::Test {
protected:
    // Calling this again destroys the running client before the next one is built, so the new one
    // finds the queue file that the old one left.
    void Start(const std::string& url, int batchSize = 10) {
        m_client.emplace(AnalyticsService::Settings{
            .appId = "app", .endpointUrl = url, .defaultBatchSize = batchSize, .dataFolder = m_folder.Path()});
    }

    void Add(int count) {
        // The numbering goes on across restarts, so an event keeps a unique name for the whole
        // test.
        for (int i = 0; i < count; ++i) m_client->AddEvent(m_client->NewRecord(std::to_string(m_added++), {}));
        m_client->WaitUntilIdle(60);
    }

    void Flush() {
        m_client->FlushEventQueue(-1, -1);
        m_client->WaitUntilIdle(60);
    }

    /// The events of each request, in the order in which the requests came.
    std::vector<std::vector<int>> Posted() const {
        std::vector<std::vector<int>> batches;
        for (const TestServer::Request& request : m_server.Requests()) {
            const Json document = Json::Parse(request.body).value();
            std::vector<int>& batch = batches.emplace_back();
            // Names are read back as integers, so this suits only events made by Add.
            for (const Json& event : document["events"].Items())
                batch.push_back(std::stoi(event["event_name"].AsText()));
        }
        return batches;
    }

    Json Stored() const { return Json::Parse(ReadFile(m_queueFile).value()).value(); }

    TemporaryFolder m_folder;
    std::filesystem::path m_queueFile = m_folder / "Tidewell-analytics-event-queue.json";
    TestServer m_server;
    // Declared after the folder and the server, and so destroyed before them: its shutdown can
    // still use both.
    std::optional<AnalyticsService> m_client;
    int m_added = 0;
};

TEST_F(AnalyticsClientTest, SendsTenAtATimeByCountAndEverythingOnAFlush) {
    Start(m_server.Url());
    Flush();
    Add(9);
    EXPECT_THAT(Posted(), IsEmpty());
    // The tenth event fills the batch 0 to 9. Of the next thirteen, 10 to 19 go out by count, and
    // 20 to 22 wait for the flush.
    Add(1);
    Add(13);
    Flush();
    EXPECT_THAT(Posted(), ElementsAre(Numbers(0, 10), Numbers(10, 10), Numbers(20, 3)));
    EXPECT_EQ(ReadFile(m_queueFile), "[]");

    // Ten more events form a full batch and are sent from memory. The file already holds an empty
    // list, so it must not be touched.
    const FileFaultInjector anyFileAccess(1);
    Add(10);
    EXPECT_FALSE(anyFileAccess.HasFired()) << "an empty queue is written once";
}

TEST_F(AnalyticsClientTest, PostsTheExactWireRecordAlsoAfterItWasStored) {
    Start("");
    m_client->device = {.Category = "mobile", .Language = ""};
    m_client->UserID = "user";
    m_client->AddUserPropertyFloat("scale", 0.1f);
    Analyticsevent record = m_client->NewRecord("PadOpened", {{"hand", {}}, {"cost", {.IntValue = 3}}});
    // The queue file keeps the milliseconds and the offset of this date, while the posted record
    // ends at the whole second.
    record.EventDate = DateTime::Parse("2031-02-03T04:05:06.789+00:00").value();
    m_client->AddEvent(record);

    Start(m_server.Url("/ingest"));
    const Json item = Stored()[0];
    EXPECT_EQ(item["analyticsEvent"]["event_date"].AsText(), "2031-02-03T04:05:06.789+00:00");
    // Nothing has been sent yet, so the stored item still shows no attempts and the default date
    // for the last one.
    EXPECT_THAT(item.Dump(), testing::ContainsRegex(
                                 R"(,"attempts":0,"eventDate":"[-0-9T:.]+Z","lastAttempt":"0001-01-01T00:00:00"\}$)"));

    Flush();
    const TestServer::Request request = m_server.Requests().at(0);
    EXPECT_EQ(request.path, "/ingest");
    EXPECT_EQ(request.contentType, "application/json; charset=utf-8");
    // Compared as text, so the order of members and the explicit nulls count too. The float 0.1 is
    // widened to a double before printing, hence 0.10000000149011612.
    EXPECT_EQ(request.body,
              R"({"events":[{"app_info":{"firebase_app_id":"app","id":null,"install_source":null,"install_store":null,)"
              R"("version":null},"device":{"advertising_id":null,"category":"mobile","is_limited_ad_tracking":null,)"
              R"("language":"","mobile_brand_name":null,"mobile_marketing_name":null,"mobile_model_name":null,)"
              R"("mobile_os_hardware_model":null,"operating_system":null,"operating_system_version":null,)"
              R"("time_zone_offset_seconds":null,"vendor_id":null},"event_date":"2031-02-03T04:05:06",)"
              R"("event_name":"PadOpened","event_params":[)"
              R"({"key":"hand","value":{"double_value":0.0,"float_value":0.0,"int_value":0,"string_value":null}},)"
              R"({"key":"cost","value":{"double_value":0.0,"float_value":0.0,"int_value":3,"string_value":null}}],)"
              R"("event_timestamp":0,"geo":null,"user_id":"user","user_properties":[{"key":"scale","value":)"
              R"({"double_value":0.0,"float_value":0.10000000149011612,"int_value":0,"string_value":null}}]}]})");
}

TEST_F(AnalyticsClientTest, MissesNothingAcrossAnOutageAndRestarts) {
    Start(TestServer::RefusingUrl());
    Add(12);
    EXPECT_EQ(Stored().Size(), 12u);

    m_server.AlwaysReply({.status = 503});
    Start(m_server.Url());
    for (int i = 0; i < 25; ++i) Add(1);
    // Requests to the refusing address never reached this server, so the three counted here all
    // come from the second client.
    EXPECT_EQ(Posted().size(), 3u) << "one attempt for ten new events, not one for each";
    EXPECT_THAT(Stored().Dump(), testing::HasSubstr("\"attempts\":2"));

    m_server.AlwaysReply({});
    Start(m_server.Url());
    Flush();
    // The 12 events of the first client and the 25 of the second arrive in one request, as a flush
    // is not bound by the batch size. Their order is left open.
    EXPECT_THAT(Posted().back(), testing::UnorderedElementsAreArray(Numbers(0, 37)));
    EXPECT_EQ(Stored().Size(), 0u);
}

TEST_F(AnalyticsClientTest, ABatchThatTheServerRejectsIsLoggedAndNotSentAgain) {
    std::string logged;
    const LogListener log([&](LogLevel, std::string_view line) { logged = line; });
    // Unlike the 500 and 503 replies in the other tests, a 400 is final: the flush that follows
    // finds nothing to repeat.
    m_server.AlwaysReply({.status = 400});
    Start(m_server.Url());
    Add(10);
    Flush();
    EXPECT_EQ(Posted().size(), 1u);
    EXPECT_THAT(logged, testing::HasSubstr("400"));
}

TEST_F(AnalyticsClientTest, QuittingGivesUpOnASilentServerAndKeepsTheBatch) {
    m_server.AlwaysReply({.hang = true});
    Start(m_server.Url());
    Add(3);
    // Called on the client itself, since the fixture's Flush would also wait for a request that
    // gets no answer.
    m_client->FlushEventQueue(-1, -1);
    m_client.reset();
    EXPECT_EQ(Stored().Size(), 3u);
}

TEST_F(AnalyticsClientTest, WithoutAnEndpointOnlyTheNewestFiveHundredAreKept) {
    Start("");
    Add(600);
    Flush();
    Start(m_server.Url());
    Flush();
    // Of the events 0 to 599, the oldest hundred are dropped, and 100 to 599 reach the second
    // client through the file.
    EXPECT_THAT(Posted(), ElementsAre(Numbers(100, 500)));
}

TEST_F(AnalyticsClientTest, ADamagedQueueFileIsReplaced) {
    // The texts include a list that is cut off, documents that are not lists, a list with a number
    // for an item, and an item with an unreadable date.
    for (const char* text : {"", "null", "[{\"attempts\": 0", "{}", "[7]", R"([{"eventDate": "yesterday"}])"}) {
        // The old client must be gone before the file is overwritten, or it could still write its
        // own queue there.
        m_client.reset();
        ASSERT_FALSE(WriteFile(m_queueFile, text));
        Start(m_server.Url());
        m_client->WaitUntilIdle(60);  // It reads the file in the background.
        EXPECT_EQ(ReadFile(m_queueFile), "[]") << text;
    }
}

TEST_F(AnalyticsClientTest, AFailedWriteLosesNothingInMemory) {
    m_server.AlwaysReply({.status = 500});
    Start(m_server.Url());
    // Lets the client finish with the file at startup, so that the fault below hits the write for
    // the new events.
    m_client->WaitUntilIdle(60);
    {
        const FileFaultInjector fault(1);
        Add(10);
        EXPECT_EQ(Stored().Size(), 0u);
    }
    // The fault is lifted by now, so shutting down writes the ten events that were held only in
    // memory.
    m_client.reset();
    EXPECT_EQ(Stored().Size(), 10u);
}

}  // namespace
}  // namespace orvex::Tidewell::Analytics
