#include "engine/system/write_failures.h"

#include <mutex>
#include <set>

#include "engine/system/log.h"

namespace engine {
namespace {

struct Reported {
    std::mutex mutex;
    std::set<std::error_condition> causes;
};

/// Not per-run state: writers report from their own threads, and while the run's state is being destroyed.
Reported& TheReported() {
    static Reported reported;
    return reported;
}

bool IsNews(std::error_code cause) {
    const std::scoped_lock lock(TheReported().mutex);
    return TheReported().causes.insert(cause.default_error_condition()).second;
}

}  // namespace

void ReportWriteFailure(std::error_code cause, std::string_view line) {
    if (IsNews(cause)) LogError("{}. The game goes on, but nothing is saved until the folder can be written.", line);
}

void ForgetWriteFailures() {
    const std::scoped_lock lock(TheReported().mutex);
    TheReported().causes.clear();
}

}  // namespace engine
