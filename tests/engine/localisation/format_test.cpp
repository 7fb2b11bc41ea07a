/*
 * Checks how numbers are written in a given style and how arguments are put into a pattern. Number
 * styles are tested alone first, then as part of placeholders, where width and style combine.
 * Faulty patterns come back as text rather than as an error.
 */
#include "engine/localisation/format.h"

#include <limits>

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Format, WritesNumbersInEachStyle) {
    // Halves round away from zero, so 2.5 gives 3, and the rounding follows the decimal text:
    // 2.675f is stored slightly below 2.675 and still gives 2.68. A result of zero loses its minus
    // sign, as -0.4 does.
    const struct {
        FormatArgument number;
        const char* style;
        const char* expected;
    } cases[] = {
        {2.0f, "", "2"},
        {0.1f, "", "0.1"},
        {0.1f + 0.2f, "", "0.3"},
        {0.00025, "", "0.00025"},
        {1e9f, "", "1000000000"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {2.5f, "0.", "3"},
        {0.4f, "0.", "0"},
        {-0.4f, "0.", "0"},
        {-999.96f, "0.0", "-1000.0"},
        {3.5f, "00.0#", "03.5"},
        {0.5f, "#.##", ".5"},
        {1234567, "#,0", "1,234,567"},
        {3.46f, "x0.0 m", "x3.5 m"},
        {0.125f, "0%", "13%"},
        {2.675f, "F2", "2.68"},
        {0.005f, "F2", "0.01"},
        {7, "F", "7.00"},
        {1234.5, "N0", "1,235"},
        {-7, "D3", "-007"},
        {0.455f, "P0", "46%"},
        {1, "P1", "100.0%"},
        {0.f, "P0", "0%"},
        {1.5f, "what", "1.5"},
        {std::numeric_limits<float>::quiet_NaN(), "P0", "NaN"},
    };
    for (const auto& [number, style, expected] : cases) EXPECT_EQ(FormatNumber(number, style), expected) << style;
}

TEST(Format, FillsPlaceholdersInAnyOrder) {
    EXPECT_EQ(Format("{1:0.} by {0}, {0}", "Ana", 9.6f), "10 by Ana, Ana");
    // A positive width pads on the left and a negative one on the right. Width counts characters,
    // so "né" gets two spaces although it takes three bytes in UTF-8.
    EXPECT_EQ(Format("[{0,4}|{1,-4:F1}]", std::string("né"), 2), "[  né|2.0 ]");
    EXPECT_EQ(Format("{{{0}}} {{0}}", 1), "{1} {0}");
    EXPECT_EQ(Format("{0} {1}", "{1}", 2), "{1} 2") << "an argument is not a format";
}

TEST(Format, ShowsABadPatternAsWritten) {
    for (const char* format :
         {"{", "}", "{}", "{1}", "{-1}", "{0", "{name}", "{0,x}", "{0,999999999}", "{99999999999}"}) {
        EXPECT_EQ(Format(format, 5), format);
    }
    // The lone brace stays as text and does not keep the placeholder after it from being filled.
    EXPECT_EQ(Format("{ {0}", 5), "{ 5");
    EXPECT_EQ(Format("{0}"), "{0}");
}

TEST(Format, ReplaceAllDoesNotReadItsOwnOutput) {
    EXPECT_EQ(ReplaceAll("{x} and {x}", "{x}", "{x}{x}"), "{x}{x} and {x}{x}");
    // An empty search text would match everywhere, so the input is returned unchanged.
    EXPECT_EQ(ReplaceAll("text", "", "-"), "text");
}

}  // namespace
}  // namespace engine
