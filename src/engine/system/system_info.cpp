/*
 * Gathers facts about the machine and its user from Linux's text files, the C library and the
 * environment. `SystemInfo::Get` collects them once through `ReadSystemInfo`, so they do not
 * follow later changes, whereas the free functions ask the system at each call. `ReadEntry` gives
 * an empty string for a missing file or key, which becomes 0 where a number is wanted.
 */
#include "engine/system/system_info.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>
#include <thread>
#include <utility>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {
namespace {

// Looked up by the part of the locale before any territory, encoding or modifier. "C" and "POSIX"
// are the locales without a language.
constexpr std::pair<std::string_view, const char*> kLanguages[] = {
    {"ar", "Arabic"},     {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},    {"hu", "Hungarian"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"nb", "Norwegian"}, {"nl", "Dutch"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ru", "Russian"},    {"sv", "Swedish"},   {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},   {"C", "English"},
    {"POSIX", "English"},
};

/// The rest of the file's first line that begins with `key`, without separators and quotes.
std::string ReadEntry(const char* file, std::string_view key = {}) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(key)) continue;
        // PRETTY_NAME="Debian" loses the key, the equals sign and the first quote here, and the
        // last quote below. If only separators follow the key, the whole line goes and the result
        // is empty. With an empty key the first line matches.
        line.erase(0, line.find_first_not_of(" \t:=\"", key.size()));
        return line.erase(line.find_last_not_of(" \"") + 1);
    }
    return {};
}

std::string UserLanguage() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty wins, in the order in which the C library
        // ranks them.
        if (locale.empty() && value) locale = value;
    }
    // "de_DE.UTF-8" gives "de" and "C.UTF-8" gives "C"; a locale without these marks is taken
    // whole.
    const std::string_view code = locale.empty() ? "C" : locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [known, name] : kLanguages) {
        if (code == known) return name;
    }
    return "Unknown";
}

std::string LoginName() {
    // A user id may have no account entry, as in some containers; the environment then supplies
    // the name.
    if (const passwd* account = getpwuid(getuid())) return account->pw_name;
    const char* name = std::getenv("USER");
    return name ? name : "";
}

/// The first field of the account's comment, where its owner's name is kept.
std::string FullName() {
    const passwd* account = getpwuid(getuid());
    if (!account || !account->pw_gecos) return {};
    const std::string_view comment = account->pw_gecos;
    return std::string(comment.substr(0, comment.find(',')));
}

SystemInfo ReadSystemInfo() {
    utsname kernel{};
    uname(&kernel);
    // `atoi` stops at the point, so "2400.123" gives 2400. Shifting by 20 divides bytes by
    // 1048576: 4194304 pages of 4096 bytes give 16384.
    return {.operatingSystem = ReadEntry("/etc/os-release", "PRETTY_NAME"),
            .operatingSystemVersion = std::string(kernel.sysname) + " " + kernel.release,
            .platform = kernel.sysname,
            .deviceModel = ReadEntry("/sys/class/dmi/id/product_name"),
            .processorType = ReadEntry("/proc/cpuinfo", "model name"),
            .processorCount = static_cast<int>(std::thread::hardware_concurrency()),
            .processorFrequency = std::atoi(ReadEntry("/proc/cpuinfo", "cpu MHz").c_str()),
            .memorySize = static_cast<int>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20),
            .language = UserLanguage(),
            .loginName = LoginName(),
            .fullName = FullName()};
}

}  // namespace

const SystemInfo& SystemInfo::Get() {
    static const SystemInfo info = ReadSystemInfo();
    return info;
}

bool HasMicrophone() {
    std::ifstream devices("/proc/asound/pcm");
    for (std::string line; std::getline(devices, line);) {
        // A device that records has such a field in its line. Without the file there are no lines,
        // and the answer is false.
        if (line.find(": capture") != std::string::npos) return true;
    }
    return false;
}

double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

int TimezoneOffsetSeconds() {
    tzset();
    // `timezone` counts seconds west of UTC, hence the sign: one hour east is -3600 there and 3600
    // here. `tzset` must come first to fill it.
    return static_cast<int>(-timezone);
}

}  // namespace engine
