#include "app/command_line.h"

#include <gmock/gmock.h>

namespace orvex {
namespace {

std::variant<CommandLine, int> Parse(std::vector<std::string> arguments) {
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
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--size", "640"}, {"--size", "640,8"}, {"--size", "640,480,2"}}) {
        EXPECT_TRUE(std::holds_alternative<int>(Parse(arguments))) << arguments.back();
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace orvex
