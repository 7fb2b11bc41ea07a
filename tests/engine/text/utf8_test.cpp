#include "engine/text/utf8.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Composed, JoinsEachLetterToItsMarksAsUnicodesCanonicalCompositionDoes) {
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"Zoe\u0308", U"Zo\u00EB"},
        {U"Zo\u00EB", U"Zo\u00EB"},
        {U"a\u0323\u0302", U"\u1EAD"},  // marks of two classes, in either order
        {U"a\u0302\u0323", U"\u1EAD"},
        {U"\u1EAD", U"\u1EAD"},
        {U"a\u0301\u0301", U"\u00E1\u0301"},  // a second mark of the same class stays a mark
        {U"\u212B", U"\u00C5"},               // the angstrom sign is the letter
        {U"\u0958", U"\u0915\u093C"},         // a letter that composition leaves apart
        {U"\u1100\u1161\u11A8", U"\uAC01"},   // Hangul's jamo are one syllable
        {U"\u0308a", U"\u0308a"},             // a mark with no letter before it
        {U"", U""},
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
        EXPECT_EQ(Composed(cases[index].first), cases[index].second) << "case " << index;
}

TEST(Utf8, ACharacterAppendedReadsBackAsItself) {
    for (const char32_t character : {U'a', U'\u00EB', U'\u20AC', U'\U0001F44D', U'\U0010FFFF'}) {
        std::string utf8;
        AppendCharacter(utf8, character);
        std::string_view rest = utf8;
        EXPECT_EQ(TakeCharacter(rest), character);
        EXPECT_TRUE(rest.empty());
    }
}

}  // namespace
}  // namespace engine
