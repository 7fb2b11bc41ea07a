/*
 * Checks how text is measured, broken into lines, aligned and shrunk, and how glyphs are stored in
 * an atlas. The fixture parses markup into m_characters, shapes it with a real font, and then
 * measures or arranges the result. Many box widths come from Measure itself, so the expected
 * breaks do not depend on the font's exact metrics.
 */
#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include "engine/text/glyph_atlas.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

using testing::ElementsAre;

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_typeface.AddFile("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf")); }

    void Shape(std::string_view text) {
        ParseMarkup(text, true, m_characters);
        m_layout.Shape(m_typeface, m_characters, 0);
    }

    Vec2 Measure(std::string_view text, float width = TextLayout::kUnbounded) {
        Shape(text);
        return m_layout.Measure({}, width);
    }

    /// The visible characters of each line.
    std::vector<std::string> Lines(std::string_view text, Vec2 box, const TextFormat& format = {}) {
        Shape(text);
        m_layout.Arrange(format, box);
        std::vector<std::string> lines;
        // No real baseline has this value, so the first character opens the first line.
        float baseline = TextLayout::kUnbounded;
        for (const PlacedCharacter& placed : m_layout.Placed()) {
            // A new line begins where the baseline differs from the previous one. The comparison
            // is exact, so characters of a line must share the very same height.
            if (std::exchange(baseline, placed.pen.y) != placed.pen.y) lines.emplace_back();
            // The cast keeps ASCII intact, which is all these tests use.
            lines.back() += static_cast<char>(m_characters[placed.index].character);
        }
        return lines;
    }

    Typeface m_typeface;
    std::vector<StyledCharacter> m_characters;
    TextLayout m_layout;
};

TEST_F(TextLayoutTest, KernsPairs) { EXPECT_LT(Measure("AV").x, Measure("A").x + Measure("V").x - 0.01F); }

TEST_F(TextLayoutTest, WrapsAtSpacesThenHyphensThenAnywhere) {
    EXPECT_THAT(Lines("red ripe  melon", {Measure("red ripe").x, 9}), ElementsAre("redripe", "melon"));
    // The box has room for two-hand, yet the break falls after the hyphen, not inside the word.
    EXPECT_THAT(Lines("two-handed", {Measure("two-hand").x, 9}), ElementsAre("two-", "handed"));
    EXPECT_THAT(Lines("ooooo", {Measure("oo").x, 9}), ElementsAre("oo", "oo", "o"));
    // Not even one letter fits, but each line still takes one, so the layout always gets ahead.
    EXPECT_THAT(Lines("ab", {0.01F, 9}), ElementsAre("a", "b"));
    EXPECT_THAT(Lines("a b\nc", {0.01F, 9}, {.wrap = false}), ElementsAre("ab", "c"));
}

TEST_F(TextLayoutTest, MeasuresEmptyLinesButNotTrailingSpaces) {
    EXPECT_EQ(Measure(""), Vec2(0));
    EXPECT_EQ(Measure("pear  "), Measure("pear"));
    EXPECT_FLOAT_EQ(Measure("a\n\nb").y, 3 * Measure("a").y);
    EXPECT_FLOAT_EQ(Measure("<size=200%>a").y, 2 * Measure("a").y);
}

TEST_F(TextLayoutTest, AlignsWithinTheBox) {
    const float width = Measure("H").x;
    const auto pen = [&](Alignment alignment) {
        // Called for the arrangement it leaves in m_layout; the returned lines are not needed.
        Lines("H", {10, 6}, {.alignment = alignment});
        return m_layout.Placed().front().pen;
    };
    EXPECT_FLOAT_EQ(pen(Alignment::TopLeft).x, 0);
    EXPECT_FLOAT_EQ(pen(Alignment::BottomRight).x, 10 - width);
    EXPECT_FLOAT_EQ(pen(Alignment::Center).x, 5 - width / 2);
    // The pen stands on the baseline, so half a capital above it must be the middle of the box, 6
    // / 2 = 3.
    EXPECT_NEAR(pen(Alignment::Center).y + m_typeface.CapitalHeight() / 2, 3, 1e-5F);
    EXPECT_GT(pen(Alignment::Top).y, 4.5F);
    EXPECT_LT(pen(Alignment::Bottom).y, 0.5F);
}

TEST_F(TextLayoutTest, ShrinksRatherThanSplitAWordButNotBelowTheMinimum) {
    const float width = Measure("pomegranate").x;
    EXPECT_THAT(Lines("pomegranate", {width / 2, 9}, {.minSize = 0.2F}), ElementsAre("pomegranate"));
    // Half the width needs about half the size. A tenth would need 0.1, so below it stops at the
    // minimum of 0.2 and, at full width, stays at 1.
    EXPECT_NEAR(m_layout.FittedSize(), 0.5F, 0.005F);
    Lines("pomegranate", {width / 10, 9}, {.minSize = 0.2F});
    EXPECT_EQ(m_layout.FittedSize(), 0.2F);
    Lines("pomegranate", {width, 9}, {.minSize = 0.2F});
    EXPECT_EQ(m_layout.FittedSize(), 1);
}

TEST_F(TextLayoutTest, AtlasHoldsUprightDistanceFieldsUntilItIsFull) {
    GlyphAtlas atlas(128);
    const AtlasGlyph glyph = atlas.Find(m_typeface, 'T');
    const auto distanceAt = [&](float x, float y) {
        // Turns a point relative to the pen into a fraction of the glyph's box, then into texture
        // coordinates, and then into a pixel; 128 is the side of the atlas.
        const Vec2 fraction = (Vec2(x, y) - glyph.min) / (glyph.max - glyph.min);
        const glm::ivec2 pixel = glm::mix(glyph.uvMin, glyph.uvMax, fraction) * 128.0F;
        return atlas.Pixels()[pixel.y * 128 + pixel.x];
    };
    // Near the left edge a T has ink in its bar at the top and none at the foot, so a flipped
    // glyph would fail one of these checks.
    EXPECT_GT(distanceAt(0.12F, m_typeface.CapitalHeight() - 0.05F), 128);
    EXPECT_LT(distanceAt(0.12F, 0.05F), 100);

    EXPECT_TRUE(atlas.TakeChanged());
    atlas.Find(m_typeface, 'T');
    // The letter is already stored, so finding it again changes no pixels.
    EXPECT_FALSE(atlas.TakeChanged());

    for (const char32_t letter : U"ABCDEF") atlas.Find(m_typeface, letter);
    // When no room is left, the glyph comes back blank.
    EXPECT_TRUE(atlas.Find(m_typeface, 'W').IsBlank());
}

TEST_F(TextLayoutTest, RefusesWhatIsNoFont) {
    EXPECT_FALSE(m_typeface.AddFile("/nowhere.ttf"));
    EXPECT_FALSE(m_typeface.AddFile("/dev/null"));
    // The font added in SetUp still works after both refusals.
    EXPECT_GT(m_typeface.Advance('a'), 0);
}

}  // namespace
}  // namespace engine
