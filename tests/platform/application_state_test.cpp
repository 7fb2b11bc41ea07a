/*
 * Tests how the pause state follows the headset being worn and focused, and what hangs on it: time
 * scale, the player's block, analytics, processor hints and authored listeners. The tests change
 * the fake headset through SetWorn and SetFocused, which step once so that the change is noticed,
 * while the fixture notes each announced change in order.
 */
#include "analytics/analytics_service.h"
#include "platform/application_state_manager.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex::Platform {
namespace {

using testing::ElementsAre;
using State = ApplicationStateManagerBase;

class ApplicationStateTest : public PlatformTest {
protected:
    ApplicationStateTest() {
        // Subscribed before any test starts the platform, so the change to running at the start is
        // noted as the first false.
        State::OnApplicationStateChanged->Subscribe(&listener, [this](bool paused) { m_changes.push_back(paused); });
    }

    void SpawnMixer() { Spawn(R"({ "from": "@templates/audio/audio" })"); }

    void SetWorn(bool worn) {
        headset->Device().mounted = worn;
        Step();
    }

    void SetFocused(bool focused) {
        headset->Device().focused = focused;
        Step();
    }

    std::vector<bool> m_changes;
};

TEST_F(ApplicationStateTest, TakingTheHeadsetOffFreezesTheGameUntilItIsBackWithFocus) {
    AnalyticsRecorder analytics;
    const FakePlayerStatus player;
    SpawnMixer();
    EXPECT_TRUE(State::IsPaused());
    StartPlatform();
    // A scale other than 1 shows that resuming restores the earlier value.
    Time::SetScale(0.5f);

    SetWorn(false);
    SetFocused(false);
    // Worn but without focus still counts as paused. The three changes in a row therefore add a
    // single true to m_changes.
    SetWorn(true);
    EXPECT_TRUE(State::IsPaused());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(player.isBlocked);

    SetFocused(true);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_FALSE(player.isBlocked);
    EXPECT_THAT(m_changes, ElementsAre(false, true, false));
    EXPECT_THAT(analytics.TakeNames(),
                ElementsAre("ApplicationStart", "ApplicationResume", "ApplicationPause", "ApplicationResume"));
}

TEST_F(ApplicationStateTest, ANetworkedGameGoesOnThroughAPause) {
    // With a session present the pause blocks the player but leaves time running.
    const FakeSession session;
    const FakePlayerStatus player;
    SpawnMixer();
    StartPlatform();
    Runtime::SetPaused(true);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(player.isBlocked);
}

TEST_F(ApplicationStateTest, OnlyALongPauseBeginsANewAnalyticsSession) {
    SpawnMixer();
    StartPlatform();
    // The two lengths lie on either side of the limit: after 19 seconds the session id is kept,
    // after 21 it is a new one.
    for (const int seconds : {19, 21}) {
        const std::string before = Analytics::AnalyticsService::Instance().SessionID;
        SetWorn(false);
        StepSeconds(seconds);
        SetWorn(true);
        EXPECT_EQ(Analytics::AnalyticsService::Instance().SessionID != before, seconds == 21);
    }
}

TEST_F(ApplicationStateTest, PuttingTheHeadsetOnSpeedsTheProcessorUpForTenSeconds) {
    StartPlatform();
    StepSeconds(9);
    EXPECT_EQ(Headset::Get().Hints.cpu, SuggestedPerformance::SustainedHigh);
    // Eleven seconds after the start the boost is over.
    StepSeconds(2);
    EXPECT_EQ(Headset::Get().Hints.cpu, SuggestedPerformance::PowerSaving);
}

TEST_F(ApplicationStateTest, AListenerCanBeLimitedToWhileItIsActive) {
    StartPlatform();
    Object& always = Spawn(R"({ "children": [{ "name": "A" }], "ApplicationStateChangeListener": {
        "m_onApplicationPaused": [{ "target": "A", "call": "SetActive", "with": [false] }] } })");
    Object& limited = Spawn(R"({ "children": [{ "name": "B", "active": false }], "ApplicationStateChangeListener": {
        "m_onlyTriggerEventsWhileActive": true,
        "m_onApplicationStateChange": [{ "target": "B", "call": "SetActive" }] } })");
    // Both listeners are inactive during the first pause. The one without the restriction still
    // switches A off, the other leaves B alone.
    always.SetActive(false);
    limited.SetActive(false);
    SetWorn(false);
    EXPECT_FALSE(Find("A").IsActiveSelf());
    EXPECT_FALSE(Find("B").IsActiveSelf());

    // The headset goes back on before the limited listener is activated, so only the pause that
    // follows can switch B on. Its SetActive has no authored argument and receives the new pause
    // state, which is true.
    SetWorn(true);
    limited.SetActive(true);
    SetWorn(false);
    EXPECT_TRUE(Find("B").IsActiveSelf());
}

}  // namespace
}  // namespace orvex::Platform
