/*
 * Tests small scene components and geometry helpers, mostly by spawning them from JSON, stepping
 * the scene and reading transforms, volumes or material values. Expected numbers are chosen so
 * that a wrong clamp, sign, order or scale gives a visibly different result. Timed behaviour is
 * checked shortly before and shortly after its moment.
 */
#include "core/components/audio_fader.h"
#include "core/components/event_animation_player.h"
#include "core/components/material_lerp.h"
#include "core/components/material_property_block_helper.h"
#include "core/components/parent_constraint.h"
#include "core/components/placement_components.h"
#include "core/geometry/collider_geometry.h"
#include "core/geometry/cone_cast.h"
#include "core/utility/render_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/content/record_json.h"
#include "engine/physics/colliders.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/renderer.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

class ComponentsTest : public SceneTest {};

TEST_F(ComponentsTest, AFadeRunsOnScaledTimeAndEndsWithItsAction) {
    auto& fader = Spawn<AudioFader>(R"({ "AudioSource": {}, "AudioFader": { "m_audioSource": ".", "m_fadeInTime": 1,
        "m_fadeOutTime": 2, "m_activeVolume": 0.8, "m_overrideFadeOutBehaviour": true, "m_fadeOutBehaviour": "Mute" } })");
    const AudioSource& source = *fader.GetComponent<AudioSource>();
    // Half of the one second fade towards 0.8 gives 0.4. The 20 frames at time scale 0 must not
    // move it further.
    fader.FadeInWhilePlaying();
    StepSeconds(0.5F);
    Time::SetScale(0);
    Step(20);
    EXPECT_NEAR(source.Volume(), 0.4F, 0.02F);
    Time::SetScale(1);

    fader.FadeOut(AudioFader::AfterFade::Stop, 0.1F);
    // Forcing a volume cancels the running fade. Otherwise the source would have reached 0 after
    // 0.1 seconds and been stopped.
    fader.ForceVolume(0.6F);
    StepSeconds(1);
    EXPECT_EQ(source.Volume(), 0.6F);
    // Pausing starts the 2 second fade-out, and the override makes it end in a mute. The mute
    // comes only when the fade is done: not yet at 1.9 seconds, but by 2.1.
    fader.Pause(true);
    StepSeconds(1.9F);
    EXPECT_FALSE(fader.IsMuted());
    StepSeconds(0.2F);
    EXPECT_TRUE(fader.IsMuted());
    EXPECT_EQ(source.Volume(), 0);
}

TEST_F(ComponentsTest, OffsetsAddUpAndAScaleCanBeBakedIntoItsCollider) {
    // Both ends of the random offset are equal, which fixes it at 1. It is applied at the spawn
    // and once more when the crate is enabled again, so x ends at 2.
    Object& crate = Spawn(R"({ "scale": [2, 3, 4], "BoxCollider": {}, "ApplyScaleToColliderSize": {},
        "OffsetOnEnable": { "m_randomOffset": [[1, 0, 0], [1, 0, 0]] } })");
    crate.SetActive(false);
    crate.SetActive(true);
    // The scale of (2, 3, 4) moves into the box's size and the object's own scale becomes one, so
    // the collider keeps its extent in the world.
    crate.GetComponent<ApplyScaleToColliderSize>()->ApplyScale();
    EXPECT_EQ(crate.LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(crate.LocalScale(), kOne);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->Size(), Vec3(2, 3, 4));
}

TEST_F(ComponentsTest, LifeCycleHelpersSwitchAndDestroyObjects) {
    LoadObjects(R"([{ "name": "Unlit" },
        { "name": "Flash", "DisableAfterTime": { "sec": 0.5, "m_onlyOnce": true }, "OppositeObjectEnabler": { "m_oppositeObject": "Unlit" } },
        { "name": "Bag", "ObjectDestroyWhenNoChildren": {}, "children": [{ "name": "Seed" }] }])");
    // Flash is active from the start and therefore keeps Unlit off. When Flash disables itself
    // after 0.5 seconds, Unlit comes back on.
    const Ref<Object> bag = Find("Bag");
    EXPECT_FALSE(Find("Unlit").IsActive());
    StepSeconds(0.6F);
    EXPECT_TRUE(Find("Unlit").IsActive());

    // With m_onlyOnce the timer doesn't run for this second enabling, so Flash is still active a
    // second later. Bag goes because its only child is destroyed.
    Find("Flash").SetActive(true);
    Destroy(Find("Seed"));
    StepSeconds(1);
    EXPECT_TRUE(Find("Flash").IsActive());
    EXPECT_FALSE(bag);
}

TEST_F(ComponentsTest, AnEventAnimationPlaysOnceButCanRunBackwards) {
    Content::Define("lift", R"({ "type": "AnimationClip", "tracks": { "Lid:position.y": [[0, 0], [1, 1]] } })");
    auto& player = Spawn<EventAnimationPlayer>(R"({ "children": [{ "name": "Lid" }],
        "ClipPlayer": { "m_clip": "@lift", "m_playOnEnable": false },
        "EventAnimationPlayer": { "m_animation": ".", "m_useAnimationName": true, "m_animationName": "lift",
                                  "m_animationSpeed": 2 } })");
    const auto heightAfter = [this](float seconds) {
        StepSeconds(seconds);
        return Find("Lid").LocalPosition().y;
    };
    // At speed 2 the one second clip takes half a second, so the lid is fully up after 0.6.
    player.Play();
    EXPECT_EQ(heightAfter(0.6F), 1);
    // The second Play is ignored. A restart would show the lid near 0.2 after 0.1 seconds.
    player.Play();
    EXPECT_EQ(heightAfter(0.1F), 1);
    player.PlayReverse();
    // Running backwards for 0.25 seconds at speed 2 takes half a second off the clip, from height
    // 1 to 0.5.
    EXPECT_NEAR(heightAfter(0.25F), 0.5F, 0.1F);
}

TEST_F(ComponentsTest, JointsHangWithinTheirLimits) {
    LoadObjects(R"([{ "name": "Post", "rotation": [0, 70, 0], "children": [
        { "name": "Free", "rotation": [0, 0, 30], "SimpleArcJoint": { "m_connectedBody": "Post" } },
        { "name": "Held", "rotation": [0, 0, -30], "SimpleArcJoint": { "m_connectedBody": "Post", "m_clampRotation": true } },
        { "name": "Bone", "rotation": [40, 0, 20], "SimpleGravityBone": { "m_transforms": ["."] } }] }])");
    StepSeconds(2);
    EXPECT_LT(Angle(Find("Free").Up(), kDown), 0.5F);
    // Hanging straight down would be 180 degrees. The clamped joint starts at -30, which is 330,
    // and swings down only as far as its limit at 220.
    EXPECT_NEAR(Find("Held").LocalEuler().z, 220, 0.01);
    EXPECT_LT(Angle(Find("Bone").Up(), kDown), 0.5F);
}

TEST_F(ComponentsTest, FollowersTrackTheHeadOrTheirSource) {
    LoadObjects(R"([{ "name": "Rig", "TestRig": {}, "position": [3, 0, 0] }, { "name": "Sign", "Billboard": {} },
                    { "name": "Hat", "position": [3, 0, 1], "ParentConstraint": { "m_sources": [{}] } }])");
    // The constraint records the hat's offset at this moment, one metre ahead of the rig, so the
    // call has to come before the rig turns. A quarter turn about y carries that offset from +z to
    // +x, and the hat moves from (3, 0, 1) to (4, 0, 0).
    Find<ParentConstraint>().SetParentAtCurrentTransform(Find("Rig"), 0);
    Find("Rig").SetEuler({0, 90, 0});
    Step();
    EXPECT_LT(Distance(Find("Sign").Forward(), kRight), 1e-4F);
    EXPECT_LT(Distance(Find("Hat").Position(), Vec3(4, 0, 0)), 1e-4F);
}

TEST_F(ComponentsTest, MaterialEffectsClampAndAccumulate) {
    const auto lerp = ReadJson<MaterialLerp>(*Json::Parse(R"({ "m_materialMods": [
        { "type": "MaterialModFloat", "m_material": "@materials/lit", "m_from": 2, "m_to": 4 }] })"));
    // An unclamped 1.5 between 2 and 4 would give 5.
    lerp.Lerp(1.5F);
    EXPECT_EQ(Content::Load<Material>("materials/lit")->GetFloat("_Property"), 4);

    auto& helper = Spawn<MaterialPropertyBlockHelper>(
        R"({ "MeshRenderer": {}, "MaterialPropertyBlockHelper": { "m_renderers": ["."],
        "m_propertyActiveValues": [["_Glow", "Int", 3], ["_Fade", "Int", 1]], "m_propertyInactiveValues": [["_Fade", "Float", 0, 0.5]] } })");
    helper.SetPropertyBlocksActive(true);
    // The inactive list names only _Fade, so _Glow keeps the 3 from the active pass. For a Float
    // the value is the fourth entry, 0.5, and not the 0 in the place of the integer.
    helper.SetPropertyBlocksActive(false);
    const PropertyBlock& block = helper.GetComponent<Renderer>()->Properties();
    EXPECT_EQ(block.FindValue("_Glow")->x, 3);
    EXPECT_EQ(block.FindValue("_Fade")->x, 0.5F);
}

TEST_F(ComponentsTest, ATextureFlipsEitherWay) {
    Texture texture({2, 2}, {.format = TextureFormat::Red});
    // The pixels form the rows 1 2 and 3 4. Passing true swaps the rows, and false mirrors each
    // row.
    std::ranges::copy(std::array<std::uint8_t, 4>{1, 2, 3, 4}, texture.EditPixels().begin());
    EXPECT_THAT(Utils::FlippedTexture(texture, true)->Pixels(), testing::ElementsAre(3, 4, 1, 2));
    EXPECT_THAT(Utils::FlippedTexture(texture, false)->Pixels(), testing::ElementsAre(2, 1, 4, 3));
}

TEST_F(ComponentsTest, CollidersAreTestedWhereTheyStandAndCanBeGrown) {
    Object& prop = Spawn(R"({ "position": [0, 0, 5], "rotation": [0, 0, 90], "scale": [2, -3, 1],
        "SphereCollider": { "m_radius": 0.5 }, "BoxCollider": { "m_center": [0.5, 0, 0] }, "CapsuleCollider": { "m_height": 4 } })");
    // The negative y scale counts by its size: the height is 4 * 3 = 12, and half of it less the
    // radius of 1 puts the end points 5 from the centre. The quarter turn about z lays the capsule
    // along x.
    const Geometry3D::Capsule capsule = Extensions::ToWorldSpaceCapsule(*prop.GetComponent<CapsuleCollider>());
    EXPECT_FLOAT_EQ(capsule.radius, 1);
    EXPECT_LT(Distance(capsule.point0, Vec3(-5, 0, 5)), 1e-4F);

    // The line runs along z at y = -1.2, just below the colliders. The last argument of Intersects
    // multiplies the collider's size.
    const Geometry3D::Line below{{0, -1.2F, 0}, {0, -1.2F, 9}};
    Vec3 closest;
    Geometry3D::Intersections hits;
    EXPECT_FALSE(Intersects(below, *prop.GetComponent<SphereCollider>(), closest));
    EXPECT_TRUE(Intersects(below, *prop.GetComponent<SphereCollider>(), closest, 1.3F));
    // Turned and scaled, the box has its centre at y = 1 and reaches 1 to either side. Grown by 2
    // it ends at y = -1 and the line misses it, while 2.3 brings it down to -1.3.
    EXPECT_FALSE(Intersects(below, *prop.GetComponent<BoxCollider>(), hits, 2));
    EXPECT_TRUE(Intersects(below, *prop.GetComponent<BoxCollider>(), hits, 2.3F));
}

TEST_F(ComponentsTest, AConeCastFindsTheValidCentreNearestItsAxis) {
    Content::Define("ball", R"({ "SphereCollider": { "m_radius": 0.1 } })");
    // The cone widens by 0.1 per metre. At z = 2 it is only 0.2 wide, so a centre 0.3 off the axis
    // is outside even though the ball's edge touches the cone. Wide and Central both have their
    // centres inside.
    LoadObjects(R"([{ "from": "@ball", "name": "OutsideTheTip", "position": [0.3, 0, 2] },
                    { "from": "@ball", "name": "Wide", "position": [0.5, 0, 7] },
                    { "from": "@ball", "name": "Central", "position": [0, 0.4, 9] }])");
    const Cone cone{.axis = {kZero, kForward}, .endRadius = 1, .maxDistance = 10};
    // Central wins with 0.4 from the axis against 0.5, although Wide is nearer to the tip.
    EXPECT_EQ(ConeCast(cone)->collider->Owner().Name(), "Central");
    const auto notCentral = [](const RaycastHit& hit) { return hit.collider->Owner().Name() != "Central"; };
    // The filter removes a candidate before the nearest is chosen, so the next best is returned
    // instead of nothing.
    EXPECT_EQ(ConeCast(cone, {}, notCentral)->collider->Owner().Name(), "Wide");
}

}  // namespace
}  // namespace orvex
