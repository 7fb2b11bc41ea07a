/*
 * Moves the player's rig between trigger volumes and checks which area counts as current, which
 * events follow, and what switches with the area: objects, detail groups, canvases and music. The
 * area systems are spawned and stepped once in the fixture, as the tests go through
 * AreaManager::Instance. The last two tests use no volumes and apply a detail table or enter an
 * area directly.
 */
#include "core/components/audio_fader.h"
#include "engine/ui/canvas.h"
#include "support/game/rig_test.h"
#include "world/areas/area_manager.h"
#include "world/startup/scene_config.h"

namespace orvex {
namespace {

class AreasTest : public RigTest {
public:
    AreasTest() {
        Spawn(R"({ "from": "@templates/systems/areas" })");
        Step();
    }

    Object& SpawnArea(AreaType area, float x) {
        return Spawn(fmt::format(R"({{ "from": "@templates/areas/area", "position": [{}, 0, 0],
            "Volume:AreaTriggerCollider": {{ "m_areaType": "{}" }} }})",
                                 x, EnumName(area)));
    }

    AreaType GoTo(float x) {
        Rig().TeleportImmediately({x, 0, 0}, Quat());
        // The change of area comes from trigger contacts, which need some frames to be noticed
        // after the jump.
        Step(4);
        return AreaManager::Instance->CurrentArea();
    }
};

TEST_F(AreasTest, TheVolumeEnteredLastCountsAndEachAreaIsUnlockedOnce) {
    std::string log;
    for (const auto& [event, sign] : {std::pair{&*AreaManager::OnAreaExited, '-'},
                                      {&*AreaManager::OnAreaEntered, '+'},
                                      {&*AreaManager::OnAreaUnlocked, '!'}}) {
        event->Subscribe(&listener, [&log, sign](AreaType area) { log += fmt::format("{}{} ", sign, EnumName(area)); });
    }
    const Object& zenOnly = Spawn(R"({ "EnableInArea": { "m_areaList": ["Zen"] } })");
    SpawnArea(AreaType::Dojo, 0);
    SpawnArea(AreaType::Zen, 8);

    EXPECT_EQ(GoTo(0), AreaType::Dojo);
    EXPECT_FALSE(zenOnly.IsActive());
    // Halfway between the volumes the one entered last decides, so Zen takes over from Dojo.
    EXPECT_EQ(GoTo(4), AreaType::Zen);
    EXPECT_TRUE(zenOnly.IsActive());
    EXPECT_EQ(GoTo(0), AreaType::Dojo);
    // No volume reaches this far out, so the last area is kept and nothing is added to the log.
    // The second visit to Dojo left no '!' either, since it was already unlocked.
    EXPECT_EQ(GoTo(-20), AreaType::Dojo);
    EXPECT_EQ(log, "-Unknown +Dojo !Dojo -Dojo +Zen !Zen -Zen +Dojo ");
}

TEST_F(AreasTest, AnotherPlayersHeadMovesNobodyIntoItsArea) {
    SpawnArea(AreaType::Dojo, 0);
    SpawnArea(AreaType::Zen, 8);
    EXPECT_EQ(GoTo(0), AreaType::Dojo);
    // A session's remote head: a trigger on the player's layer, without a body.
    Object& head = Spawn(R"({ "layer": "Player", "position": [0, 1.6, 0],
        "SphereCollider": { "m_radius": 0.12, "m_isTrigger": true } })");
    Step(2);
    // The head starts inside Dojo and ends inside Zen, so both its leaving and its entering are
    // put to the test while the player stands still.
    head.SetPosition({8, 1.6F, 0});
    Step(4);
    EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::Dojo);
}

TEST_F(AreasTest, ADestroyedVolumeNeverBecomesCurrentAgain) {
    Object& dojo = SpawnArea(AreaType::Dojo, 0);
    SpawnArea(AreaType::Zen, 8);
    GoTo(0);
    GoTo(4);
    // Destroyed while Zen is current. Going back to 0 then leaves Zen with no volume to fall back
    // on, so Zen stays; a remembered Dojo would have returned here.
    DestroyImmediate(dojo);
    EXPECT_EQ(GoTo(0), AreaType::Zen);
}

TEST_F(AreasTest, MergedTablesSwitchGroupsAndTheirCanvases) {
    using enum LODLevel;
    Spawn(R"({ "SceneLOD": { "m_type": "Zen", "m_lods": [["Near", "High"], ["Far", ["Low", "High"]]] }, "children": [
        { "name": "Near" }, { "name": "Far" },
        { "from": "@templates/ui/canvas", "LODCanvas": { "m_lod": "..", "m_canvas": ".", "m_enableAtLevel": "High" } }] })");
    Step();
    const AreaLODData longer{AreaType::Dojo, {{AreaType::Zen, Culled}, {AreaType::Dojo, High}}};
    // The tables differ in length. Zen is in both, and Low replaces Culled; Dojo is only in the
    // longer one and must survive as the second entry. Applied to this Zen group, Low hides
    // "Near", keeps "Far" and turns off the canvas, which needs High.
    const AreaLODData merged = AreaLODData::Merge(longer, {AreaType::Zen, {{AreaType::Zen, Low}}});
    EXPECT_EQ(merged.m_levels.at(1).m_level, High);

    merged.Apply();
    EXPECT_FALSE(Find("Near").IsActive());
    EXPECT_TRUE(Find("Far").IsActive());
    EXPECT_FALSE(Find<Canvas>("Canvas").IsEnabled());
    SceneLOD::ApplyAll(All);
    EXPECT_TRUE(Find("Near").IsActive());
    EXPECT_TRUE(Find<Canvas>("Canvas").IsEnabled());
}

TEST_F(AreasTest, TheDojosMusicPlaysOnlyInside) {
    const std::string track =
        R"("AudioSource": { "m_clip": "@music/calm", "m_loop": true }, "AudioFader": { "m_audioSource": "." })";
    Spawn(
        R"({ "DojoInteriorMusic": { "m_dojoInteriorMusicFader": "Inside", "m_quickPlayMusicFader": "Quick" }, "children": [
        { "name": "Inside", )" +
        track + R"( }, { "name": "Quick", )" + track + " }] }");
    Step();
    AreaManager::Instance->EnterArea(AreaType::DojoInterior);
    EXPECT_TRUE(Find<AudioFader>("Inside").IsPlaying());
    AreaManager::Instance->EnterArea(AreaType::Dojo);
    // The fader needs time to fade out, so it may still be playing just after the area changes.
    StepSeconds(5);
    EXPECT_FALSE(Find<AudioFader>("Inside").IsPlaying());
}

}  // namespace
}  // namespace orvex
