/*
 * Runs the engine on a small content folder that the fixture writes, and checks which text a term
 * yields. A translation looks in the current language, then in English, then gives back the term
 * itself. Placeholders are filled afterwards from arguments and from registered sources. Files
 * have to be written before the run starts, and a later start in the same folders stands for the
 * next launch.
 */
#include "engine/localisation/localisation.h"

#include "engine/content/record_json.h"
#include "engine/localisation/localised_string.h"
#include "engine/system/files.h"
#include "support/scene_test.h"

namespace engine {
namespace {

// The value contains its own placeholder, which shows that inserted text is not searched for
// parameters again.
struct PlayerName : Entity, IParameterSource {
    std::optional<std::string> GetParameterValue(std::string_view name) const override {
        return name == "player" ? std::optional<std::string>("{player}Ana") : std::nullopt;
    }
};

/// A run whose only content is what the test writes.
class LocalisationTest : public testing::Test {
protected:
    LocalisationTest() {
        Write("project.json", "{}");
        Write("texts/English/menu.json", R"({ "PLAY": "Play", "QUIT": "Quit" })");
        Write("texts/English/game.json", R"({ "SCORE": "{player} cut {0} of {max}" } // Parameters and a format.)");
        Write("texts/French/menu.json", R"({ "PLAY": "Jouer" })");
    }

    void Write(const std::string& path, std::string_view text) { ASSERT_FALSE(WriteFile(m_content / path, text)); }
    // Starting again ends the earlier run before the new one is made. Both use the same data
    // folder, so settings saved by one are found by the next.
    void Start() { m_runtime.emplace(RuntimeOptions{{m_content.Path()}, m_data.Path()}); }

    TemporaryFolder m_content;
    TemporaryFolder m_data;
    std::optional<Runtime> m_runtime;
};

TEST_F(LocalisationTest, FallsBackToEnglishAndThenToTheTerm) {
    Start();
    EXPECT_THAT(Localisation::Languages(), testing::ElementsAre("English", "French"));
    Localisation::SetLanguage("French");
    EXPECT_EQ(Localisation::Translate("PLAY"), "Jouer");
    EXPECT_EQ(Localisation::Translate("QUIT"), "Quit");
    EXPECT_EQ(Localisation::Translate("UNKNOWN"), "UNKNOWN");
    EXPECT_EQ(LocalisedString().Text(), "");
}

TEST_F(LocalisationTest, AChangeOfLanguageIsAnnouncedOnceAndKeptWhileItsTextsExist) {
    Start();
    Entity listener;
    std::vector<std::string> heard;
    // The callback translates a term itself, so hearing "Jouer" proves that the new texts are in
    // place by the time the event is raised.
    Localisation::OnLocalize->Subscribe(&listener, [&] { heard.push_back(Localisation::Translate("PLAY")); });
    Localisation::SetLanguage("French");
    // Choosing the current language again is no change and raises no event.
    Localisation::SetLanguage("French");
    {
        const ExpectedErrors errors{"no texts in the language \"../French\""};
        // The name is refused although the path would lead to a folder beside the texts, and the
        // current language stays French.
        Localisation::SetLanguage("../French");
    }
    EXPECT_THAT(heard, testing::ElementsAre("Jouer"));

    Start();
    EXPECT_EQ(Localisation::CurrentLanguage(), "French");
    // The saved choice now points to a language without texts, so the next start goes back to
    // English.
    ASSERT_FALSE(RemoveFolder(m_content / "texts/French"));
    Start();
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
}

TEST_F(LocalisationTest, LivingSourcesFillNamedParametersAndLeaveTheRest) {
    Start();
    const auto score = ReadJson<LocalisedString>("SCORE");
    {
        PlayerName source;
        Localisation::AddParameterSource(source);
        // The source fills {player}, the argument fills {0}, and {max} has neither and stays as
        // written.
        EXPECT_EQ(score.Format(3), "{player}Ana cut 3 of {max}");
    }
    // The source died with its block and no longer takes part, though nothing removed it
    // explicitly.
    EXPECT_EQ(score.Text(), "{player} cut {0} of {max}");
}

TEST_F(LocalisationTest, AFaultyFileCostsOnlyItsOwnTexts) {
    Write("texts/English/broken.json", "{ \"A\": ");
    Write("texts/English/other.json", R"({ "PLAY": "Again", "COUNT": 3, "BACK": "Back" })");
    Start();
    const ExpectedErrors errors{"texts/English/broken.json: line 1", "already has \"PLAY\"", "\"COUNT\" is a number"};
    // The term stands in two files, and the text from menu.json is kept. The duplicate is reported
    // but does not replace it.
    EXPECT_EQ(Localisation::Translate("PLAY"), "Play");
    EXPECT_EQ(Localisation::Translate("BACK"), "Back");
}

TEST_F(LocalisationTest, TheContentCheckFindsTermsWithoutAnEnglishText) {
    Write("texts/French/extra.json", R"({ "EXTRA": "En plus" })");
    Start();
    // Reading the string is enough to make its term known to the content check below, so the
    // result is not needed.
    ReadJson<LocalisedString>("PLAYY");
    const ExpectedErrors errors{"\"PLAYY\", which texts/English lacks; did you mean \"PLAY\"?",
                                "texts/French has the term \"EXTRA\""};
    // The two faults are the unknown PLAYY and the French term that English lacks. QUIT and SCORE
    // are missing in French but fall back to English, so they do not count.
    EXPECT_EQ(CheckContent(), 2);
}

}  // namespace
}  // namespace engine
