/*
 * Checks text labels inside a scene: the pixels they draw, when they announce changes, and how
 * sprites, curving, translation and a missing font affect them. Labels are spawned from JSON. The
 * picture tests sample colours after Draw, while the others read the label's mesh, text or events.
 */
#include "engine/text/text_label.h"

#include "engine/localisation/localisation.h"
#include "engine/render/assets/material.h"
#include "engine/text/font.h"
#include "engine/text/localize.h"
#include "support/picture_test.h"

namespace engine {
namespace {

using TextPictureTest = PictureTest;
using TextLabelTest = SceneTest;

TEST_F(TextPictureTest, LettersStandUprightWithinTheirOutline) {
    auto& label =
        Spawn<TextLabel>(R"({ "position": [0, 0, 1], "TextLabel": { "m_text": "<color=red>L", "m_fontSize": 2 } })");
    // The width is set on a copy, which leaves the label's original material as it was.
    const auto material = label.FontMaterial().Copy();
    material->SetFloat("_OutlineWidth", 0.1F);
    label.SetFontMaterial(*material);
    Draw();
    EXPECT_EQ(ColorAt(-0.28F, 0.5F), "red") << "the stem";
    EXPECT_EQ(ColorAt(0.3F, -0.58F), "red") << "the foot";
    // Blank space above the foot; an L drawn upside down would cover this point.
    EXPECT_EQ(ColorAt(0.3F, 0.5F), "black");
    EXPECT_EQ(ColorAt(-0.52F, 0), "black");

    // Changed after the label received the material, so the label must refer to this very object
    // and not to a snapshot of it.
    material->SetColor("_OutlineColor", {0, 0, 1, 1});
    Draw();
    EXPECT_EQ(ColorAt(-0.52F, 0), "blue");
    EXPECT_EQ(ColorAt(-0.28F, 0.5F), "red");

    label.GetRenderer().SetEnabled(false);
    Draw();
    EXPECT_EQ(ColorAt(-0.28F, 0.5F), "black");
}

TEST_F(TextLabelTest, ChangesAreAnnouncedOnceAFrameWithTheContainerResized) {
    auto& label = Spawn<TextLabel>(R"({ "TextLabel": { "m_text": "a", "m_autoSizeContainer": true } })");
    // Lets the announcement for the newly spawned text pass before the test subscribes.
    Step();
    std::vector<float> widths;
    TextGraphic::OnAnyTextChanged->Subscribe(&listener,
                                             [&](TextGraphic& text) { widths.push_back(text.Rectangle().Size().x); });
    label.SetText("a");
    Step();
    label.SetText("apple");
    label.SetText("pineapple");
    Step(2);
    // Setting the same text announces nothing, and two changes in one frame announce once. The one
    // width left is that of pineapple, so the container was resized before the call; the second
    // frame adds no more.
    EXPECT_THAT(widths, testing::ElementsAre(label.PreferredWidth()));
}

TEST_F(TextLabelTest, InlineSpritesTakeRoomAndCurvedTextKeepsToItsCircle) {
    auto& label = Spawn<TextLabel>(R"({ "TextLabel": { "m_text": "ooooooo<sprite name=StarFruit>", "m_fontSize": 0.5 },
                                        "CurvedText": { "m_radius": 2 } })");
    const UiMesh& mesh = label.Geometry();
    // Seven letters and one sprite, whose face comes last and carries a picture.
    ASSERT_EQ(mesh.Faces().size(), 8U);
    EXPECT_NE(mesh.Faces().back().fill.picture, nullptr);
    for (const UiMesh::Face& face : mesh.Faces()) {
        const auto corners = mesh.VerticesOf(face);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre of the face, which
        // must be about 2, the radius, from the origin.
        EXPECT_NEAR(Length(corners[0].position + corners[2].position) / 2, 2, 0.06F);
    }
}

TEST_F(TextLabelTest, LocalisedLabelFollowsTheLanguageWhileEnabled) {
    auto& label = Spawn<TextLabel>(R"({ "TextLabel": { "m_text": "own" }, "Localize": {} })");
    EXPECT_EQ(label.Text(), "own");
    Find<Localize>().SetTerm("SOME_TERM");
    for (const bool enabled : {true, false}) {
        Find<Localize>().SetEnabled(enabled);
        // Overwrites the text in both rounds, so a translation can come only from LocalizeAll. The
        // disabled component must leave it stale.
        label.SetText("stale");
        Localisation::LocalizeAll();
        EXPECT_EQ(label.Text(), enabled ? Localisation::Translate("SOME_TERM") : "stale");
    }
}

TEST_F(TextLabelTest, MissingFontIsAnErrorAndDrawsNothing) {
    // Must exist before the spawn, so that it is listening whenever the font fails to load.
    const ExpectedErrors errors{"absent.ttf"};
    auto& label =
        Spawn<TextLabel>(R"({ "TextLabel": { "m_text": "a", "m_font": { "type": "Font", "m_file": "absent.ttf" } } })");
    EXPECT_TRUE(label.Geometry().Faces().empty());
}

}  // namespace
}  // namespace engine
