#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/client/event_emitter.h"

namespace orvex::Tidewell::Analytics {

#ifdef NDEBUG
inline constexpr bool kIsDevelopmentBuild = false;
#else
inline constexpr bool kIsDevelopmentBuild = true;
#endif

/// The analytics back end's client: it takes wire records, keeps them in a file until they are sent, and posts them in
/// batches. It is used from one thread and does its work on others.
class AnalyticsService {
public:
    struct Settings {
        std::string appId;
        std::string endpointUrl;  ///< Empty: events are queued, up to the cap, and never posted.
        int defaultBatchSize = 10;
        std::filesystem::path dataFolder;  ///< Empty: the queue is kept in memory only.
        std::string deviceId;              ///< Sent only as its hash.
        bool enableLogs = false;
    };

    /// Reads the queue file, on this thread.
    explicit AnalyticsService(const Settings& settings);

    /// The Base64 of the text's SHA-256 digest, with no key and no salt.
    static std::string Encrypt(std::string_view id);

    const std::string& AppId() const { return m_appId; }
    const std::filesystem::path& StorageFilePath() const { return m_storageFilePath; }
    void Log(std::string_view message, bool error = false) const { m_log.Log(message, error); }

    /// A record dated now, with copies of the device, the user id and the user properties.
    Analyticsevent NewRecord(std::string_view name, std::vector<EventParamElement> parameters) const;

    /// Queues the record, and sends a batch when one is full.
    void AddEvent(Analyticsevent record);
    /// Sends one batch of what is queued. -1 means no minimum, or no maximum.
    void FlushEventQueue(int minBatchSize, int maxBatchSize);
    /// Blocks until all of the above is done, but waits at most `timeout` seconds for the server.
    void WaitUntilIdle(float timeout);

    void AddUserPropertyString(std::string key, Text value);
    void AddUserPropertyInt(std::string key, int value);
    void AddUserPropertyDouble(std::string key, double value);
    void AddUserPropertyFloat(std::string key, float value);

    Device device;
    std::vector<UserPropertyElement> UserProperties;
    Text UserID;

private:
    std::string m_appId;
    int m_defaultBatchSize;
    std::filesystem::path m_storageFilePath;
    ClientLog m_log;
    EventEmitter m_emitter;
};

}  // namespace orvex::Tidewell::Analytics
