/*
 * Checks when analytics are sent and what the scene components report. Each test starts with the
 * platform running and the startup events discarded. Objects are spawned from JSON, time is
 * stepped by hand, and the recorder then shows the resulting records. Take yields the records of
 * emitted events, while TakeSent shows only those that have gone out.
 */
#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "analytics/triggers/analytics_area_events.h"
#include "analytics/triggers/analytics_scene_interactable.h"
#include "analytics/triggers/analytics_ui_interaction.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/surfaces/environment_hit.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex::Analytics {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Stands for being in the area as long as it exists: the constructor registers it, and its
// creation counts as the time of entry.
struct InTheDojo : Entity, Platform::IAreaStatus {
    InTheDojo() { Instance = this; }
    AreaType CurrentArea() const override { return AreaType::Dojo; }
    float TimeEnteredArea() const override { return entered; }

    float entered = Time::UnscaledNow();
};

class AnalyticsTriggersTest : public Platform::PlatformTest {
protected:
    AnalyticsTriggersTest() {
        StartPlatform();
        analytics.Take();
    }

    AnalyticsRecorder analytics;
};

TEST_F(AnalyticsTriggersTest, TheQueueGoesOutFiveRealSecondsAfterTheLastEvent) {
    // With game time stopped, only a delay measured in real time can run out.
    Time::SetScale(0);
    for (int i = 0; i < 3; ++i) {
        AnalyticsService::EmitEvent(Events::PadOpened());
        // Each event starts the wait again: almost fifteen seconds pass in all without a request.
        // The 0.2 seconds after the loop bring the last wait to 5.1.
        StepSeconds(4.9f);
        EXPECT_THAT(analytics.TakeSent(), IsEmpty());
    }
    StepSeconds(0.2f);
    EXPECT_THAT(analytics.TakeSent(), SizeIs(3));
}

TEST_F(AnalyticsTriggersTest, PausingAndQuittingSendTheirOwnEventsAtOnce) {
    Runtime::SetPaused(true);
    EXPECT_EQ(analytics.TakeSent().at(0).Name(), "ApplicationPause");
    Runtime::SetPaused(false);
    // Resuming sends nothing by itself; only the pause does.
    EXPECT_THAT(analytics.TakeSent(), IsEmpty());
    EndRuntime();
    EXPECT_THAT(analytics.server.Requests().back().body, testing::HasSubstr("ApplicationQuit"));
}

TEST_F(AnalyticsTriggersTest, AnObjectReportsOneInteractionInEachInterval) {
    const InTheDojo area;
    auto& gong =
        Spawn<AnalyticsSceneInteractable>(R"({ "name": "Gong", "BoxCollider": {}, "AnalyticsSceneInteractable": {
        "m_useCollisionEvents": true, "m_collisionMask": ["Default"] } })");
    gong.OnArrowInteraction();
    // The second arrow comes 4.9 seconds after the first and is not reported. The pebble appears
    // at 5.1 seconds and is, through the collision events.
    StepSeconds(4.9f);
    gong.OnArrowInteraction();
    StepSeconds(0.2f);
    Spawn(R"({ "name": "Pebble", "position": [0, 1.5, 0], "SphereCollider": {}, "Rigidbody": {} })");
    // Gives the pebble time to fall onto the gong.
    StepSeconds(1);

    const auto records = analytics.Take();
    ASSERT_THAT(records, SizeIs(2));
    EXPECT_EQ(records[0].Text("areaName"), "Dojo");
    EXPECT_EQ(records[0].Text("objectInteracted"), "Gong");
    EXPECT_EQ(records[0].Text("interactionSource"), "Arrow");
    EXPECT_EQ(records[1].Text("interactionSource"), "Pebble");
}

TEST_F(AnalyticsTriggersTest, AnArrowIsReportedByAPlainObjectAndByPropsThatReactToIt) {
    const Ref<Rigidbody> arrow = Spawn<Rigidbody>(R"({ "layer": "Projectile", "Rigidbody": {} })");
    // The first prop names no EnvironmentHit of its own, yet one must be found on it, or an arrow
    // could not be reported.
    for (const char* prop : {R"({ "name": "Post", "AnalyticsSceneInteractable": {} })",
                             R"({ "from": "@templates/props/target", "name": "Target" })"}) {
        const Object& object = Spawn(prop);
        StepSeconds(1);
        object.GetComponentInChildren<EnvironmentHit>()->GetHit(arrow, kZero);
        const auto record = analytics.Take().at(0);
        EXPECT_EQ(record.Text("objectInteracted"), object.Name());
        EXPECT_EQ(record.Text("interactionSource"), "Arrow");
    }
}

TEST_F(AnalyticsTriggersTest, AnElementIsReportedWithItsScreenOrWithNone) {
    auto& inside = Spawn<AnalyticsUIInteraction>(R"({ "from": "@templates/ui/canvas", "name": "Menu", "children": [
        { "from": "@templates/ui/button", "name": "Play", "AnalyticsUIInteraction": { "m_screenName": "Unused" } }] })");
    // No canvas surrounds this one and no screen is set, so the screen is sent as null. Its m_name
    // serves as the component name.
    auto& outside = Spawn<AnalyticsUIInteraction>(R"({ "AnalyticsUIInteraction": { "m_name": "Sign" } })");
    Step();
    inside.FireUIInteraction();
    outside.FireUIInteraction();

    const auto records = analytics.Take();
    EXPECT_EQ(records.at(0).Text("screen"), "Menu");
    EXPECT_EQ(records[0].Text("component"), "Play");
    EXPECT_TRUE(records.at(1)["screen"]["string_value"].IsNull());
    EXPECT_EQ(records[1].Text("component"), "Sign");
}

TEST_F(AnalyticsTriggersTest, LeavingAnAreaReportsTheStay) {
    const InTheDojo area;
    Platform::FakePlayerStatus player;
    player.inRightHand = "Reed";
    StepSeconds(2);
    Spawn<AnalyticsAreaEvents>(R"({ "AnalyticsAreaEvents": {} })").OnAreaExit(AreaType::Dojo);

    const auto record = analytics.Take().at(0);
    EXPECT_EQ(record.Text("areaExited"), "Dojo");
    // The stay runs from the creation of the area object; the tolerance allows for the length of
    // the steps.
    EXPECT_NEAR(record["timeSpentInArea"]["float_value"].AsDouble(), 2, 0.02);
    EXPECT_EQ(record.Text("wasHoldingObject"), "true");
}

}  // namespace
}  // namespace orvex::Analytics
