#include <gmock/gmock.h>

#include "engine/system/log.h"
#include "support/expected_errors.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const engine::LogListener listener([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) engine::ExpectedErrors::Judge(line);
    });
    return RUN_ALL_TESTS();
}
