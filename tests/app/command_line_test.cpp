/*
 * Hands argument lists to ParseCommandLine and ParseInvite and checks which of them are taken and
 * what comes out. Parse gives back a variant: the CommandLine for an accepted list and, in these
 * tests, the int for a refused one. The refusals run between CaptureStderr and GetCapturedStderr,
 * which keeps whatever they print out of the test's output; the text itself is not checked.
 */
#include "app/command_line.h"

#include <gmock/gmock.h>

namespace orvex {
namespace {

std::variant<CommandLine, int> Parse(std::vector<std::string> arguments) {
    // Fills the place of argv[0]. The insert has to come before the pointers are gathered, since
    // it may move the strings in memory.
    arguments.insert(arguments.begin(), "orvex");
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    return ParseCommandLine(static_cast<int>(pointers.size()), pointers.data());
}

TEST(CommandLine, TakesTheSizeWithACommaOrASpaceAndWithinItsRange) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--size", "640,480"}, {"--size", "640", "480"}, {"--size=640,480"}}) {
        const auto options = Parse(arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(options)) << arguments.back();
        EXPECT_THAT(std::get<CommandLine>(options).size, testing::ElementsAre(640, 480));
    }
    testing::internal::CaptureStderr();
    // A width without a height, a height of 8, which is outside the range, and one number too
    // many.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--size", "640"}, {"--size", "640,8"}, {"--size", "640,480,2"}}) {
        EXPECT_TRUE(std::holds_alternative<int>(Parse(arguments))) << arguments.back();
    }
    testing::internal::GetCapturedStderr();
}

TEST(CommandLine, TakesAnInviteAsARoomsCodeWithAnOptionalRegion) {
    const std::optional<Platform::InviteData> bare = ParseInvite("000000");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->m_roomName, "000000");
    EXPECT_FALSE(bare->m_region) << "the player's own region is used";
    EXPECT_FALSE(bare->m_isPublic);
    const std::optional<Platform::InviteData> regional = ParseInvite("482913@eu");
    ASSERT_TRUE(regional);
    EXPECT_EQ(regional->m_roomName, "482913");
    EXPECT_EQ(regional->m_region, "eu");
    // Six digits pass above, so seven are one too many. A region needs a code before it,
    // lower-case letters and a single @.
    for (const char* wrong : {"", "1234567", "12a4", "123@", "@eu", "123@EU", "123@e u", "123@eu@jp", "--scene"}) {
        EXPECT_FALSE(ParseInvite(wrong)) << wrong;
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(std::holds_alternative<int>(Parse({"--invite", "12;rm"})));
    testing::internal::GetCapturedStderr();
    const auto options = Parse({"--invite", "42"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(options));
    EXPECT_EQ(std::get<CommandLine>(options).invite, "42");
}

TEST(CommandLine, TakesANameOfOneToThirtyTwoCharacters) {
    testing::internal::CaptureStderr();
    // 33 is one past the limit, and blanks alone do not make a name.
    for (const std::string& wrong : std::vector<std::string>{"", "   ", std::string(33, 'n'), "a\tb"}) {
        EXPECT_TRUE(std::holds_alternative<int>(Parse({"--name", wrong}))) << wrong;
    }
    testing::internal::GetCapturedStderr();
    const auto options = Parse({"--name", "Ana Lima"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(options));
    EXPECT_EQ(std::get<CommandLine>(options).name, "Ana Lima");
}

}  // namespace
}  // namespace orvex
