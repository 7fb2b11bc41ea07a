#pragma once

#include <string_view>
#include <system_error>

// A read-only or full disk fails every file, each time that it is tried again. The player needs telling once.

namespace engine {

/// Logs `line` as an error, with what follows from it, unless `cause` has been reported before. For any thread.
void ReportWriteFailure(std::error_code cause, std::string_view line);

/// Every cause is news again. Each run begins with this.
void ForgetWriteFailures();

}  // namespace engine
