/*
 * Launches the game over a settings file and compares the mixer with the saved volumes at two
 * points: when the initial load finishes, and three seconds after the intro.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/content/content.h"
#include "engine/system/files.h"
#include "support/game/start_up_test.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using StartUpMixTest = StartUpTest;

TEST_F(StartUpMixTest, TheSavedVolumesHoldFromTheIntroOnAndTheMixOpensAfterIt) {
    // The file has to be on disk before Launch. WriteFile gives a true value only on failure,
    // hence ASSERT_FALSE.
    ASSERT_FALSE(WriteFile(DataFolder() / "Settings.json", R"({"m_version":1,"m_musicVolume":-80,"m_sfxVolume":-12})"));
    Launch();
    const AudioMixer& mixer = *Content::Load<AudioMixer>("audio/mixer#mixer");
    const auto expectSavedVolumes = [&mixer] {
        EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80);
        EXPECT_EQ(mixer.GetFloat("SfxVolume"), -12);
        EXPECT_EQ(mixer.GetFloat("IntroSFX"), -12);
    };
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
    expectSavedVolumes();

    PlayThroughIntro();
    StepSeconds(3);
    expectSavedVolumes();
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), 0);
    EXPECT_NE(mixer.Snapshot()->Name(), "title");
}

}  // namespace
}  // namespace orvex
