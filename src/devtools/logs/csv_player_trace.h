#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine::net {
class Runner;
}

namespace orvex {

class CSVDebug;

/// While it is enabled in a session, traces every player's feet and head into the "players" CSV file of the session,
/// one row for each player and tick: the player, then the feet's x, y, z and the head's x, y, z.
class CsvPlayerTrace : public Component {
    DECLARE_TYPE(CsvPlayerTrace, Component);

public:
    CsvPlayerTrace();
    ~CsvPlayerTrace() override;

private:
    void OnDisable() override;
    void OnFrame() override;

    std::unique_ptr<CSVDebug> m_trace;
    Ref<engine::net::Runner> m_runner;  ///< Of the session that the trace follows.
    std::int64_t m_lastTick = -1;
};

}  // namespace orvex
