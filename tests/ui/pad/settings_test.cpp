/*
 * Follows a changed setting from its control to where it takes effect: the saved settings, the
 * audio mixer, the language, the camera's mask and the locks on the player's movement. The first
 * cases work the settings panel on the pad; those on SettingsMenuTest spawn the separate menu and
 * point at it with the right hand. Many steps run over several frames, so the cases wait before
 * they check, and some break in halfway on purpose. The last case needs no player and covers font
 * replacement.
 */
#include "core/saves/objects/area_unlocks_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/text/font.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "player/rig/screen_fade.h"
#include "support/game/analytics_recorder.h"
#include "support/game/pad_test.h"
#include "ui/settings/localization_helper.h"
#include "ui/settings/pad_settings_menu.h"
#include "ui/settings/settings_menu.h"

namespace orvex {
namespace {

std::optional<float> MixerValue(std::string_view name) {
    // A parameter the mixer cannot give stays an empty optional, which equals no number, so a
    // check against 0 fails instead of passing by accident.
    return Content::Load<AudioMixer>("audio/mixer#mixer")->GetFloat(name);
}

TEST_F(PadTest, TheSlidersLeftEndMutesAndTheNextRunStartsMuted) {
    Show(PanelType::Settings);
    Slider& effects = *Control("Effects/Control").GetComponent<Slider>();
    // Just above the slider's left end the value is stored as it is, -39.8; nearer the end, -39.95
    // is stored as -80, which is silence rather than merely quiet.
    for (const auto& [value, stored] : {std::pair(-39.8F, -39.8F), {-39.95F, -80.0F}}) {
        effects.SetValue(value);
        EXPECT_EQ(Settings().SfxVolume(), stored);
    }
    // Starts the runtime, rig and pad again, so the mixer's values must come from the saved
    // settings. The effects volume drives two mixer parameters, and the music is left at 0.
    StartRuntime();
    StartRig();
    StartPad();
    EXPECT_EQ(MixerValue("SfxVolume"), -80);
    EXPECT_EQ(MixerValue("IntroSFX"), -80);
    EXPECT_EQ(MixerValue("MusicVolume"), 0);
}

TEST_F(PadTest, EachSettingsControlWritesItsOwnSetting) {
    Show(PanelType::Settings);
    // The order matters: a tab has to be poked before the controls on its page, as with MovingTab
    // before Walk.
    for (const char* control : {"LeftHanded", "MovingTab", "Walk", "SteerByHand/Control"}) Poke(control);
    Drag(Control("WalkingSpeed/Control"), {0.054F, 0});
    for (const char* control : {"ViewTab", "SmoothTurn", "NoArrows"}) Poke(control);
    Drag(Control("TurningSpeed/Control"), {0.06F, 0});
    for (const char* control : {"BowTab", "AutoRelease/Control", "AimLine/Control"}) Poke(control);
    Drag(Control("DrawLength/Control"), {-0.09F, 0});

    const SettingsPlayerDataObject& saved = Settings();
    EXPECT_TRUE(saved.FlipMovementHands() && saved.UseHandBasedMovement() && saved.BowAutoRelease());
    EXPECT_FALSE(saved.BowTrajectoryLine());
    EXPECT_EQ(saved.LocomotionMode(), LocomotionMode::Continuous);
    EXPECT_EQ(saved.RotationMode(), RotationMode::Smooth);
    EXPECT_EQ(saved.OffScreenIndicatorPreference(), PlayerIndicatorPreference::Off);
    EXPECT_EQ(saved.BowPullingRange(), PullingRange::Medium);
    EXPECT_EQ(saved.RotationSpeed(), 3);
    // The speed comes from where the drag ends on a sliding scale, so it gets a tolerance; the
    // turning speed and the draw length are compared exactly.
    EXPECT_NEAR(saved.MovementSpeed(), 1.75F, 0.02F);
}

TEST_F(PadTest, SettingsHiddenDuringAPageSwitchCanSwitchAgain) {
    Show(PanelType::Settings);
    PadSettingsMenu& menu = Find<PadSettingsMenu>();
    menu.SwitchPanel(2);
    // Asked for while the first switch is still running, so it is dropped: after the wait the view
    // page is open, not the bow page.
    menu.SwitchPanel(3);
    StepSeconds(0.2F);
    EXPECT_TRUE(Control("ViewPage").IsActive());

    menu.SwitchPanel(1);
    // Hides the menu in the middle of a switch. It must come back on the general page, and the
    // broken switch must not block the next one.
    menu.Owner().SetActive(false);
    menu.Owner().SetActive(true);
    EXPECT_TRUE(Control("GeneralPage").IsActive());
    menu.SwitchPanel(3);
    StepSeconds(0.2F);
    EXPECT_TRUE(Control("BowPage").IsActive());
}

TEST_F(PadTest, TheLanguageChangesInTheDarkAndABrokenBlinkFreesThePlayer) {
    Find<LocalizationHelper>().FindAllCallbacks();
    Show(PanelType::Settings);
    Control("Spanish").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Rig().LocomotionBlock.IsLocked());
    // Stops on the frame in which the language changes, so the checks below describe that very
    // moment: screen fully dark, player free again, labels already translated.
    ASSERT_TRUE(StepUntil([] { return Localisation::CurrentLanguage() == "Spanish"; }, 1));
    EXPECT_EQ(Rig().ScreenFade()->CurrentAlpha(), 1);
    EXPECT_FALSE(Rig().LocomotionBlock.IsLocked());
    EXPECT_EQ(TextOf("blade_reed/Slots/LeftHand/Label"), "Mano izquierda");
    StepSeconds(1);

    Control("English").GetComponent<Toggle>()->SetIsOn(true);
    // Cuts the blink short. Its normal end never comes, yet neither lock may outlast it.
    Rig().ScreenFade()->KillFade(true);
    Step(2);
    EXPECT_FALSE(Rig().LocomotionBlock.IsLocked() || Rig().SnapTurnBlock.IsLocked());
}

class SettingsMenuTest : public PadTest {
public:
    SettingsMenu& SpawnMenu() {
        return Spawn<SettingsMenu>(R"({ "from": "@templates/dialogs/settings_menu", "name": "SettingsMenu" })");
    }
    void PointAndClick(std::string_view name) {
        // Goes through the menu's Instance and uses the lookup's result at once, so the menu must
        // be spawned and contain the name.
        AimHand(kRightHand, SettingsMenu::Instance->Owner().FindDescendant(name)->Position());
        Click(kRightHand);
    }
};

TEST_F(SettingsMenuTest, ALongPressOpensItAndClosingReportsWhatChanged) {
    StartRuntime();
    AnalyticsRecorder analytics;
    StartRig();
    StartPad();
    const SettingsMenu& menu = SpawnMenu();
    // Gives the left hand something to hold, so that opening the menu has to make it let go.
    Grab(kLeftHand, SpawnGrabbable({-0.3F, 1.2F, 0.4F}));
    Press(kLeftHand, ControllerButton::Menu);
    StepSeconds(1.1F);
    Release(kLeftHand, ControllerButton::Menu);
    ASSERT_TRUE(menu.IsActive());
    EXPECT_FALSE(HeldBy(kLeftHand) || IsPadHeld());
    EXPECT_TRUE(Rig().GrabBlock.IsLocked() && Rig().LocomotionBlock.IsLocked());
    Step(2);

    PointAndClick("Dash");
    menu.Owner().FindDescendant("Effects")->GetComponent<Slider>()->SetValue(-0.05F);
    // Empties the recorder, leaving just what closing the menu reports. The volume moved by a mere
    // 0.05, and the expected names hold no event for it.
    analytics.Take();
    PointAndClick("Close");
    std::vector<std::string> names = analytics.TakeNames();
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("Settings"); });
    EXPECT_EQ(names, (std::vector<std::string>{"SettingsChangedLocomotion", "SettingsClosed"}));
    EXPECT_FALSE(menu.IsActive() || Rig().GrabBlock.IsLocked());
}

TEST_F(SettingsMenuTest, ACallThatChangesNothingLeavesTheCameraAlone) {
    SettingsMenu& menu = SpawnMenu();
    const LayerMask world = Rig().Camera()->CullingMask();
    menu.SetActive(false);
    EXPECT_EQ(Rig().Camera()->CullingMask(), world);
    menu.SetActive(true);
    // The repeated call must not store the mask again: it would remember the menu's mask as the
    // one to restore, and the last check would fail.
    menu.SetActive(true);
    EXPECT_NE(Rig().Camera()->CullingMask(), world);
    menu.SetActive(false);
    EXPECT_EQ(Rig().Camera()->CullingMask(), world);
}

TEST_F(SettingsMenuTest, ItsMapClosesItAsThePlayerIsMoved) {
    Spawn(R"({ "name": "Arrival", "position": [20, 0, 0], "TeleportLocation": { "m_location": "Zen" } })");
    PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().UnlockArea(AreaType::Zen);
    SettingsMenu& menu = SpawnMenu();
    menu.ToggleMenu();
    Step(2);
    PointAndClick("ZenPlace");
    PointAndClick("Travel");
    EXPECT_TRUE(Rig().IsTeleporting());
    // The teleport starts on the click and the menu closes later; by then the head must already be
    // at the arrival point, x = 20.
    ASSERT_TRUE(StepUntil([&] { return !menu.IsActive(); }, 2));
    EXPECT_NEAR(Rig().HeadPosition().x, 20, 0.1F);
}

TEST_F(SettingsMenuTest, ItQuitsOnlyOnceTheScreenIsDark) {
    SettingsMenu& menu = SpawnMenu();
    menu.ToggleMenu();
    menu.QuitGame();
    StepSeconds(0.8F);
    EXPECT_FALSE(Runtime::IsQuitRequested());
    // Together with the wait above, the quit has to fall between 0.8 and 1.3 seconds after the
    // call.
    EXPECT_TRUE(StepUntil(Runtime::IsQuitRequested, 0.5F));
}

TEST_F(SceneTest, AFontIsReplacedOnlyWhereItsMaterialHasACounterpart) {
    // The two material lists form one pair, carved to overlay. The carved label is inactive, so
    // the search must reach inactive children too; outlined has no partner and keeps its font.
    Spawn<FontReplacer>(R"({
        "FontReplacer": {
            "m_parentObjectToReplace": ".", "m_fontToReplace": "@fonts/main",
            "m_newFont": { "type": "Font", "m_file": "quicksand/Quicksand-Bold.ttf" },
            "m_materialsToReplace": ["@materials/text#carved"], "m_newMaterials": ["@materials/text#overlay"] },
        "children": [
            { "name": "Carved", "active": false, "TextLabel": { "m_material": "@materials/text#carved" } },
            { "name": "Outlined", "TextLabel": { "m_material": "@materials/text#outlined" } }] })")
        .ReplaceFonts();
    const Ref<Font> old = Content::Load<Font>("fonts/main");
    EXPECT_NE(old, &Find<TextGraphic>("Carved").GetFont());
    EXPECT_EQ(Content::Load<Material>("materials/text#overlay"), &Find<TextGraphic>("Carved").FontMaterial());
    EXPECT_EQ(old, &Find<TextGraphic>("Outlined").GetFont());
}

}  // namespace
}  // namespace orvex
