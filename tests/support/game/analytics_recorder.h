#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/system/json.h"
#include "support/test_server.h"

namespace orvex {

/// A loopback analytics endpoint. Make it after the runtime has started and before anything emits an event.
class AnalyticsRecorder {
public:
    /// One wire record.
    struct Record {
        Json json;

        const std::string& Name() const { return json["event_name"].AsText(); }
        std::vector<std::string> Keys() const;
        /// A parameter's "value" object; null if there is no such parameter.
        const Json& operator[](std::string_view key) const;
        const std::string& Text(std::string_view key) const { return (*this)[key]["string_value"].AsText(); }
    };

    AnalyticsRecorder() { Connect(); }

    /// Points the running game's analytics here. Needed again after the runtime is restarted.
    void Connect() const;

    /// What has arrived since the last call, leaving out what the game has yet to send.
    std::vector<Record> TakeSent();
    /// The same after a flush.
    std::vector<Record> Take();
    std::vector<std::string> TakeNames();

    TestServer server;

private:
    size_t m_requestsTaken = 0;
};

}  // namespace orvex
