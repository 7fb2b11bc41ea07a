/*
 * Drives the developer tools the way their user would, by pressing buttons, moving objects and
 * stepping frames, then reads back labels, states, positions and written files. Most tests spawn a
 * single component from inline JSON whose fields refer to child objects by name. Two others
 * instantiate the complete developer menu and work through its buttons. Many results show only
 * after a frame has run, so the steps between an action and its check are part of each test.
 */
#include <fstream>

#include "devtools/logs/fruit_slice_debug.h"
#include "devtools/menus/debug_menu_controls.h"
#include "devtools/menus/debug_menu_display.h"
#include "devtools/recorder/player_recorder.h"
#include "devtools/testing/fruit_spawner_test.h"
#include "devtools/testing/test_input_detection.h"
#include "devtools/testing/test_multiplayer_auto_host.h"
#include "devtools/testing/text_checks.h"
#include "engine/http/web.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/renderer.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "support/game/fruit_test.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using DeveloperMenusTest = FruitTest;

TEST_F(DeveloperMenusTest, StepperClampsAndAlwaysRaisesItsCallback) {
    // The three fields name child objects, so the children below must carry exactly these names.
    auto& stepper = Spawn<DebugMenuStepper>(R"({
        "from": "@templates/ui/canvas",
        "DebugMenuStepper": { "m_plus": "Plus", "m_minus": "Minus", "m_text": "Value", "m_value": 0.95 },
        "children": [
            { "from": "@templates/ui/button", "name": "Plus" },
            { "from": "@templates/ui/button", "name": "Minus" },
            { "from": "@templates/ui/label", "name": "Value" }
        ]
    })");
    Step();
    EXPECT_EQ(Find<TextGraphic>("Value").Text(), "0.95");
    std::vector<float> heard;
    stepper.OnValueChanged.Subscribe(&listener, [&heard](float value) { heard.push_back(value); });

    // The first press would pass 1 and is clamped there. The second changes nothing, yet the
    // callback still fires with 1.
    Find<Button>("Plus").Press();
    Find<Button>("Plus").Press();
    EXPECT_EQ(heard, (std::vector<float>{1, 1}));
    EXPECT_EQ(Find<TextGraphic>("Value").Text(), "1.00");
    // The clamped value is the one stored, so a step of 0.1 down gives 0.9.
    Find<Button>("Minus").Press();
    EXPECT_NEAR(stepper.Value(), 0.9F, 1e-6F);

    stepper.SetValue(0.25F);
    // The three entries are the two presses of Plus and the one of Minus. The label still follows
    // a written value.
    EXPECT_EQ(heard.size(), 3U) << "writing the value raises nothing";
    EXPECT_EQ(Find<TextGraphic>("Value").Text(), "0.25");
}

TEST_F(DeveloperMenusTest, PanelOpensLevelInFrontOfTheHeadAndItsMessageFades) {
    auto& panel = Spawn<DebugMenuDisplay>(R"({
        "from": "@templates/ui/canvas", "name": "Panel", "active": false,
        "DebugMenuDisplay": { "m_debugMessage": "Message", "m_distanceFromPlayer": 1.5, "m_heightOffSet": -0.2 },
        "children": [{ "from": "@templates/ui/label", "name": "Message" }]
    })");
    // The head looks along +x and is also tilted by 30 degrees. The panel must ignore the tilt: 1
    // + 1.5 gives x = 2.5, and 1.6 - 0.2 gives y = 1.4.
    PlaceHead({1, 1.6F, 0}, AngleAxis(90, kUp) * AngleAxis(30, kRight));

    panel.ToggleDebugMenu();
    Object& board = Find("Panel");
    ASSERT_TRUE(board.IsActive());
    EXPECT_LT(Distance(board.Position(), Vec3(2.5F, 1.4F, 0)), 1e-4F);
    EXPECT_LT(Distance(board.Forward(), kRight), 1e-4F) << "it faces along the head's level forward";

    panel.ShowDebugMessage("first");
    StepSeconds(1.5F);
    panel.ShowDebugMessage("second");
    // Three seconds have passed since "first" but only 1.5 since "second". If the first message's
    // timer were still running, it would have cleared the second by now.
    StepSeconds(1.5F);
    EXPECT_EQ(Find<TextGraphic>("Message").Text(), "second") << "a new message waits its own time";
    // Now 2.1 seconds after the second message, which is past its time.
    StepSeconds(0.6F);
    EXPECT_EQ(Find<TextGraphic>("Message").Text(), "");

    panel.ToggleDebugMenu();
    EXPECT_FALSE(board.IsActive());
}

TEST_F(DeveloperMenusTest, PokeDetectionWaitsIsReadyCompletesAndRestarts) {
    auto& test = Spawn<TESTInputDetection>(R"({
        "TESTInputDetection": {
            "m_detectionPosition": "Detect", "m_backPosition": "Back", "m_inputObject": "Finger",
            "m_inputRenderer": "Finger"
        },
        "children": [
            { "name": "Detect", "position": [0, 0, 0] },
            { "name": "Back", "position": [0, 0, -0.2] },
            { "name": "Finger", "MeshRenderer": {} }
        ]
    })");
    using enum TESTInputDetection::DetectionState;
    // Moves the finger, lets one frame pass and returns the new state. The detection plane lies at
    // z = 0 and the back plane at -0.2, so positive z is the front, -0.1 lies between the planes
    // and -0.3 is beyond the back.
    const auto at = [&](float z) {
        Find("Finger").SetPosition({0, 0, z});
        Step();
        return test.State();
    };
    EXPECT_EQ(at(-0.1F), Invalid) << "it starts invalid, and only the front can start it";
    EXPECT_EQ(at(0.1F), Waiting);
    // Ready is reached only by coming from the front through the detection plane. The same
    // position gave Invalid at the start.
    EXPECT_EQ(at(-0.1F), Ready);
    test.TryDoInput();
    EXPECT_EQ(at(-0.1F), Completed);
    // A completed poke stays completed even beyond the back plane. Only a return to the front
    // starts a new one.
    EXPECT_EQ(at(-0.3F), Completed);
    EXPECT_EQ(Find<Renderer>("Finger").OwnMaterial().MainColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(at(0.1F), Waiting);
    EXPECT_EQ(Find<Renderer>("Finger").OwnMaterial().MainColor(), Color(1, 0.92156863F, 0.015686275F, 1));
    // The finger jumps from the front to beyond the back with no frame in between, so the poke
    // never becomes ready.
    EXPECT_EQ(at(-0.3F), Invalid);
    // An input outside Ready has no effect.
    test.TryDoInput();
    EXPECT_EQ(at(-0.3F), Invalid);
}

TEST_F(DeveloperMenusTest, LocalisationCheckListsUnlocalisedTextsWithTheirPaths) {
    // One label is localised and active in full, one has no Localize and sits on an inactive
    // object, and one has a Localize that is switched off. The last two must be reported, so
    // inactive objects are searched and a disabled component does not count.
    Spawn(R"({
        "name": "Sign",
        "children": [
            { "name": "Title", "TextLabel": {}, "Localize": { "m_term": "QUIT_DIALOG_TITLE" } },
            { "name": "Loose", "TextLabel": {}, "active": false },
            { "name": "Muted", "TextLabel": {}, "Localize": { "m_term": "QUIT_DIALOG_TITLE", "enabled": false } }
        ]
    })");
    const std::string report =
        Spawn<LocalizationChecker>(R"({ "LocalizationChecker": {} })").CheckAllTextForLocalization();
    EXPECT_THAT(report, testing::StartsWith("2 Localization Check Complete! Open this log for more information... \n"
                                            "If this message is truncated, please open the editor log for the full "
                                            "details."));
    // Each entry gives the object's name, its path from the root and an index that counts from 0,
    // so two findings end in 0 and 1.
    EXPECT_THAT(report,
                testing::HasSubstr("\n Loose is missing an active Localization component!\n Sign/Loose\n--0--"));
    EXPECT_THAT(report,
                testing::HasSubstr("\n Muted is missing an active Localization component!\n Sign/Muted\n--1--"));
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Title")));
}

TEST_F(DeveloperMenusTest, FruitLauncherThrowsARandomFruitFromWhereItStands) {
    // With one possible fruit the random choice is fixed. Only the vertical speed has a real
    // range, because the minimum and maximum agree on the other axes.
    auto& launcher = Spawn<FruitSpawnerTest>(R"({
        "position": [1, 2, 3],
        "FruitSpawnerTest": { "m_possibleFruit": ["@fruit/apple"], "m_velocityRange": { "m_min": [0, 4, 1], "m_max": [0, 5, 1] } }
    })");
    const int before = Manager().FruitAlive();
    launcher.SpawnFruit();
    // Stops the test here if no fruit was added, since the next line takes the last element of the
    // list.
    ASSERT_EQ(Manager().FruitAlive(), before + 1);
    const Ref<Fruit> fruit = Manager().LiveFruit().back();
    EXPECT_LT(Distance(fruit->Owner().Position(), Vec3(1, 2, 3)), 1e-5F);
    const Vec3 velocity = fruit->Rigidbody()->Velocity();
    EXPECT_EQ(velocity.x, 0);
    EXPECT_GE(velocity.y, 4);
    EXPECT_LE(velocity.y, 5);
    // Whatever axis the spin has, its speed is fixed at 5.
    EXPECT_NEAR(Length(fruit->Rigidbody()->AngularVelocity()), 5, 1e-3F);
}

TEST_F(DeveloperMenusTest, CutMarkerShowsTheFruitTheImpactAndTheArrow) {
    // The fields take object references in three forms: a child's name, a path such as
    // "CutImpact/CutLabel", and "." for the marker itself.
    auto& marker = Spawn<FruitSliceDebug>(R"({
        "name": "Marker", "MeshRenderer": {},
        "FruitSliceDebug": {
            "m_impactPoint": "CutImpact", "m_meshFilter": ".", "m_impactPointText": "CutImpact/CutLabel",
            "m_hitBoxBounds": "CutSphere", "m_arrow": "CutArrow"
        },
        "children": [
            { "name": "CutImpact", "children": [{ "name": "CutLabel", "TextLabel": {} }] },
            { "name": "CutSphere" }, { "name": "CutArrow" }
        ]
    })");
    FruitConfig& apple = *ConfigOf("apple");
    const Quat arrowRotation = AngleAxis(30, kUp);
    marker.Initialise(apple, true, {1, 2.5F, -3}, {0, 1, 0}, arrowRotation);

    // Initialise renames the marker after the fruit, so from here on it is reached through the
    // reference and not by the name "Marker".
    EXPECT_EQ(marker.Owner().Name(), apple.Name());
    EXPECT_EQ(marker.Owner().LocalScale(), apple.m_scale);
    EXPECT_EQ(marker.GetComponent<MeshRenderer>()->GetMesh(), apple.WholeMesh());
    EXPECT_LT(Distance(Find("CutImpact").Position(), Vec3(1, 2.5F, -3)), 1e-5F);
    EXPECT_EQ(Find<TextGraphic>("CutLabel").Text(), "(1.00, 2.50, -3.00)");
    // The sphere is a child of the marker, which has taken the fruit's scale, so that scale is
    // divided out again. With a radius of 0.1 and a scale of 2 the local size is 0.025, which
    // appears as 0.05 in the world.
    EXPECT_EQ(Find("CutSphere").LocalScale(), Vec3(apple.m_colliderRadius * 0.5F / apple.m_scale.x));
    EXPECT_LT(Distance(Find("CutArrow").Position(), Vec3(0, 1, 0)), 1e-5F);

    // The flag is false this time, so the position {9, 9, 9} must be ignored and the arrow stays
    // where the first call put it.
    marker.Initialise(apple, false, kZero, {9, 9, 9}, {});
    EXPECT_LT(Distance(Find("CutArrow").Position(), Vec3(0, 1, 0)), 1e-5F) << "only an arrow's cut moves the arrow";
}

TEST_F(DeveloperMenusTest, TextDifferencesAccumulateAcrossDumps) {
    // Of the analysed text, only ñ, ¿ and é do not occur in the ignored text. They are written in
    // the order they appear, and each takes two bytes in UTF-8, so the comparison has to go by
    // whole characters.
    auto& dumper = Spawn<TextDifferenceDumper>(R"({
        "TextDifferenceDumper": {
            "m_textToAnalyze": { "type": "TextAsset", "m_text": "mañana, ¿qué tal? abc" },
            "m_textToIgnore": { "type": "TextAsset", "m_text": "abcdefghijklmnopqrstuvwxyz ,?" },
            "m_fileName": "Glyphs"
        }
    })");
    dumper.DumpDifferences();
    // The second dump adds the same line again, which shows that the file is appended to and not
    // replaced.
    dumper.DumpDifferences();
    std::ifstream file(DataFolder() / "Assets" / "Resources" / "Glyphs.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "ñ¿é\nñ¿é\n");
}

TEST_F(DeveloperMenusTest, DeveloperMenuRecordsPlaysAndShowsWhatFailed) {
    Object& menu = Instantiate(Content::Load<PlayerRecorder>("templates/devtools/developer_menu")->Owner());
    Step();
    Find<DebugMenuDisplay>("Panel").ToggleDebugMenu();
    // The frame after each press lets the tool act before its result is read.
    const auto click = [this](std::string_view button) {
        Find<Button>(button).Press();
        Step();
    };
    const auto message = [] { return Find<TextGraphic>("Message").Text(); };
    {
        // Nothing has been recorded yet, so this first Play must fail. The error is expected only
        // within this block, and the failed attempt must leave IsPlaying false.
        const ExpectedErrors missing{"Cannot read the recording"};
        click("Play");
        EXPECT_THAT(message(), testing::StartsWith("Cannot read the recording"));
        EXPECT_FALSE(*PlayerRecorder::IsPlaying);
    }
    click("Record");
    EXPECT_EQ(message(), "Recording");
    // The click on Record already ran one frame, so nine more make ten. The file size confirms it:
    // ten frames of 176 bytes are 1760.
    Step(9);
    click("Save");
    EXPECT_EQ(std::filesystem::file_size(DataFolder() / "motion.rec"), 10U * 176);
    click("Play");
    EXPECT_TRUE(*PlayerRecorder::IsPlaying);
    EXPECT_EQ(message(), "Playing motion.rec");
    click("Stop");
    EXPECT_FALSE(*PlayerRecorder::IsPlaying);

    // The log recorder only keeps lines while this is ticked, so it has to be on before the
    // warning is written.
    Find<Toggle>("KeepLogs").SetIsOn(true);
    LogWarning("worth keeping");
    click("SaveLogs");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder() / "Recordings"), {}), 1);
    Destroy(menu);
}

TEST_F(DeveloperMenusTest, TheToolsBoardReachesEachTool) {
    Object& menu = Instantiate(Content::Load<PlayerRecorder>("templates/devtools/developer_menu")->Owner());
    // The head stands above the origin, which lets the last check of this test measure the panel's
    // distance from the origin.
    PlaceHead({0, 1.6F, 0}, {});
    Step();
    Find<DebugMenuDisplay>("Panel").ToggleDebugMenu();
    Step();
    const auto click = [this](std::string_view button) {
        Find<Button>(button).Press();
        Step();
    };
    const auto message = [] { return Find<TextGraphic>("Message").Text(); };

    // The count is compared with its earlier value, so fruit that is already there does not
    // matter.
    const int before = Manager().FruitAlive();
    click("ThrowFruit");
    EXPECT_EQ(Manager().FruitAlive(), before + 1);
    click("DumpLetters");
    std::ifstream letters(DataFolder() / "Assets" / "Resources" / "SpanishLetters.txt");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(letters), {}), testing::HasSubstr("¿"));
    click("CheckTexts");
    EXPECT_EQ(message(), "Logged the texts without a translation");
    click("LogHitbox");
    EXPECT_EQ(message(), "Only in a session") << "the network's tools need a session";

    // The poke test's cube, pushed from the front through the light plane and counted.
    Object& cube = Find("Cube");
    // Looks for Detect among the cube's siblings, so it is the plane of this poke test.
    const Object& detect = *cube.Parent()->Find("Detect");
    // Each side needs its own frame: 0.05 in front makes the test wait, 0.05 behind makes it
    // ready, and only then does the button's press count.
    cube.SetPosition(detect.Position() + detect.Forward() * 0.05F);
    Step();
    cube.SetPosition(detect.Position() - detect.Forward() * 0.05F);
    Step();
    click("CountPoke");
    EXPECT_EQ(Find<TESTInputDetection>("PokeTest").State(), TESTInputDetection::DetectionState::Completed);

    Find<Toggle>("CutMarkers").SetIsOn(true);
    // Needs a live fruit, which the throw above has supplied.
    Cut(*Manager().LiveFruit().back());
    Step();
    EXPECT_EQ(FindComponents<FruitSliceDebug>().size(), 1U) << "cuts are marked while it is ticked";
    // Unticking must also remove the marker that is already shown, not just stop new ones.
    Find<Toggle>("CutMarkers").SetIsOn(false);
    Step();
    EXPECT_TRUE(FindComponents<FruitSliceDebug>().empty());

    Find<Slider>("Slider").SetValue(2);
    Step();
    // Multiplying by (1, 0, 1) removes the height, so only the distance along the floor is
    // compared with the slider's 2.
    EXPECT_NEAR(Distance(Find("Panel").Position() * Vec3(1, 0, 1), Vec3()), 2, 1e-3F) << "the panel opens further off";
    Destroy(menu);
}

TEST_F(DeveloperMenusTest, AutoHostConnectsOnceASecondAfterTheSceneLoadAndGoes) {
    // A closed port on this machine: the connect asks it for the public address, and says that it could not.
    Spawn(R"({ "name": "Multiplayer",
        "MultiplayerManager": { "m_publicAddressUrl": "http://127.0.0.1:9/", "m_publicAddressTimeout": 1 } })");
    // Held as a Ref so that it reads as false once the object has destroyed itself.
    const Ref<Object> host = Spawn(R"({ "name": "AutoHost", "TestMultiplayerAutoHost": {} })");
    // Two seconds are longer than the delay, so a host that began counting when it was spawned
    // would be gone by now.
    StepSeconds(2);
    EXPECT_TRUE(host) << "it waits for a scene load";

    // Declared before the event is raised so that it also shows that no connect has been tried
    // after 0.9 seconds.
    const ExpectedErrors refused{"Could not learn this device's public IPv4 address"};
    SceneLoader::OnSceneLoadComplete->Raise();
    StepSeconds(0.9F);
    EXPECT_TRUE(host);
    EXPECT_TRUE(refused.Lines().empty());
    // Brings the total to 1.1 seconds since the scene load, just past the delay.
    StepSeconds(0.2F);
    EXPECT_FALSE(host);
    // The web answers in real time, while the test's frames take none.
    for (int i = 0; i < 200 && refused.Lines().empty(); ++i) {
        // Gives the request real time to finish, while the step below runs frames in which the
        // failure can be reported. The limit of 200 rounds keeps a missing answer from hanging the
        // test.
        engine::Web::WaitUntilIdle(5);
        StepSeconds(0.05F);
    }
    EXPECT_EQ(refused.Lines().size(), 1U) << "the local-network connect ran once";
    // The host is gone, so raising the event again must not reach it.
    SceneLoader::OnSceneLoadComplete->Raise();
}

}  // namespace
}  // namespace orvex
