#include <gmock/gmock.h>

#include "engine/system/log.h"
#include "support/expected_errors.h"

/// The loopback test server's library is not built for ThreadSanitizer, which then mistakes the hand-offs between its
/// own worker threads for races. Other builds get nothing from this.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const engine::LogListener listener([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) engine::ExpectedErrors::Judge(line);
    });
    return RUN_ALL_TESTS();
}
