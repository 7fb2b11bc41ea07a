/*
 * Checks how marked-up UTF-8 text becomes a list of styled characters, through two helpers that
 * return the whole list or just its code points.
 */
#include "engine/text/markup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<StyledCharacter> Parse(std::string_view text, bool withTags = true) {
    std::vector<StyledCharacter> characters;
    ParseMarkup(text, withTags, characters);
    return characters;
}

std::u32string Shown(std::string_view text, bool withTags = true) {
    std::u32string shown;
    for (const StyledCharacter& styled : Parse(text, withTags)) shown += styled.character;
    return shown;
}

TEST(Markup, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(Shown("é€🍉\r\n"), U"é€🍉\n");
    // Each byte of a malformed sequence gets its own replacement character, so two stray bytes
    // give two.
    EXPECT_EQ(Shown("a\xE2\x82"), U"a\uFFFD\uFFFD") << "cut short";
    EXPECT_EQ(Shown("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
    EXPECT_EQ(Shown("\xED\xA0\x80z"), U"\uFFFD\uFFFD\uFFFDz") << "surrogate";
}

TEST(Markup, NestedTagsRestoreTheOuterStyle) {
    const auto text = Parse("a<color=red>b<color=#00FF0080><b>c</b></color>d</color></color>e <sprite name=\"Star\">");
    // The letters a to e, the space and the sprite make seven. The surplus closing color tag adds
    // nothing.
    ASSERT_EQ(text.size(), 7U);
    EXPECT_FALSE(text[0].color);
    EXPECT_EQ(text[1].color, Color(1, 0, 0, 1));
    // Hexadecimal 80 is 128, hence an alpha of 128 / 255.
    EXPECT_EQ(text[2].color, Color(0, 1, 0, 128 / 255.0F));
    EXPECT_TRUE(text[2].bold);
    EXPECT_EQ(text[3].color, text[1].color);
    EXPECT_FALSE(text[3].bold);
    EXPECT_FALSE(text[4].color);
    EXPECT_EQ(text[6].sprite, "Star");
}

TEST(Markup, WhatIsNoKnownTagStaysText) {
    for (const std::string_view text :
         {"1 < 2 > 0", "<wave>", "<color=#12>", "<size=0%>", "<color=red", "<sprite name=>"}) {
        // The texts are ASCII, so equal sizes mean that no character was taken as part of a tag.
        EXPECT_EQ(Shown(text).size(), text.size()) << text;
    }
    EXPECT_EQ(Shown("<b>", false), U"<b>");
}

}  // namespace
}  // namespace engine
